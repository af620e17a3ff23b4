/*
 * Shows the saved works and rebuilds the whole list on opening and after a confirmed deletion. A
 * rebuild makes the create entry, then the readable works in the order storage returns them, then
 * the unreadable ones, and finally centres the grid. Opening also brings up the sticker
 * announcement if unlocks are pending.
 */
#include "decorate/menus/select_decorate_mode_save_file_panel.h"

#include <algorithm>

#include "decorate/decorate_mode_flow.h"
#include "decorate/decorate_save_storage.h"
#include "decorate/menus/room_pickers.h"
#include "decorate/menus/unlock_new_decorate_mode_sticker_panel.h"
#include "foundation/player_data_manager.h"
#include "ui/dialogs/common_tip_panel.h"
#include "ui/screens.h"

using namespace DecorateMode;

namespace QuilloryUI {

void SelectDecorateModeSaveFilePanel::OnInit() {
  btnClose->onClick.Register(this, [this] { OnClickClose(); });
}

void SelectDecorateModeSaveFilePanel::OnOpen() {
  RefreshList();
  if (!PlayerDataManager::playerGameData().pendingNewDecorateUnlockLevelIds.empty())
    Panels::Open<UnlockNewDecorateModeStickerPanel>(UILayer::PopUp);
}

void SelectDecorateModeSaveFilePanel::RefreshList() {
  Node& root = DecorateSaveFileItemRoot->GetNode();
  root.DestroyChildren();
  Instantiate(*itemTemplate_, root).BindAsCreateNew([] { Panels::Open<SelectDecorateTypePanel>(UILayer::PopUp); });
  const auto onDelete = [this](const std::string& id) { OnClickDeleteSave(id); };
  std::vector<std::string> unreadableIds;
  // This call also fills unreadableIds, so it has to run before the loop over them.
  for (DecorateSaveData& save : DecorateSaveStorage::LoadAllOrderedByLastModifiedDesc(&unreadableIds)) {
    Instantiate(*itemTemplate_, root).Bind(std::move(save), DecorateModeFlow::EnterEditor, onDelete);
  }
  // They have no date to be ordered by, and come last.
  for (const std::string& id : unreadableIds) Instantiate(*itemTemplate_, root).BindAsUnreadable(id, onDelete);
  RefreshGridLeftPaddingForCenter();
}

void SelectDecorateModeSaveFilePanel::RefreshGridLeftPaddingForCenter() {
  GridLayoutGroup& grid = *DecorateSaveFileItemRoot;
  // A partly filled row is centred by its real width. Three cells of 200 with gaps of 20 take 640,
  // so a grid 1000 wide gets a left padding of 180. The create entry keeps the child count at one
  // or more, and a row wider than the grid gets no padding.
  const int cells = std::min(grid.GetNode().ChildCount(), grid.columns);
  const float rowWidth = grid.cellSize.x * cells + grid.spacing.x * (cells - 1);
  grid.padding.left = std::max(RoundToInt((grid.GetNode().Size().x - rowWidth) / 2), 0);
  RebuildLayout(grid.GetNode());
}

void SelectDecorateModeSaveFilePanel::OnClickClose() {
  CloseSelf();
  Panels::Open(Screens::LogIn, UILayer::Common);
}

void SelectDecorateModeSaveFilePanel::OnClickDeleteSave(const std::string& saveId) {
  // The answer may come after this panel is gone, so the handle is tested before the refresh,
  // while the deletion happens either way. The id is copied because the callback outlives this
  // call.
  const auto remove = [self = Handle(this), saveId] {
    DecorateSaveStorage::Delete(saveId);
    if (self) self->RefreshList();
  };
  Panels::Open<CommonTipPanel>(
      UILayer::PopUp, {.contentStr = "确认要删除当前作品吗？", .confirmCallback = remove, .cancelCallback = [] {}});
}

}  // namespace QuilloryUI
