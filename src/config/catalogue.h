#pragma once

#include "config/tables.h"

/// What the screens ask about chapters and their pages.
namespace Extensions {

/// Whether the chapter is built of level groups.
bool IsIrregular(const cfg::mode1::Chapter& chapter);
/// At least 1.
int GetPageCount(const cfg::mode1::Chapter& chapter);

/// Empty for a page that the chapter lacks.
std::vector<cfg::mode1::LevelWithPos> GetLevelsOnPage(const cfg::mode1::Chapter& chapter, int pageIndex);
std::vector<cfg::mode1::LevelGroupWithPos> GetLevelGroupsOnPage(const cfg::mode1::Chapter& chapter, int pageIndex);
std::vector<cfg::mode1::LevelWithPos> GetAllLevels(const cfg::mode1::Chapter& chapter);
std::vector<cfg::mode1::LevelGroupWithPos> GetAllLevelGroups(const cfg::mode1::Chapter& chapter);

/// Null for an unknown group.
const cfg::mode1::LevelGroup* GetLevelGroup(const cfg::mode1::LevelGroupWithPos& entry, const cfg::Tables& tables);
/// In page order. Empty slots are no levels, and are left out.
std::vector<int> GetAllLevelIds(const cfg::mode1::Chapter& chapter, const cfg::Tables& tables);
/// Null when no group of the chapter holds the level.
const cfg::mode1::LevelGroupWithPos* TryFindLevelGroupOfLevel(const cfg::mode1::Chapter& chapter, int levelId,
                                                              const cfg::Tables& tables);
/// 0 when no page holds the level.
int FindPageIndexOfLevel(const cfg::mode1::Chapter& chapter, int levelId, const cfg::Tables& tables);

/// The neighbours among the chapters of the same mode.
std::optional<int> TryGetPrevChapterId(const cfg::mode1::Chapter& chapter, const cfg::Tables& tables);
std::optional<int> TryGetNextChapterId(const cfg::mode1::Chapter& chapter, const cfg::Tables& tables);
std::optional<int> TryGetPrevChapterId(const cfg::mode2::ChapterMode2& chapter, const cfg::Tables& tables);
std::optional<int> TryGetNextChapterId(const cfg::mode2::ChapterMode2& chapter, const cfg::Tables& tables);
/// The chapter's place among those of its mode, from 1; 0 when it is not listed.
int GetChapterNumber(const cfg::mode1::Chapter& chapter, const cfg::Tables& tables);
int GetChapterNumber(const cfg::mode2::ChapterMode2& chapter, const cfg::Tables& tables);

/// How many pieces of garbage, stains and misplaced items the room starts with.
int CleanModeItemCount(const cfg::mode2::LevelMode2& level);

}  // namespace Extensions

namespace Utility {

/// Of either mode; -1 when no chapter holds the level.
int LevelId2ChapterId(int levelId, const cfg::Tables& tables);

}  // namespace Utility

/// Whether the two stickers may take each other's slots by this section's groups.
bool IsTwinInSection(const cfg::mode1::Section& section, const std::string& stickerId1, const std::string& stickerId2);
/// The same by any section of the level.
bool IsTwin(const cfg::mode1::Level& level, const std::string& stickerId1, const std::string& stickerId2);
