/*
 * Runs an overlay that takes the player's touches and relays those the current tutorial step asks
 * for. A table lists the steps; the running one is looked up afresh from the guide manager on each
 * event, so the panel stores no step of its own. Step changes start the typed text, clicks are
 * passed on or advance the guide, and drags are relayed to the target from begin to end.
 */
#include "guides/mode2_guide_behaviour_mask_panel.h"

#include <algorithm>
#include <span>

#include "engine/io/utf8.h"
#include "engine/tween/tweens.h"
#include "guides/guide_manager.h"
#include "guides/out_of_reach.h"
#include "ui/touch/multi_touch_handler.h"
#include "ui/touch/pass_event.h"

namespace QuilloryUI {

using namespace GuideManager;
using enum PointerEventKind;

struct Mode2GuideBehaviourMaskPanel::Step {
  using Overlay = Mode2GuideBehaviourMaskPanel;

  /// What the step waits for.
  enum Touch { TapThrough, TapOnTarget, TapAnywhere, DragOnTarget };

  static std::span<const Step> All();
  static const Step* Running();

  std::string_view guide;
  int number;
  Touch touch;
  // A pointer to a member, so that the table can be constant while the handle is read from the
  // panel at hand. It is null just in the TapAnywhere rows.
  Handle<Node> Overlay::* target;
  /// Null keeps the text of the step before.
  const char* text;
};

// The rows start at step 1. While a guide is at step 0 no row matches, so the overlay relays
// nothing and types nothing.
auto Mode2GuideBehaviourMaskPanel::Step::All() -> std::span<const Step> {
  static constexpr Step kSteps[] = {
      {CleanModeGuide, 1, TapThrough, &Overlay::CleanModeGuideStep1Target, "在扫帚状态下，点击垃圾，可进行清扫"},
      {CleanModeGuide, 2, TapThrough, &Overlay::CleanModeGuideStep2Target, "点击这里，可切换为手套状态"},
      {CleanModeGuide, 3, TapThrough, &Overlay::CleanModeGuideStep3Target, "在手套状态下，点击乱放的物品，可收进纸箱"},
      {CleanModeGuide, 4, TapThrough, &Overlay::CleanModeGuideStep4Target, "点击这里，可切换为抹布状态"},
      {CleanModeGuide, 5, DragOnTarget, &Overlay::CleanModeGuideStep5Target, "在抹布状态下，拖动可以擦拭脏污"},
      {UnpackModeGuide, 1, TapThrough, &Overlay::UnPackModeGuideStep1Target, "点击纸箱，弹出下一个物品"},
      {UnpackModeGuide, 2, DragOnTarget, &Overlay::UnPackModeGuideStep2Target,
       "在编辑模式时，在屏幕任意位置拖动都可以移动物品"},
      {UnpackModeGuide, 3, TapAnywhere, nullptr, "确定位置后，点击屏幕任意位置可以放置物品"},
      {UnpackModeGuide, 4, TapThrough, &Overlay::UnPackModeGuideStep4Target, "已经放置的物品，仍可以移动位置或旋转"},
      {UnpackModeGuide, 5, TapThrough, &Overlay::UnPackModeGuideStep5Target, "点击这里，可查看参考照片"},
      {UnpackModeGuide, 6, TapAnywhere, nullptr, "照片仅作灵感来源，实际摆放可以自由发挥哦~"},
      {DayDreamModeLossPrevStickerGuide, 1, TapOnTarget, &Overlay::DayDreamModeLossPrevStickerGuideStep1Target,
       "下层还有需要先拼的贴纸~点击当前贴纸，再点击下方的撤回按钮，可以将贴纸撤回。"},
      {DayDreamModeLossPrevStickerGuide, 2, TapOnTarget, &Overlay::DayDreamModeLossPrevStickerGuideStep2Target,
       nullptr},
  };
  return kSteps;
}

auto Mode2GuideBehaviourMaskPanel::Step::Running() -> const Step* {
  // The first matching row wins, so if two of these guides ran at once, the one listed earlier
  // would decide.
  const auto step = std::ranges::find_if(All(), [](const Step& s) { return InStep(s.guide, s.number); });
  return step == All().end() ? nullptr : &*step;
}

void Mode2GuideBehaviourMaskPanel::OnInit() {
  eventtrigger->On(PointerClick).Register(this, [this](const auto& event) { OnClick(event); });
  eventtrigger->On(BeginDrag).Register(this, [this](const auto& event) { OnBeginDrag(event); });
  // Only the finger that began a relayed drag moves or ends it; another finger is not to drop the item.
  eventtrigger->On(Drag).Register(this, [this](const auto& event) {
    if (event.pointerId == _draggingPointerId) EventSystem::Execute(_draggingTarget, Drag, event);
  });
  // Clearing the target as the drag ends lets OnClick accept taps again and allows a new drag to
  // begin.
  eventtrigger->On(EndDrag).Register(this, [this](const auto& event) {
    if (event.pointerId == _draggingPointerId)
      EventSystem::Execute(std::exchange(_draggingTarget, nullptr), EndDrag, event);
  });

  for (const std::string_view guide : {UnpackModeGuide, CleanModeGuide, DayDreamModeLossPrevStickerGuide}) {
    // The immediate call types the current text when the guide was already running as the panel
    // opened. The step numbers are ignored, because Running looks the row up itself.
    RegisterWithInitValue(this, guide, [this](int, int) {
      RoleTalkController->SetActive(true);
      if (const Step* step = Step::Running(); step && step->text) PlayTypingText(step->text);
    });
  }
}

void Mode2GuideBehaviourMaskPanel::PlayTypingText(std::string content) {
  constexpr float kSecondsPerCharacter = 0.03f;
  // Counts characters, not bytes, so that Chinese text is not typed at a third of the speed: 20
  // characters take 0.6 seconds. It has to be measured before the text is moved away below.
  const float seconds = kSecondsPerCharacter * Utf8::Length(content);
  // Two tweens must not write to the same text field.
  _typingTween.Kill();
  _typingTween = Tweens::TypeText(*txtContent, std::move(content), seconds).SetEase(Easings::Linear);
}

bool Mode2GuideBehaviourMaskPanel::IsClickInsideText(const PointerEventData& event) const {
  return txtContent->GetNode().ContainsScreenPoint(event.position);
}

// Null when the step has no target, the target is gone, or the pointer is elsewhere.
Node* Mode2GuideBehaviourMaskPanel::TargetUnderPointer(const Step& step) const {
  Node* target = step.target ? (this->*step.target).Get() : nullptr;
  return target && target->ContainsScreenPoint(MultiTouchHandler::Instance().GetMousePosition()) ? target : nullptr;
}

// The step must have a target member, as it is dereferenced unchecked. OnClick keeps to this by
// handling TapAnywhere first.
bool Mode2GuideBehaviourMaskPanel::IsTargetOutOfReach(const Step& step) const {
  return IsOutOfReach((this->*step.target).Get(), GetNode());
}

void Mode2GuideBehaviourMaskPanel::OnClick(const PointerEventData& event) {
  // A tap on the text while it is being typed only completes the typing; it does not count for the
  // step.
  if (IsTyping() && IsClickInsideText(event)) return SkipTyping();
  const Step* step = Step::Running();
  if (!step || _draggingTarget) return;  // the release of a relayed drag is no tap

  if (step->touch == Step::TapAnywhere) return RunNextStep(step->guide);
  Node* target = TargetUnderPointer(*step);
  // Asked only after a miss, so a target that is under the pointer still takes the tap even if its
  // middle lies off the screen.
  if (!target && IsTargetOutOfReach(*step)) return EndAllGuides();
  if (!target || step->touch == Step::DragOnTarget) return;
  // TapOnTarget names the target as the receiver, while TapThrough names none.
  Utility::PassEvent(event, PointerClick, &GetNode(), step->touch == Step::TapOnTarget ? target : nullptr);
}

void Mode2GuideBehaviourMaskPanel::OnBeginDrag(const PointerEventData& event) {
  const Step* step = Step::Running();
  // A second finger cannot take over a drag that is being relayed.
  if (!step || step->touch != Step::DragOnTarget || _draggingTarget) return;
  // Stays null when the drag begins off the target, so a later drag can try again.
  _draggingTarget = TargetUnderPointer(*step);
  _draggingPointerId = event.pointerId;
  EventSystem::Execute(_draggingTarget, BeginDrag, event);
}

}  // namespace QuilloryUI
