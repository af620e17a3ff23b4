/*
 * Turns the toolbar's buttons into operations on the selected sticker. Changes to an existing
 * sticker go to PlacedStickers::Apply as operation objects, those for scale, flip and animation
 * carrying the old value beside the new, while a copy goes through Add. The selection is looked up
 * afresh on each use and never stored here. The selectionChanged event drives the toolbar's
 * visibility and the state of its controls.
 */
#include "decorate/editor/sticker_toolbar.h"

#include <algorithm>

#include "ui/dialogs/game_toast_panel.h"
#include "ui/rect_geometry.h"

using namespace DecorateMode;

namespace QuilloryUI {
namespace {

constexpr float ZoomStep = 1.1f;
constexpr float ScaleMin = 0.5f;
constexpr float ScaleMax = 2;
constexpr Vec2 CopyOffset{20, -20};

constexpr const char* kNothingAbove = "上方没有被遮住的贴纸";

}  // namespace

void StickerToolbar::Init(PlacedStickers& stickers) {
  stickers_ = &stickers;
  const std::pair<const char*, void (StickerToolbar::*)()> commands[] = {
      {"btnPinSticker", &StickerToolbar::OnClickPinSticker},
      {"btnMoveUpSticker", &StickerToolbar::OnClickMoveUpSticker},
      {"btnMoveDownSticker", &StickerToolbar::OnClickMoveDownSticker},
      {"btnFlipSticker", &StickerToolbar::OnClickFlipSticker},
      {"btnCopySticker", &StickerToolbar::OnClickCopySticker},
      {"btnDeleteSticker", &StickerToolbar::OnClickDeleteSticker},
      {"btnZoomInSticker", &StickerToolbar::OnClickZoomInSticker},
      {"btnZoomOutSticker", &StickerToolbar::OnClickZoomOutSticker},
  };
  // The toolbar takes no touches without a selection, as it is hidden then.
  for (const auto& [button, command] : commands) {
    // Buttons are found by node name, so the names in the table must match those in the layout.
    FindPart<Button>(GetNode(), button).onClick.Register(this, [this, command] { (this->*command)(); });
  }
  togShowAnim->onValueChanged.Register(this, [this](bool isOn) { OnTogShowAnimChanged(isOn); });
  stickers.selectionChanged.Register(this, [this] { RefreshToolbarForSelection(); });
}

void StickerToolbar::RefreshToolbarForSelection() {
  // Repeated steps of 1.1 leave rounding errors, so a scale of 1.9995 already counts as the
  // maximum and disables zooming in.
  constexpr float kSlack = 0.001f;
  GetNode().SetActive(stickers_->Selected() != nullptr);
  // Everything below reads Selected(), which needs a valid index.
  if (!stickers_->Selected()) return;
  btnZoomInSticker->SetInteractable(Selected().scale < ScaleMax - kSlack);
  btnZoomOutSticker->SetInteractable(Selected().scale > ScaleMin + kSlack);
  RefreshAnimToggleVisibility();
}

void StickerToolbar::RefreshAnimToggleVisibility() {
  togShowAnim->GetNode().SetActive(stickers_->Selected()->StickerConf().HasAnimation);
  // A notifying setter would run OnTogShowAnimChanged, and merely selecting a sticker would then
  // apply an operation.
  togShowAnim->SetIsOnWithoutNotify(!Selected().animationPlaying);
}

void StickerToolbar::ZoomSelected(float factor) {
  // The last step is cut short: from 1.9, zooming in gives 2.09, which becomes 2. From 2 the
  // clamped result equals the present scale, so a toast appears and no operation is applied.
  const float scale = std::clamp(Selected().scale * factor, ScaleMin, ScaleMax);
  if (Extensions::FloatEqual(scale, Selected().scale))
    return GameToastPanel::ShowToast(factor > 1 ? "已是最大尺寸" : "已是最小尺寸");
  stickers_->Apply(ScaleStickerOp(Index(), Selected().scale, scale));
}

void StickerToolbar::OnClickZoomInSticker() { ZoomSelected(ZoomStep); }
void StickerToolbar::OnClickZoomOutSticker() { ZoomSelected(1 / ZoomStep); }
void StickerToolbar::OnClickFlipSticker() {
  stickers_->Apply(FlipStickerOp(Index(), Selected().flipX, !Selected().flipX));
}
void StickerToolbar::OnClickDeleteSticker() { stickers_->Apply(DeleteStickerOp(Index(), Selected())); }
void StickerToolbar::OnTogShowAnimChanged(bool isOn) {
  stickers_->Apply(AnimToggleOp(Index(), Selected().animationPlaying, !isOn));
}

void StickerToolbar::OnClickCopySticker() {
  PlacedStickers::Instance copy = Selected();
  // The shift keeps the copy from exactly covering its original: one at (100, 50) gets a copy at
  // (120, 30).
  SetPosition(copy, Vec2(copy.posX, copy.posY) + CopyOffset);
  stickers_->Add(std::move(copy));
}

void StickerToolbar::OnClickMoveUpSticker() {
  const int above = stickers_->FindLowestOverlappingAbove(Index());
  if (above < 0) return GameToastPanel::ShowToast(kNothingAbove);
  // The target is the overlapping sticker's own index, which may be several layers away. From 2
  // with an answer of 5, the operation goes straight from 2 to 5.
  stickers_->Apply(ReorderStickerOp(Index(), above));
}

void StickerToolbar::OnClickMoveDownSticker() {
  const int below = stickers_->FindHighestOverlappingBelow(Index());
  if (below < 0) return GameToastPanel::ShowToast("下方没有被遮住的贴纸");
  stickers_->Apply(ReorderStickerOp(Index(), below));
}

void StickerToolbar::OnClickPinSticker() {
  const int top = stickers_->Count() - 1;
  if (Index() == top) return GameToastPanel::ShowToast("已经在最上层了");
  // Overlap is only the condition here. The target is the topmost index, whichever sticker was
  // found.
  if (stickers_->FindLowestOverlappingAbove(Index()) < 0) return GameToastPanel::ShowToast(kNothingAbove);
  stickers_->Apply(ReorderStickerOp(Index(), top));
}

}  // namespace QuilloryUI
