#pragma once

/// Registers every panel and component of the game under the tag that layouts and panel keys know it by.
void RegisterGameComponents();
