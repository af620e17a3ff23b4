/*
 * Answers questions about the loaded tables: which levels a chapter's pages hold, which chapters
 * stand beside it and which chapter owns a level. `LevelIdsOnPage` decides what a page of a mode1
 * chapter holds, and the full id list, the page search and the chapter lookup build on it, so they
 * agree. Chapter order is rebuilt from the chapter list on each call. Returned pointers lead into
 * the tables or the chapter passed in, while lists are copies.
 */
#include "config/catalogue.h"

#include <algorithm>

using namespace cfg;
using namespace cfg::mode1;

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// A negative index or one past the end gives an empty list, so callers may ask one page list for
// an index that only the other has.
template <class Entry>
std::vector<Entry> PageOf(const std::vector<std::vector<Entry>>& pages, int index) {
  return index >= 0 && index < std::ssize(pages) ? pages[index] : std::vector<Entry>();
}

template <class Entry>
std::vector<Entry> Joined(const std::vector<std::vector<Entry>>& pages) {
  std::vector<Entry> entries;
  for (const auto& page : pages) entries.insert(entries.end(), page.begin(), page.end());
  return entries;
}

// An irregular chapter's `LevelList` is ignored even if filled; a regular one has no group
// entries, so the second loop adds nothing. A group that the tables lack is skipped. Empty slots
// keep their -1 here.
std::vector<int> LevelIdsOnPage(const Chapter& chapter, int page, const Tables& tables) {
  std::vector<int> ids;
  if (!Extensions::IsIrregular(chapter)) {
    for (const LevelWithPos& slot : PageOf(chapter.LevelList, page)) ids.push_back(slot.LevelId);
  }
  for (const LevelGroupWithPos& entry : PageOf(chapter.LevelGroupList, page)) {
    if (const LevelGroup* group = Extensions::GetLevelGroup(entry, tables)) {
      ids.insert(ids.end(), group->LevelIds.begin(), group->LevelIds.end());
    }
  }
  return ids;
}

/// Where a chapter stands among the listed chapters of its mode.
class ChapterOrder {
 public:
  ChapterOrder(const Chapter& chapter, const Tables& tables)
      : ChapterOrder(chapter.ChapterId, &ChapterListItem::Mode1ChapterId, tables) {}
  ChapterOrder(const mode2::ChapterMode2& chapter, const Tables& tables)
      : ChapterOrder(chapter.ChapterId, &ChapterListItem::Mode2ChapterId, tables) {}

  int Number() const { return index_ + 1; }
  // An unlisted chapter has `index_` -1, and a step of 1 would land on 0, the first chapter,
  // without the test of `index_` itself.
  std::optional<int> Neighbour(int step) const {
    const int index = index_ + step;
    return index_ >= 0 && index >= 0 && index < std::ssize(ids_) ? std::optional(ids_[index]) : std::nullopt;
  }

 private:
  // `column` picks the mode, and rows without an id in it are skipped. With the column values 10,
  // none, 20 and chapter 20, `ids_` becomes {10, 20} and `index_` 1, so the number is 2.
  ChapterOrder(int chapterId, std::optional<int> ChapterListItem::* column, const Tables& tables) {
    for (const ChapterListItem& row : tables.TbChapterList.DataList()) {
      // Runs before the push, while the size is still the place this id is about to take. The
      // first of duplicate rows counts.
      if (row.*column == chapterId && index_ < 0) index_ = std::ssize(ids_);
      if (row.*column) ids_.push_back(*(row.*column));
    }
  }

  std::vector<int> ids_;
  int index_ = -1;
};

}  // namespace

