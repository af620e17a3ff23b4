/*
 * Turns a drag on a tray cell into a loose copy that hovers above the finger and is drawn towards
 * a slot that fits. `OnBeginDrag` lifts the copy and blanks the cell, `Update` moves the copy
 * while `isDragged` is set, and `OnEndDrag` hands it over for pasting. `TriggerPaste` settles
 * whether the cell stays blank or comes back. A drag also ends when the cell is disabled, and both
 * ways out go through `StopDragging`.
 */
#include "collage/views/sticker_solo.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "collage/game_main_panel.h"
#include "engine/audio/audio.h"
#include "engine/core/run_state.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/scene/screen.h"
#include "foundation/asset_name.h"
#include "ui/animations.h"
#include "ui/art.h"
#include "ui/touch/multi_touch_handler.h"

namespace {

/// Above the finger, which would otherwise hide the sticker.
constexpr Vec2 stickerPosDiffFromMouse{0, 160};
/// Seconds in which the copy grows from its size in the tray to its size in the room.
constexpr float scaleTotalTime = 0.15f;
/// The share of the remaining way that the copy is pulled in a frame.
constexpr float noTargetSnapStrength = 0.2f;
constexpr float hasTargetSnapStrength = 0.3f;

constexpr const char* kUsedReason = "StickerHasBeenTriggered";

// Kept in the run state and not in a cell, so that peels from different cells carry on one
// rotation of the sounds: 0, 1, 2, 0.
struct PeelSounds {
  void PlayNext() {
    Audio::PlaySound(AssetName::BeginDragStickerSoundEffect(beginDragStickerSEIndex));
    beginDragStickerSEIndex = (beginDragStickerSEIndex + 1) % 3;
  }
  int beginDragStickerSEIndex = 0;
};

}  // namespace

void StickerSolo::Configure(const Attributes& attributes) { attributes.Read("hintMat", hintMat); }

void StickerSolo::Init(QuilloryUI::GameMainPanel& panel, const cfg::mode1::Sticker& sticker) {
  gameMainPanel = &panel;
  stickerConf = &sticker;
  et->On(PointerEventKind::BeginDrag).Register(this, [this](const auto&) { OnBeginDrag(); });
  et->On(PointerEventKind::EndDrag).Register(this, [this](const auto&) { OnEndDrag(); });

  ShowArt(*imgSelf, panel.loader, "stickersolo", AssetName::StickerSoloAsset(sticker.StickerId));
  ShowArt(*imgClickArea, panel.loader, "stickersoloclickarea", AssetName::StickerSoloClickAreaAsset(sticker.StickerId));
  GetNode().SetAnchors(Vec2(0), Vec2(0));
  GetNode().SetAnchoredPosition(VectorOrZero(sticker.PosInSheet));
  GetNode().SetActive(true);
}

void StickerSolo::TriggerPaste(bool success) {
  isTriggered = success;
  if (success) {
    RefreshViewAsTriggered();
  } else {
    RefreshViewAsNotTriggered();
  }
  // `StopDragging` destroys the copy too, and a paste without a finger never gets there, so both
  // places first ask whether it still exists.
  if (draggingTempObj) draggingTempObj->GetNode().Destroy();
}

void StickerSolo::Revert() {
  isTriggered = false;
  RefreshViewAsNotTriggered();
}

void StickerSolo::PasteByGM() {
  // `isDragged` stays false, so `Update` and `OnEndDrag` leave this copy alone.
  draggingTempObj = &gameMainPanel->tray.LiftCopy(*stickerConf, GetNode().Position());
  gameMainPanel->pasting.TryPasteSticker(*draggingTempObj, *this, nullptr, true);
}

void StickerSolo::RefreshViewAsTriggered() {
  canvasGroup->alpha = 0;
  AddRaycastTargetFalseReason(kUsedReason);
}

void StickerSolo::RefreshViewAsNotTriggered() {
  canvasGroup->alpha = 1;
  RemoveRaycastTargetFalseReason(kUsedReason);
}

void StickerSolo::AddRaycastTargetFalseReason(const std::string& reason) {
  RaycastTargetFalseReasons.insert(reason);
  imgClickArea->raycastTarget = false;
}

void StickerSolo::RemoveRaycastTargetFalseReason(const std::string& reason) {
  RaycastTargetFalseReasons.erase(reason);
  // The cell answers touches again only when its last reason is gone. A reason given twice, as by
  // a drag and then its paste, needs only one removal.
  imgClickArea->raycastTarget = RaycastTargetFalseReasons.empty();
}

void StickerSolo::OnHinting() {
  imgSelf->SetMaterial(std::make_shared<Material>(*hintMat));
  imgSelf->GetMaterial()->SetFloat("_EnableGrayscale", 0);
  hintingAnimSequence = Utility::PlayHintAnim(*imgSelf);
}

void StickerSolo::OnHintComplete() {
  hintingAnimSequence.Kill();
  imgSelf->SetMaterial(nullptr);
}

