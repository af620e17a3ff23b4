/*
 * Starts, advances and ends the lessons that point a finger and explain a rule. A lesson first
 * checks its flag in the save, then sets it, shows its panels and starts a named guide; a later
 * event ends that guide by name. The first play works by locking the tray instead, until a paste
 * unlocks it. The covered slot lesson spans three calls: the paste starts it, selecting that same
 * sticker moves it on, and completion is accepted only in its second step.
 */
#include "collage/parts/level_tutorials.h"

#include "collage/game_main_panel.h"
#include "engine/input/input.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_manager.h"
#include "guides/guide_mask_panel.h"
#include "guides/layer_intro_panels.h"
#include "guides/mode2_guide_behaviour_mask_panel.h"

using namespace GuideManager;
using namespace QuilloryUI;
using GlobalConfiguration::GuideStickerId;

namespace {

PlayerGameData& Seen() { return PlayerDataManager::playerGameData(); }

/// Records a lesson as seen, and tells whether it is new.
bool IsFirstTime(bool& seen) {
  // The call itself sets the flag, so callers test their other conditions first; otherwise a
  // lesson that was not shown would count as seen. Only the first call saves.
  if (std::exchange(seen, true)) return false;
  PlayerDataManager::Save();
  return true;
}

void PointAt(Vec2 worldPoint) { GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create({worldPoint})); }

// The finger taps the point, and the rabbit speaks from below it.
void AdvanceCoveredSlotLesson(Mode2GuideBehaviourMaskPanel& overlay, Vec2 target) {
  constexpr float kBubbleDrop = 500;
  PointAt(target);
  // Moves the guide on by one step. The call after the paste leads to step 1, which `OnSelected`
  // waits for, and the call from there leads to step 2, which completion waits for.
  RunNextStep(DayDreamModeLossPrevStickerGuide);
  overlay.RoleTalkController->SetPosition(Vec3(0, target.y - kBubbleDrop, 0));
}

}  // namespace

void LevelTutorials::TryComplete(std::string_view guideName) {
  // Lets callers report an event at any time: without the named guide running, the mask and finger
  // of another guide stay up.
  if (!InGuide(guideName)) return;
  Panels::Hide<GuideMaskPanel>();
  Panels::Hide<GuideFingerPanel>();
  CompleteGuide(guideName);
}

void LevelTutorials::OnLevelStarted() {
  if (Seen().completeGuide) {
    // At most one of the two is shown per start: the blueprint guide gets its turn only when the
    // layer guide declines.
    if (!TryShowLayerIntro2Guide()) TryShowBluePrintGuide();
    return;
  }
  StickerSolo* const* cell = panel.tray.ById().Find(GuideStickerId);
  if (!cell || (*cell)->isTriggered) return;  // a lock with nothing to drag could never be opened
  LockStickerUIByGuide();
  const Vec2 slot = panel.slots.ById().at(GuideStickerId)->GetSnapTargetWorldPosFromConfig();
  // The finger gets two points, the cell in the tray and the place where its slot snaps, to show
  // the drag.
  GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create({(*cell)->GetNode().Position(), slot}));
}

void LevelTutorials::FinishFirstPlay() {
  // Runs after each successful paste, but gets past this line only once per save. The unlocking
  // below also runs when the level was never locked, and then merely enables what is already
  // enabled.
  if (!IsFirstTime(Seen().completeGuide)) return;
  UnlockStickerUIByGuide();
  Panels::Hide<GuideFingerPanel>();
  if (!IsFirstTime(Seen().layerIntro1Displayed)) return;
  StartGuide(LayerIntro1Guide);
  Panels::Open<LayerIntro1Panel>(UILayer::PopUp);
}

void LevelTutorials::SetLocked(bool locked) {
  panel.SetControlsEnabled(!locked);
  panel.Button_GoBack->GetNode().SetActive(!locked);
  // Writes every cell both ways: locking leaves just the guide sticker draggable, and unlocking
  // clears the flag on all of them.
  for (const auto& [id, cell] : panel.tray.ById()) cell->disableDrag = locked && id != GuideStickerId;
}

bool LevelTutorials::TryShowPinchLesson(const cfg::mode1::Sticker& sticker) {
  constexpr Vec2 kBubbleOffset{0, -600};
  const auto& zoom = panel.LevelConfig().MagnifierSettings;
  // A level that starts at its largest zoom leaves no room to enlarge, so the lesson would ask for
  // the impossible.
  if (sticker.StickerSize != cfg::mode1::StickerSize::XS || zoom.Initial == zoom.Max) return false;
  // Tested last because it marks the lesson as seen. `RoomCamera::OnPinch` sets the same flag, so
  // a player who has already zoomed unaided is not taught.
  if (!IsFirstTime(Seen().multiTouchGuide)) return false;

  const Vec2 middle = panel.camera.StickerInSceneItems->Position();
  GuideFingerPanel::ShowGuideFinger({.fingerPositions = {middle}, .animName = "expand", .fingerScale = Vec3(1.3f)});
  std::string text = "黄色边缘的贴纸尺寸较小，可以使用双指放大或缩小场景~";
  // Two fingers mean nothing at a desk; there the wheel pinches, and nothing else ends the lesson.
  if (!Input::HasSeenTouch()) text += "\n用鼠标滚轮也可以缩放场景~";
  GuideData step = GuideData::EmptyGuide(std::move(text));
  // The bubble sits 600 below the finger: with the middle at y 100 it speaks from y -500.
  step.talkingPos = middle + kBubbleOffset;
  GuideMaskPanel::GuideEmpty(std::move(step));
  StartGuide(MultitouchGuide);
  return true;
}

