#pragma once

#include "decorate/editor/placed_stickers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

namespace QuilloryUI {

/// What can be done to the selected sticker. It shows only while there is one.
class StickerToolbar : public Component {
 public:
  void Init(PlacedStickers& stickers);

 private:
  void RefreshToolbarForSelection();
  void RefreshAnimToggleVisibility();
  const PlacedStickers::Instance& Selected() const { return stickers_->At(Index()); }
  int Index() const { return stickers_->SelectedIndex(); }

  void ZoomSelected(float factor);
  void OnClickZoomInSticker();
  void OnClickZoomOutSticker();
  void OnClickFlipSticker();
  void OnClickCopySticker();
  void OnClickDeleteSticker();
  void OnTogShowAnimChanged(bool isOn);
  /// The layer commands move a sticker only past one that it really overlaps.
  void OnClickMoveUpSticker();
  void OnClickMoveDownSticker();
  void OnClickPinSticker();

  Part<Button> btnZoomInSticker{this, "btnZoomInSticker"};
  Part<Button> btnZoomOutSticker{this, "btnZoomOutSticker"};
  /// On while the animation is stopped.
  Part<Toggle> togShowAnim{this, "togShowAnim"};
  Handle<PlacedStickers> stickers_;
};

}  // namespace QuilloryUI