void StickerSolo::OnBeginDrag() {
  QuilloryUI::GameMainPanel& panel = *gameMainPanel;
  // Every drag follows the first finger, so there can be only one.
  if (isTriggered || disableDrag || panel.tray.IsAnyDragging()) return;
  // Asked before anything is lifted, so a drag that gives way to the lesson leaves nothing to
  // undo.
  if (panel.tutorials.TryShowPinchLesson(*stickerConf)) return;

  lastMousePosition = MultiTouchHandler::Instance().GetMousePosition();
  draggingTempObj = &panel.tray.LiftCopy(*stickerConf, Screen::ToWorld(lastMousePosition));
  isDragged = true;
  scaleTimer = 0;
  // The picture's scale in the tray is divided out, and the room's zoom comes in. A zoom of 2 and
  // a `DefaultScale` of 0.8 give 2.5.
  targetScale = panel.camera.Zoom() / stickerConf->DefaultScale;
  // Only blanks the cell and stops its touches. `isTriggered` stays false until the paste
  // succeeds.
  RefreshViewAsTriggered();

  RunState<PeelSounds>().PlayNext();
  panel.ShowStickerName(*stickerConf);
  panel.slots.AddStickerInSceneItemsHideReason(HideReason::kDragging, false, panel.slots.HidesWhileDragging());
  panel.tray.ShowTweezers(GetTweezersWorldPosition());
}

void StickerSolo::Update() {
  if (!isDragged) return;
  Node& copy = draggingTempObj->GetNode();
  const Vec2 finger = MultiTouchHandler::Instance().GetMousePosition();
  // The copy first takes the finger's whole step, so a quick drag does not leave it behind, and
  // then a share of the way still to go.
  copy.SetPosition(Vec2(copy.Position()) + finger - std::exchange(lastMousePosition, finger));
  copy.SetPosition(Vec2(copy.Position()) + Pull(Screen::ToWorld(finger + stickerPosDiffFromMouse)));

  scaleTimer += Time::Delta();
  // Halfway through, at 0.075 seconds, a target of 2.5 gives 1.75. The cap holds the final size
  // from then on.
  copy.SetLocalScale(std::lerp(1.f, targetScale, std::min(scaleTimer / scaleTotalTime, 1.f)));
  gameMainPanel->hints.UpdateHardModeHintView(false);
  gameMainPanel->tray.UpdateTweezersPos(GetTweezersWorldPosition());
}

Vec2 StickerSolo::Pull(Vec2 hoverPoint) {
  // Slots are tried from where the copy would hover. Tried from where it has been pulled to, it could never get away.
  Node& copy = draggingTempObj->GetNode();
  const Vec2 position = copy.Position();
  copy.SetPosition(hoverPoint);
  const auto candidates = gameMainPanel->pasting.GetCanPastedStickerInSceneInDragging(*draggingTempObj);
  // The move to the hover point was only for the question, so the copy goes back before the pull
  // is worked out.
  copy.SetPosition(position);

  const float strength = targetStickerInScene || !candidates.empty() ? hasTargetSnapStrength : noTargetSnapStrength;
  // A target is kept as long as it is still a candidate, so the copy does not flicker between two
  // slots at a similar distance. With no candidates the target becomes null.
  if (std::ranges::count(candidates, targetStickerInScene.Get()) == 0) {
    targetStickerInScene = StickerInScene::Nearest(candidates, position);
  }
  // The pull weakens as it closes in. Over 100 units without a target it covers 20 in the first
  // frame and 16 of the remaining 80 in the next.
  return ((targetStickerInScene ? targetStickerInScene->GetSnapTargetWorldPos() : hoverPoint) - position) * strength;
}

void StickerSolo::OnEndDrag() {
  if (!isDragged) return;
  // The paste needs the copy and the target, and `StopDragging` gives up both, so it has to come
  // second.
  gameMainPanel->pasting.TryPasteSticker(*draggingTempObj, *this, targetStickerInScene, false);
  StopDragging();
}

void StickerSolo::OnDisable() {
  if (!isDragged) return;
  StopDragging();
  // Nothing was dropped, so nothing else would ever bring the cell back.
  RefreshViewAsNotTriggered();
}

void StickerSolo::StopDragging() {
  isDragged = false;
  targetStickerInScene = nullptr;
  if (draggingTempObj) draggingTempObj->GetNode().Destroy();

  QuilloryUI::GameMainPanel& panel = *gameMainPanel;
  panel.HideStickerName();
  panel.slots.RemoveStickerInSceneItemsHideReason(HideReason::kDragging, panel.slots.HidesWhileDragging());
  panel.tray.HideTweezers();
}

Vec2 StickerSolo::GetTweezersWorldPosition() const {
  // The tweezers need a copy to hold, so the copy must be lifted before they are shown.
  if (!draggingTempObj) throw std::logic_error("draggingTempObj Is Null");
  const Rect bounds = draggingTempObj->GetNode().WorldBounds();
  // The grip is a share of the copy's bounds. With a corner at (100, 200), a size of (80, 60) and
  // a grip of (0.5, 1), the tweezers go to (140, 260).
  return bounds.min + bounds.size * VectorOrZero(stickerConf->GripUV);
}
