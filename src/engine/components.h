#pragma once

/// Registers the tags of the engine's own components for layouts.
void RegisterEngineComponents();
