/*
 * Takes pasted stickers out of their slots again. A tap either sends a red slot's sticker straight
 * home or selects the slot and puts the revert button beside it; the button, the button for all
 * red slots and the restart dialog lead to the other ways back. Taps and the two per-frame checks
 * share a flag, by which a release that ended in a tap on a slot is told from one that did not.
 * Single reverts fly a copy to the tray, while a restart resets slots and tray cells at once.
 */
#include "collage/parts/slot_selection.h"

#include <fmt/format.h>

#include <algorithm>

#include "collage/game_main_panel.h"
#include "engine/scene/screen.h"
#include "guides/guide_manager.h"
#include "ui/dialogs/common_tip_panel.h"

using GuideManager::DayDreamModeLossPrevStickerGuide;

void SlotSelection::Init() {
  btnRevertSticker->onClick.Register(this, [this] { RevertSelected(); });
  btnRevertAllWarningSticker->onClick.Register(this, [this] { RevertAllRed(); });
  btnRestart->onClick.Register(this, [this] { AskToRestart(); });
  selectedStickerInScene.Register(
      this, [this](StickerInScene* selected) { btnRevertSticker->GetNode().SetActive(selected != nullptr); });
}

// The flag goes up before any early return, so that CheckSelectedStickerInSceneChange leaves this
// tap's result alone. A red slot is emptied without being selected first. In the easy difficulty a
// tap clears the selection but never makes one.
void SlotSelection::UpdateSelectedStickerInScene(StickerInScene* selected) {
  updatSelectedStickerInSceneInThisFrame = true;
  if (selected && selected->isWarning.Value()) {
    selected->OnWarningComplete();
    RevertStickerInScene(*selected);
    return panel.AppendLog("remove_red:[" + selected->stickerConf->StickerId + "]");
  }

  // Must be read before Deselect, which sets the selection to null. It is what makes a second tap
  // on the selected slot turn the selection off instead of on again.
  const bool wasSelected = selected == selectedStickerInScene.Value();
  Deselect();
  if (!selected || wasSelected || !selected->IgnoreSelected.IsCleared() || panel.ChosenDifficulty() == Difficulty::Easy)
    return;
  selectedStickerInScene.Set(selected);
  selected->OnSelected();
  PlaceRevertButton(*selected);
  panel.tutorials.OnSelected(*selected);
}

void SlotSelection::Deselect() {
  if (StickerInScene* selected = selectedStickerInScene.Value()) selected->OnDeselected();
  selectedStickerInScene.Set(nullptr);
}

// Keeps the whole button on screen and above the tray, with the world's origin at the centre of
// the screen. On a 1000 by 2000 screen, a 100 by 60 button with its pivot in the middle stays
// within -450 to 450 across, and from the tray's top edge plus 30 up to 970.
void SlotSelection::PlaceRevertButton(const StickerInScene& slot) {
  Node& button = btnRevertSticker->GetNode();
  const Vec2 size = button.Size();
  const Vec2 corner = Screen::Size() / 2.f;
  const Vec2 least = Vec2(-corner.x, panel.tray.TopEdge()) + size * button.Pivot();
  const Vec2 most = corner - size * (1.f - button.Pivot());
  button.SetPosition(glm::clamp(slot.GetWorldSpaceRevertBtnPosition() - Vec2(0, size.y / 2), least, most));
}

void SlotSelection::CheckPressOutside() {
  const StickerInScene* selected = selectedStickerInScene.Value();
  if (!selected || !Input::MouseButtonDown() || GuideManager::InGuide(DayDreamModeLossPrevStickerGuide)) return;
  const Vec2 point = MultiTouchHandler::Instance().GetMousePosition();
  // Presses on the preview or on the revert button must keep the selection, or the button would
  // vanish before its click could act on it.
  if (!selected->imgSelectedPreview->GetNode().ContainsScreenPoint(point) &&
      !btnRevertSticker->GetNode().ContainsScreenPoint(point))
    Deselect();
}

