/*
 * Fills one page with entrances and clouds and keeps track of which entrance is selected. Refresh
 * drops the selection, turns the chapter's table record into a flat list of entries, hands these
 * to pooled entrances and then sorts clouds and entrances into one drawing order. A selected
 * entrance is lifted to the front and its former sibling index remembered, so the selection has to
 * be dropped before that order is rebuilt.
 */
#include "menus/selection/level_section.h"

#include <fmt/core.h>

#include "config/catalogue.h"
#include "config/vectors.h"
#include "engine/scene/screen.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "ui/art.h"

namespace QuilloryUI {
namespace {

struct PageEntry {
  int levelId;
  std::optional<Vec2> position;
};

// The order of the list decides which pooled entrance shows which level and where clouds fall
// between them. Levels of a group carry no position, because the entrance works out its place from
// the group itself; groups missing from the tables are skipped.
std::vector<PageEntry> EntriesOf(const cfg::mode1::Chapter& chapter, int pageIndex) {
  std::vector<PageEntry> entries;
  if (Extensions::IsIrregular(chapter)) {
    for (const auto& placed : Extensions::GetLevelGroupsOnPage(chapter, pageIndex)) {
      const auto* group = Extensions::GetLevelGroup(placed, Quillory::Tables());
      if (!group) continue;
      for (const int levelId : group->LevelIds) entries.push_back({levelId, std::nullopt});
    }
  } else {
    for (const auto& slot : Extensions::GetLevelsOnPage(chapter, pageIndex)) {
      entries.push_back({slot.LevelId, slot.Position ? std::optional(VectorOrZero(slot.Position)) : std::nullopt});
    }
  }
  return entries;
}

template <class T>
void ShowFirst(const std::vector<T*>& pool, size_t count) {
  for (size_t i = 0; i < pool.size(); ++i) pool[i]->GetNode().SetActive(i < count);
}

}  // namespace

void LevelSection::Init(Loader& loader, LevelEntrancePrefab& entrancePrefab, Node& entrancesRoot,
                        FgCloudPrefab& fgCloudTemplate, Node& dragWidthReference) {
  loader_ = &loader;
  levelEntrancePrefab = &entrancePrefab;
  levelsRoot = &entrancesRoot;
  fgCloudPrefab = &fgCloudTemplate;
  dragWidthRef = &dragWidthReference;
  PlayerDataManager::IsDuringPhotoMode().Register(this, [this](bool isOn) {
    if (isOn) TryDeselect();
  });
}

// Half of the excess lies on either side: a reference 1500 wide on a screen of 1080 gives 210. A
// narrower reference gives 0.
float LevelSection::MaxDeltaX() const { return std::max(0.0f, (dragWidthRef->Size().x - Screen::Size().x) / 2); }

void LevelSection::Refresh(int chapterId, int pageIndex) {
  chapterId_ = chapterId;
  const cfg::mode1::Chapter& chapter = Quillory::TbChapter().Get(chapterId);
  TryDeselect();
  RefreshTitle(chapter);
  ShowComingSoon(chapter.LevelList.empty() && chapter.LevelGroupList.empty());

  const int entranceCount = RefreshEntrances(chapter, pageIndex);
  const auto& cloudPages = chapter.ChapterDisplayConfig.TopCloudsWithPosition;
  std::span<const cfg::mode1::ChapterTopCloudWithPosition> clouds;
  // A page without a cloud list keeps the empty span, which hides the clouds of the page before.
  if (pageIndex >= 0 && pageIndex < std::ssize(cloudPages)) clouds = cloudPages[pageIndex];
  RefreshClouds(clouds, entranceCount);
}

void LevelSection::RefreshTitle(const cfg::mode1::Chapter& chapter) {
  const bool irregular = Extensions::IsIrregular(chapter);
  Title->SetActive(false);  // the mode selection's header stands in for it
  normaltitleImage->SetActive(!irregular);
  irrtitleImage->SetActive(irregular);
  chapterOrderText->SetText(fmt::format("Vol.{}", Extensions::GetChapterNumber(chapter, Quillory::Tables())));
  chapterNameText->SetText(cfg::TextOf(chapter.ChapterName_Ref));
  sectionProgressText->GetNode().SetActive(irregular);
  if (irregular) sectionProgressText->SetText(fmt::format("{}%", Utility::GetChapterProgress(chapter.ChapterId)));
}

int LevelSection::RefreshEntrances(const cfg::mode1::Chapter& chapter, int pageIndex) {
  const std::vector<PageEntry> entries = EntriesOf(chapter, pageIndex);
  // The pool grows but never shrinks, and an entrance keeps the index it gets here for good. After
  // a page of six, a page of four hides the last two.
  while (levels.size() < entries.size()) {
    LevelEntrancePrefab& entrance = Instantiate(*levelEntrancePrefab, *levelsRoot);
    entrance.Init(levels.size(), *loader_);
    levels.push_back(&entrance);
  }
  ShowFirst(levels, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    levels[i]->Refresh(chapter.ChapterId, entries[i].levelId, entries[i].position,
                       [this](LevelEntrancePrefab& entrance) { OnAnyLevelEntranceClick(entrance); });
  }
  return entries.size();
}

void LevelSection::RefreshClouds(std::span<const cfg::mode1::ChapterTopCloudWithPosition> clouds, int entranceCount) {
  while (fgClouds.size() < clouds.size()) fgClouds.push_back(&Instantiate(*fgCloudPrefab, *levelsRoot));
  ShowFirst(fgClouds, clouds.size());

  // A cloud's ZIndex is the number of entrances that lie beneath it, clamped to the page. With
  // three entrances and clouds at 0, 2 and 9 the order from the back is cloud, entrance, entrance,
  // cloud, entrance, cloud. Indices are given out from 0 upwards, so placing a node never shifts
  // those already placed.
  int siblingIndex = 0;
  for (int slot = 0; slot <= entranceCount; ++slot) {
    for (size_t i = 0; i < clouds.size(); ++i) {
      if (std::clamp(clouds[i].ZIndex, 0, entranceCount) != slot) continue;
      Image& image = *fgClouds[i]->Img;
      ShowAtRecordedSize(image, *loader_, "mode1selectlevelfgcloud",
                         fmt::format("mode1_cloud_type{}_fg", clouds[i].CloudType));
      image.GetNode().SetLocalPosition(Extensions::ToEngineVector2(clouds[i].Position));
      image.GetNode().SetSiblingIndex(siblingIndex++);
    }
    if (slot < entranceCount) levels[slot]->GetNode().SetSiblingIndex(siblingIndex++);
  }
}

void LevelSection::OnAnyLevelEntranceClick(LevelEntrancePrefab& levelEntrance) {
  if (!Extensions::IsIrregular(Quillory::TbChapter().Get(chapterId_))) return levelEntrance.OnEnterGame();
  if (selectedLevelEntrance == &levelEntrance) return;
  // The old selection goes back before the new sibling index is read, since its return shifts the
  // others. With B of A, B, C, D in front, C lies at index 1, but at 2 once B is back.
  TryDeselect();
  selectedLevelEntrance = &levelEntrance;
  selectedSiblingIndex_ = levelEntrance.GetNode().SiblingIndex();
  levelEntrance.OnSelected();
  levelEntrance.GetNode().SetAsLastSibling();
}

// Does nothing without a selection, so callers need not check. The remembered index holds only
// while the siblings keep their order.
void LevelSection::TryDeselect() {
  if (LevelEntrancePrefab* entrance = std::exchange(selectedLevelEntrance, nullptr)) {
    entrance->OnDeselected();
    entrance->GetNode().SetSiblingIndex(selectedSiblingIndex_);
  }
}

}  // namespace QuilloryUI
