#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "foundation/enums.h"

/// What the screens ask about levels and chapters, answered from the loaded tables and the save.
namespace Utility {

/// -1 for a level that is in no chapter.
int LevelId2ChapterId(int levelId);
/// `None` for a level that the tables lack.
GameMode LevelId2GameMode(int levelId);
/// "_night" for a collage level, "_day" for a room, and empty otherwise.
std::string LevelId2TransitionAnimSuffix(int levelId);
/// Throws for anything but the three difficulties.
std::string DifficultyEnum2DifficultyName(Difficulty difficulty);
/// The percentage of a collage chapter's stickers that lie in finished sections, rounded down.
int GetChapterProgress(int chapterId);

}  // namespace Utility

/// Where a collage level lies in the scene of its group; zero for a level without one.
Vec2 LayerOffsetOf(int levelId);
/// "Easy", "Normal" or "Hard", as logs and events name it.
std::string NameOf(Difficulty difficulty);
/// "clock", "pomodoro" or "stopwatch".
std::string NameOf(ClockMode mode);