namespace Extensions {

bool IsIrregular(const Chapter& chapter) {
  return std::ranges::any_of(chapter.LevelGroupList, [](const auto& page) { return !page.empty(); });
}

int GetPageCount(const Chapter& chapter) {
  return std::max<int>(
      {1, static_cast<int>(chapter.LevelList.size()), static_cast<int>(chapter.LevelGroupList.size())});
}

std::vector<LevelWithPos> GetLevelsOnPage(const Chapter& chapter, int pageIndex) {
  return PageOf(chapter.LevelList, pageIndex);
}

std::vector<LevelGroupWithPos> GetLevelGroupsOnPage(const Chapter& chapter, int pageIndex) {
  return PageOf(chapter.LevelGroupList, pageIndex);
}

std::vector<LevelWithPos> GetAllLevels(const Chapter& chapter) { return Joined(chapter.LevelList); }

std::vector<LevelGroupWithPos> GetAllLevelGroups(const Chapter& chapter) { return Joined(chapter.LevelGroupList); }

const LevelGroup* GetLevelGroup(const LevelGroupWithPos& entry, const Tables& tables) {
  return tables.TbLevelGroup.GetOrDefault(entry.LevelGroupId);
}

std::vector<int> GetAllLevelIds(const Chapter& chapter, const Tables& tables) {
  std::vector<std::vector<int>> pages;
  for (int page = 0; page < GetPageCount(chapter); ++page) pages.push_back(LevelIdsOnPage(chapter, page, tables));
  std::vector<int> ids = Joined(pages);
  // Pages with the ids {5, -1} and {7} give {5, 7}.
  std::erase(ids, -1);
  return ids;
}

// The pointer leads into `chapter`, so it lasts only while that chapter's lists stay unchanged.
// The first match in page order wins.
const LevelGroupWithPos* TryFindLevelGroupOfLevel(const Chapter& chapter, int levelId, const Tables& tables) {
  for (const auto& page : chapter.LevelGroupList) {
    for (const LevelGroupWithPos& entry : page) {
      const LevelGroup* group = GetLevelGroup(entry, tables);
      if (group && Contains(group->LevelIds, levelId)) return &entry;
    }
  }
  return nullptr;
}

int FindPageIndexOfLevel(const Chapter& chapter, int levelId, const Tables& tables) {
  for (int page = 0; page < GetPageCount(chapter); ++page) {
    if (Contains(LevelIdsOnPage(chapter, page, tables), levelId)) return page;
  }
  return 0;
}

std::optional<int> TryGetPrevChapterId(const Chapter& chapter, const Tables& tables) {
  return ChapterOrder(chapter, tables).Neighbour(-1);
}

std::optional<int> TryGetNextChapterId(const Chapter& chapter, const Tables& tables) {
  return ChapterOrder(chapter, tables).Neighbour(1);
}

std::optional<int> TryGetPrevChapterId(const mode2::ChapterMode2& chapter, const Tables& tables) {
  return ChapterOrder(chapter, tables).Neighbour(-1);
}

std::optional<int> TryGetNextChapterId(const mode2::ChapterMode2& chapter, const Tables& tables) {
  return ChapterOrder(chapter, tables).Neighbour(1);
}

int GetChapterNumber(const Chapter& chapter, const Tables& tables) { return ChapterOrder(chapter, tables).Number(); }

int GetChapterNumber(const mode2::ChapterMode2& chapter, const Tables& tables) {
  return ChapterOrder(chapter, tables).Number();
}

int CleanModeItemCount(const mode2::LevelMode2& level) {
  return std::ranges::count_if(level.InitialStickers, [](const mode2::StickerWithPosition& item) {
    // Without a row there is no role to look at, so the item does not count.
    if (!item.StickerId_Ref) return false;
    const mode2::ItemType& role = *item.StickerId_Ref->ItemType;
    return role.Is<mode2::GarbageItem>() || role.Is<mode2::StainItem>() || role.Is<mode2::MisplacedItem>();
  });
}

}  // namespace Extensions

// The mode1 chapters are searched first, and win if both modes use the id.
int Utility::LevelId2ChapterId(int levelId, const Tables& tables) {
  for (const Chapter& chapter : tables.TbChapter.DataList()) {
    if (Contains(Extensions::GetAllLevelIds(chapter, tables), levelId)) return chapter.ChapterId;
  }
  for (const mode2::ChapterMode2& chapter : tables.TbChapterMode2.DataList()) {
    if (Contains(chapter.LevelIdList, levelId)) return chapter.ChapterId;
  }
  return -1;
}

// Both ids must stand in the same group: with {A, B} and {B, C}, A and C are no twins. An id is
// its own twin once a group lists it.
bool IsTwinInSection(const cfg::mode1::Section& section, const std::string& stickerId1, const std::string& stickerId2) {
  return std::ranges::any_of(section.StickerTwinGroups, [&](const auto& ids) {
    return std::ranges::count(ids, stickerId1) > 0 && std::ranges::count(ids, stickerId2) > 0;
  });
}

bool IsTwin(const cfg::mode1::Level& level, const std::string& stickerId1, const std::string& stickerId2) {
  // A section that the tables lack has no groups.
  return std::ranges::any_of(level.SectionIds_Ref, [&](const auto* section) {
    return section && IsTwinInSection(*section, stickerId1, stickerId2);
  });
}