void LevelTutorials::TryCompleteMultiTouchGuide() { TryComplete(MultitouchGuide); }

void LevelTutorials::OnPinch() {
  // Both may be called for any pinch, since each checks that its own guide is running.
  TryCompleteMultiTouchGuide();
  TryCompleteCoveredSlotLesson();
}

void LevelTutorials::TryShowCoveredSlotLesson(StickerInScene& pasted) {
  // The flag is only read here. It is set further down, once a paste really covers an empty slot,
  // so that earlier pastes do not use the lesson up.
  if (Seen().completeDayDreamModeLossPrevStickerGuide || panel.ChosenDifficulty() == Difficulty::Easy) return;
  // The first lesson may be switching to the easy difficulty, in which nothing can be selected.
  if (InGuide(LayerIntro1Guide) || !panel.slots.Layers().CoversEmptySlot(*pasted.stickerConf)) return;

  // The result is not needed, as the flag was found unset above; the call is there to set and save
  // it.
  IsFirstTime(Seen().completeDayDreamModeLossPrevStickerGuide);
  StartGuide(DayDreamModeLossPrevStickerGuide);
  auto& overlay = Panels::Open<Mode2GuideBehaviourMaskPanel>(UILayer::InputMask);
  overlay.DayDreamModeLossPrevStickerGuideStep1Target = &pasted.GetNode();
  AdvanceCoveredSlotLesson(overlay, pasted.GetTapWorldPos());
}

void LevelTutorials::OnSelected(const StickerInScene& slot) {
  auto* overlay = Panels::Get<Mode2GuideBehaviourMaskPanel>();
  // Selecting any other sticker leaves the lesson waiting in step 1, with the finger still on the
  // pasted one.
  if (!overlay || !InStep(DayDreamModeLossPrevStickerGuide, 1) ||
      overlay->DayDreamModeLossPrevStickerGuideStep1Target != &slot.GetNode())
    return;
  Node& button = panel.selection.btnRevertSticker->GetNode();
  overlay->DayDreamModeLossPrevStickerGuideStep2Target = &button;
  AdvanceCoveredSlotLesson(*overlay, button.Position());
}

void LevelTutorials::TryCompleteCoveredSlotLesson() {
  // In step 1 the player has not yet been shown the revert button, so a pinch at that point does
  // not end the lesson.
  if (!InStep(DayDreamModeLossPrevStickerGuide, 2)) return;
  TryComplete(DayDreamModeLossPrevStickerGuide);
  Panels::Close<Mode2GuideBehaviourMaskPanel>();
}

void LevelTutorials::TryShowRefusedDropLesson() {
  if (!IsFirstTime(Seen().completeRevertWarningStickerGuide)) return;
  PointAtRevertAll(RevertWarningStickerGuide,
                   "刚才拼错的贴纸不应该覆盖在<color=#ff7e4b>闪红</color>的贴纸上，所以无法贴上\n\n"
                   "点击撤回按钮，可以将闪红的贴纸撤回。\n\n"
                   "要<color=#ff7e4b>先贴下层</color>的贴纸，<color=#ff7e4b>再贴上层</color>的贴纸~");
}

void LevelTutorials::TryShowWrongOrderLesson() {
  // The difficulty comes first so that other difficulties leave the lesson unseen.
  if (panel.ChosenDifficulty() != Difficulty::Hard || !IsFirstTime(Seen().completeRevertAllWarningStickerGuide)) return;
  PointAtRevertAll(RevertAllWarningStickerGuide,
                   "这一小节虽然拼完了，不过这些<color=#ff7e4b>闪红</color>的贴纸的<color=#ff7e4b>层级不正确</color>。"
                   "点击按钮撤回后，参考蓝图再重新拼上吧~\n\n每当一小节拼完时，会检查层级是否正确。");
}

void LevelTutorials::PointAtRevertAll(std::string_view guideName, std::string text) {
  constexpr float kHoleGrowSeconds = 0.3f;
  constexpr Vec2 kBubbleOffset{0, -200};
  constexpr int kLongBubble = 2;

  Node& button = panel.selection.btnRevertAllWarningSticker->GetNode();
  GuideData step = GuideData::ScaleGuide(button, GuideMaskType::Rect, 0, kHoleGrowSeconds, std::move(text));
  step.roleTalkingType = kLongBubble;
  // The bubble is placed from the button's local position, while the finger below takes its world
  // position.
  step.talkingPos = Vec2(button.LocalPosition()) + kBubbleOffset;
  GuideMaskPanel::GuideScale(std::move(step));
  PointAt(button.Position());
  StartGuide(guideName);
}
