#pragma once

/// The chapter that must be finished before the player can turn past it.
inline constexpr int kGatedChapterId = 1014;
/// The last chapter, whose levels are still to come.
inline constexpr int kUpcomingChapterId = 1015;
