#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "decorate/editor/library_views.h"
#include "engine/widgets/scroll_view.h"

namespace QuilloryUI {

/// The board at the foot of the editor: tabs, the sub-tabs of one of them, and the stickers of one of those.
///
/// A sticker is unlocked by completing its level. Marks are kept in the player's save, and so hold for every work.
class StickerLibrary : public Component {
 public:
  void BuildStickerLibrary(Loader& loader, std::function<void(const std::string& stickerId)> place);

 private:
  void BuildStickerId2LevelIdCache();
  bool IsStickerUnlocked(const std::string& stickerId) const;
  void SelectTab(int tabIndex);
  void RebuildSubTabs();
  void SelectSubTab(int subTabIndex);
  void RebuildStickerList();
  void OnStickerMarkedChanged(const std::string& stickerId, bool isMarked);
  void OnClickStickerInBoard(const std::string& stickerId);

  Part<Node> TabContent{this, "TabContent"};
  Part<Node> SubTabContent{this, "SubTabContent"};
  Part<Node> StickerInBoardContent{this, "StickerInBoardContent"};
  Part<ScrollView> SVDecorateStickerInBoardSubTab{this, "SVDecorateStickerInBoardSubTab"};
  Part<ScrollView> SVStickerInBoard{this, "SVStickerInBoard"};
  Part<Toggle> togShowMarked{this, "togShowMarked"};
  Part<Node> txtNoneMarked{this, "txtNoneMarked"};
  Part<DecorateStickerInBoardTabPrefab> tabTemplate_{this, "DecorateStickerInBoardTabPrefab"};
  Part<DecorateStickerInBoardSubTabPrefab> subTabTemplate_{this, "DecorateStickerInBoardSubTabPrefab"};
  Part<DecorateStickerInBoardPrefab> itemTemplate_{this, "DecorateStickerInBoardPrefab"};

  Handle<Loader> loader_;
  std::function<void(const std::string&)> place_;
  std::unordered_map<std::string, int> stickerId2LevelIdCache;
  int currentTabIndex = -1;
  int currentSubTabIndex = -1;
};

}  // namespace QuilloryUI