void SlotSelection::CheckSelectedStickerInSceneChange() {
  // Reads the flag and clears it in one step, so a tap protects the selection only until the next
  // check.
  const bool wasUpdated = std::exchange(updatSelectedStickerInSceneInThisFrame, false);
  if (Input::MouseButtonUp() && !wasUpdated && !GuideManager::InStep(DayDreamModeLossPrevStickerGuide, 2)) Deselect();
}

// Deselects first, so that the selection never points at an emptied slot. The copy that flies is
// the sticker that was pasted, which can be another than the slot's own, and it is read before the
// slot reverts.
void SlotSelection::RevertStickerInScene(StickerInScene& stickerInScene) {
  if (selectedStickerInScene.Value() == &stickerInScene) Deselect();
  panel.tray.FlyBack(*stickerInScene.fromStickerConf, stickerInScene.GetSnapTargetWorldPos());
  stickerInScene.Revert();
}

void SlotSelection::RevertSelected() {
  StickerInScene* selected = selectedStickerInScene.Value();
  if (!selected) return;
  panel.AppendLog("remove:" + selected->stickerConf->StickerId);
  RevertStickerInScene(*selected);
  panel.tutorials.TryCompleteCoveredSlotLesson();
}

void SlotSelection::RevertAllRed() {
  // Each red slot takes the same path as a single tap and logs its own line. Whether it is red is
  // asked when its turn comes, so a slot that stopped being red during the loop is passed over.
  for (StickerInScene* slot : panel.slots.All()) {
    if (slot->isWarning.Value()) UpdateSelectedStickerInScene(slot);
  }
  LevelTutorials::TryComplete(GuideManager::RevertWarningStickerGuide);
  LevelTutorials::TryComplete(GuideManager::RevertAllWarningStickerGuide);
}

void SlotSelection::UpdateRevertWarningStickerBtnOnStickerInSceneWarningStatusChanged() {
  const bool anyRed =
      std::ranges::any_of(panel.slots.All(), [](const StickerInScene* slot) { return slot->isWarning.Value(); });
  // Compared with the button's state before SetActive changes it, so the lesson is offered when
  // the button comes up and not on each further red slot.
  const bool appears = anyRed && !btnRevertAllWarningSticker->GetNode().IsActiveSelf();
  btnRevertAllWarningSticker->GetNode().SetActive(anyRed);
  if (appears) panel.tutorials.TryShowWrongOrderLesson();
}

void SlotSelection::AskToRestart() {
  // The dialog can outlive this part, so the callback holds a handle and does nothing once the
  // part is gone.
  const auto restart = [self = Handle(this)] {
    if (!self) return;
    self->panel.AppendLog("replay_section");
    self->panel.hints.TryCompleteHint();
    self->RestartSection();
  };
  Panels::Open<QuilloryUI::CommonTipPanel>(
      UILayer::PopUp,
      {.contentStr = "确定要撤回本层全部贴纸吗？", .confirmCallback = restart, .cancelCallback = [] {}});
}

void SlotSelection::RestartSection() {
  // With no empty slot left the section is full and is about to close, so nothing is taken back.
  if (!panel.slots.FirstEmpty()) return;
  Deselect();
  const std::vector<StickerInScene*> slots = panel.slots.OfCurrentSection();
  // Collected before the loop below ends the warnings. Red slots a and b give one line
  // "remove_red:[a,b]" and then one line for each id.
  std::vector<std::string> redIds;
  for (const StickerInScene* slot : slots) {
    if (slot->isWarning.Value()) redIds.push_back(slot->stickerConf->StickerId);
  }
  if (!redIds.empty()) panel.AppendLog(fmt::format("remove_red:[{}]", fmt::join(redIds, ",")));
  for (const std::string& id : redIds) panel.AppendLog("remove_red:" + id);

  for (StickerInScene* slot : slots) {
    if (!slot->isTriggered.Value()) continue;
    slot->OnWarningComplete();
    // The cell is usable at once, with no flight. It is looked up by the pasted sticker before the
    // slot reverts, and its id has to be in the tray.
    panel.tray.ById().at(slot->fromStickerConf->StickerId)->Revert();
    slot->Revert();
  }
  // No copy lands here to refresh the arrows, so they are brought up to date once, after all cells
  // are back.
  panel.tray.UpdateDragGuideFinger();
}
