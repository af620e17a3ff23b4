#pragma once

#include "decorate/menus/decorate_save_file_item.h"
#include "engine/panels/panels.h"
#include "engine/widgets/layout_group.h"

namespace QuilloryUI {

struct SelectDecorateModeSaveFilePanelData {};

/// The list of the player's works, newest first, after an entry that begins a new one.
class SelectDecorateModeSaveFilePanel : public PanelOf<SelectDecorateModeSaveFilePanelData> {
 public:
  void RefreshListExternal() { RefreshList(); }

 private:
  void OnInit() override;
  void OnOpen() override;
  void RefreshList();
  void RefreshGridLeftPaddingForCenter();
  void OnClickClose();
  void OnClickDeleteSave(const std::string& saveId);

  Part<GridLayoutGroup> DecorateSaveFileItemRoot{this, "DecorateSaveFileItemRoot"};
  Part<DecorateSaveFileItem> itemTemplate_{this, "DecorateSaveFileItem"};
  Part<Button> btnClose{this, "btnClose"};
};

}  // namespace QuilloryUI
