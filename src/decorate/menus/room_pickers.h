#pragma once

#include <functional>

#include "engine/panels/panels.h"
#include "engine/widgets/button.h"

/// Shows one of the decorate rooms, empty, as large as fits its node.
///
/// Attributes: `roomType`, and `index` among that type's backgrounds.
class DecorateRoomPicture : public Component {
 public:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;

 private:
  int roomType_ = 0;
  int index_ = 0;
};

/// One background in the picker.
class SelectDecorateBgItem : public Component {
 public:
  void Init(int roomType, int index, std::function<void(SelectDecorateBgItem&)> onClick);
  void SetSelected(bool selected) { imgIsSelectedGo->SetActive(selected); }

  int RoomType = 0;
  int Index = 0;

 private:
  Part<Button> btnSelf{this};
  Part<Node> imgIsSelectedGo{this, "imgIsSelected"};
};

namespace QuilloryUI {

struct SelectDecorateTypePanelData {};

/// Asks what kind of room a new work is to have.
class SelectDecorateTypePanel : public PanelOf<SelectDecorateTypePanelData> {
 private:
  void OnInit() override;
  static void OnPickType(int roomType);

  Part<Button> btnClose{this, "btnClose"};
  Part<Button> btnType1{this, "btnType1"};
  Part<Button> btnType2{this, "btnType2"};
  Part<Button> btnType3{this, "btnType3"};
};

struct SelectDecorateBgPanelData {
  int RoomType = 0;
  /// Without it, the choice begins a new work.
  std::function<void(int roomType, int bgKey)> OnPicked;
};

/// Asks for one of the backgrounds of a room type.
class SelectDecorateBgPanel : public PanelOf<SelectDecorateBgPanelData> {
 private:
  void OnInit() override;
  void OnOpen() override;
  void OnItemClick(SelectDecorateBgItem* item);
  void OnClickConfirm();
  void OnClickClose();

  Part<Button> btnClose{this, "btnClose"};
  Part<Button> btnConfirm{this, "btnConfirm"};
  Part<Node> Type1Area{this, "Type1Area"};
  Part<Node> Type2Area{this, "Type2Area"};
  Handle<SelectDecorateBgItem> selectedItem;
};

}  // namespace QuilloryUI
