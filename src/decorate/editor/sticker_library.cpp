/*
 * Fills a sticker browser in which each choice rebuilds what lies below it: a tab rebuilds the
 * sub-tabs, and a sub-tab rebuilds the sticker list. The two current indices are the shared state
 * that the rebuilds read, so they are set first. Whether a sticker is unlocked comes from the
 * player's level data, by way of a cache from sticker to level. Tapping an unlocked sticker hands
 * its id to the callback given at build time.
 */
#include "decorate/editor/sticker_library.h"

#include "engine/core/log.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "ui/dialogs/game_toast_panel.h"

namespace QuilloryUI {
namespace {

const auto& Categories() { return Quillory::Tables().TbStickerCategoryList.DataList(); }
std::set<std::string>& Marked() { return PlayerDataManager::playerGameData().decorateMarkedStickerIds; }

// Position in the row alone tells which tab is chosen, so children must stand in table order. An
// index of -1 deselects them all.
template <class Tab>
void MarkSelected(const Node& row, int selectedIndex) {
  for (int i = 0; i < row.ChildCount(); ++i) FindPart<Tab>(row.Child(i)).SetSelected(i == selectedIndex);
}

}  // namespace

void StickerLibrary::BuildStickerLibrary(Loader& loader, std::function<void(const std::string&)> place) {
  loader_ = &loader;
  place_ = std::move(place);
  // Must come before the first SelectTab: a sticker missing from the cache counts as unlocked, so
  // an empty cache would show every sticker as open.
  BuildStickerId2LevelIdCache();
  togShowMarked->onValueChanged.Register(this, [this](bool) { RebuildStickerList(); });
  for (int i = 0; i < std::ssize(Categories()); ++i) {
    Instantiate(*tabTemplate_, *TabContent).Init(Categories()[i].CategoryId, loader, [this, i] { SelectTab(i); });
  }
  if (!Categories().empty()) SelectTab(0);
}

void StickerLibrary::BuildStickerId2LevelIdCache() {
  for (const auto& level : Quillory::TbLevel().DataList()) {
    for (const auto* section : level.SectionIds_Ref) {
      if (!section) continue;
      // emplace keeps the first entry, so a sticker listed under several levels is tied to the one
      // that comes first in the table.
      for (const std::string& id : section->StickerIds) stickerId2LevelIdCache.emplace(id, level.LevelId);
    }
  }
}

bool StickerLibrary::IsStickerUnlocked(const std::string& stickerId) const {
  const auto level = stickerId2LevelIdCache.find(stickerId);
  // A sticker that no level lists is open from the start.
  return level == stickerId2LevelIdCache.end() ||
         PlayerDataManager::playerGameData().GetLevelData(level->second).levelStatus == LevelStatus::Completed;
}

void StickerLibrary::SelectTab(int tabIndex) {
  currentTabIndex = tabIndex;
  MarkSelected<DecorateStickerInBoardTabPrefab>(*TabContent, tabIndex);
  RebuildSubTabs();
}

void StickerLibrary::RebuildSubTabs() {
  SubTabContent->DestroyChildren();
  SVDecorateStickerInBoardSubTab->ScrollToStart();
  const auto& subCategories = Categories()[currentTabIndex].SecondaryCategories;
  for (int i = 0; i < std::ssize(subCategories); ++i) {
    Instantiate(*subTabTemplate_, *SubTabContent).Init(subCategories[i].CategoryName, [this, i] { SelectSubTab(i); });
  }
  // Without sub-categories, -1 makes RebuildStickerList stop once it has emptied the list, before
  // it indexes the table.
  SelectSubTab(subCategories.empty() ? -1 : 0);
}

void StickerLibrary::SelectSubTab(int subTabIndex) {
  currentSubTabIndex = subTabIndex;
  MarkSelected<DecorateStickerInBoardSubTabPrefab>(*SubTabContent, subTabIndex);
  RebuildStickerList();
}

void StickerLibrary::RebuildStickerList() {
  StickerInBoardContent->DestroyChildren();
  SVStickerInBoard->ScrollToStart();
  if (currentSubTabIndex < 0) return;

  const bool showMarkedOnly = togShowMarked->IsOn();
  for (const std::string& id : Categories()[currentTabIndex].SecondaryCategories[currentSubTabIndex].StickerIds) {
    const auto* conf = Quillory::TbSticker().GetOrDefault(id);
    if (!conf) Log::Warning("[DecorateMainPanel] StickerId 在 TbSticker 里找不到：{}", id);
    if (!conf || (showMarkedOnly && !Marked().contains(id))) continue;
    auto& item = Instantiate(*itemTemplate_, *StickerInBoardContent);
    // OnStickerMarkedChanged finds the item again by this name.
    item.GetNode().SetName(id);
    item.Init(
        *conf, IsStickerUnlocked(id), Marked().contains(id), *loader_,
        [this, id](bool isMarked) { OnStickerMarkedChanged(id, isMarked); }, [this, id] { OnClickStickerInBoard(id); });
  }
  txtNoneMarked->SetActive(showMarkedOnly && StickerInBoardContent->ChildCount() == 0);
}

void StickerLibrary::OnStickerMarkedChanged(const std::string& stickerId, bool isMarked) {
  // insert and erase both tell whether the set really changed, so the save is written only when it
  // did.
  if (isMarked ? Marked().insert(stickerId).second : Marked().erase(stickerId) > 0) PlayerDataManager::Save();
  // Only unmarking under the marked-only filter changes which stickers belong in the list. The
  // item is then taken out singly, which spares a rebuild and keeps the scroll position.
  if (isMarked || !togShowMarked->IsOn()) return;
  while (Node* item = StickerInBoardContent->Find(stickerId)) item->Destroy();
  txtNoneMarked->SetActive(StickerInBoardContent->ChildCount() == 0);
}

void StickerLibrary::OnClickStickerInBoard(const std::string& stickerId) {
  if (!IsStickerUnlocked(stickerId)) return GameToastPanel::ShowToast("完成后续章节可以解锁贴纸");
  place_(stickerId);
}

}  // namespace QuilloryUI
