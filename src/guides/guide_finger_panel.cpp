/*
 * Shows a finger that either loops one tap animation or loops a drag along a path. Requests and
 * shifts both end in Present, which stops the sequence under way and keeps a copy of the data, so
 * that a shift can replay it from moved points.
 */
#include "guides/guide_finger_panel.h"

#include <span>
#include <stdexcept>

#include "engine/tween/tweens.h"

namespace QuilloryUI {

void GuideFingerPanel::ShowGuideFinger(const GuideFingerData& data) {
  GuideFingerPanel& panel = Get();
  // An empty flag matches nothing, so a request without one restarts the animation even when the
  // finger is already showing the same thing.
  if (!data.EqualsFlag.empty() && data.EqualsFlag == panel._equalsFlag) return;
  panel.Present(data);
}

void GuideFingerPanel::Shift(Vec2 shift) {
  GuideFingerPanel* panel = Panels::Get<GuideFingerPanel>();
  if (!panel || !panel->GetNode().IsActiveSelf() || panel->shown_.fingerPositions.empty()) return;
  GuideFingerData moved = panel->shown_;
  for (Vec2& position : moved.fingerPositions) position += shift;
  panel->Present(moved);
}

void GuideFingerPanel::Present(const GuideFingerData& data) {
  _equalsFlag = data.EqualsFlag;
  StopCurrAnimation();
  if (data.fingerPositions.empty()) throw std::invalid_argument("忘记传数据了");
  shown_ = data;

  Node& finger = fingerAnim->GetNode();
  finger.SetActive(true);
  finger.SetPosition(data.fingerPositions[0]);
  finger.SetLocalScale(data.fingerScale);
  if (data.fingerPositions.size() == 1) {
    fingerAnim->Play(data.animName, true);
  } else {
    _playingSequence = PlayDrag(data.fingerPositions);
  }
}

Tween GuideFingerPanel::PlayDrag(const std::vector<Vec2>& path) {
  constexpr float kBeatSeconds = 0.5f;
  constexpr float kRestSeconds = 1;

  Node& finger = fingerAnim->GetNode();
  // The start point is copied, because the looping sequence outlives the path passed in.
  const auto press = [this, &finger, start = path[0]] {
    finger.SetActive(true);
    finger.SetPosition(start);
    fingerAnim->Play("begindrag");
  };
  // Puts the finger in place at once; the callback repeats this on every loop, since a round ends
  // with the finger hidden at the last point.
  press();
  const Sequence drag(this);
  drag.AppendCallback(press).AppendInterval(kBeatSeconds).AppendCallback([this] { fingerAnim->Play("dragging"); });
  // The first point is skipped, as press has set it. Three points make two moves, and a round of
  // 0.5 + 2 * 0.5 + 0.5 + 1 = 3 seconds.
  for (const Vec2 point : std::span(path).subspan(1)) {
    drag.Append(Tweens::Move(finger, {point, 0}, kBeatSeconds).SetEase(Easings::OutCubic));
  }
  return drag.AppendCallback([this] { fingerAnim->Queue("enddrag"); })
      .AppendInterval(kBeatSeconds)
      .AppendCallback([&finger] { finger.SetActive(false); })
      .AppendInterval(kRestSeconds)
      .SetLoops(Tween::kForever);
}

void GuideFingerPanel::OnHide() {
  _equalsFlag.clear();
  StopCurrAnimation();
}

}  // namespace QuilloryUI
