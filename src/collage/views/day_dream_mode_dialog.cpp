/*
 * Shows a speech bubble beside a speaker, with a tail toward it and text that appears character by
 * character. ShowDialog works in a fixed order: the texts set the bubble's size, the size decides
 * its place, the place decides the tail, and the tail becomes the point from which the bubble
 * grows. The opening tweens are kept in a list, through which the dialog can be asked whether it
 * is done or be brought to its end.
 */
#include "collage/views/day_dream_mode_dialog.h"

#include <algorithm>

#include "engine/io/utf8.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {

// In canvas units.
constexpr float YDiffBetweenTarget = 60;
constexpr float TopTailOffset = -16.5f;
constexpr float BotTailOffset = 13;
constexpr float MaxWidth = 600;
constexpr float RoleNameInnerMarginX = 20;
/// From the text to the bubble's edge, and from there to the screen's sides and top.
constexpr Vec2 InnerMargin{66, 54};
constexpr Vec2 OuterMargin{42, 300};

constexpr float kOvershoot = 1.05f;

// Takes two steps: up to the overshoot, then to the given scale. Closing with scale 0 therefore
// swells the bubble briefly before it shrinks.
Sequence BounceTo(Node& node, float scale, float stepSeconds) {
  return Sequence(node)
      .Append(Tweens::Scale(node, kOvershoot, stepSeconds).SetEase(Easings::InOutSine))
      .Append(Tweens::Scale(node, scale, stepSeconds).SetEase(Easings::InOutSine));
}

}  // namespace

// Shifts the position along with the pivot, so the rectangle stays where it is: moving the pivot
// of a 200 wide node from 0.5 to 0.25 moves its position by -50. Scale is left out of the sum,
// which is why ShowDialog shrinks the bubble only afterwards.
void DayDreamModeDialog::SetPivot(Node& rect, Vec2 pivot) {
  rect.SetAnchoredPosition(rect.AnchoredPosition() + (pivot - rect.Pivot()) * rect.Size());
  rect.SetPivot(pivot);
}

void DayDreamModeDialog::ShowDialog(std::string name, std::string content, const Node& target) {
  txtRoleName->SetText(std::move(name));
  txtDialog->SetText(std::move(content));
  FitToTexts();
  const Node& tail = PointTailAt(target, PlaceBeside(target));
  const Rect bubble = imgDialogBg->WorldBounds();
  // The tail's place as a fraction of the bubble.
  SetPivot(*imgDialogBg, (Vec2(tail.Position()) - bubble.min) / bubble.size);

  imgDialogBg->SetLocalScale(0.01f);
  playingTweens.push_back(BounceTo(*imgDialogBg, 1, 1.f / 6));
  PlayReveal();
}

void DayDreamModeDialog::FitToTexts() {
  const float nameWidth = txtRoleName->PreferredWidth();
  txtRoleName->GetNode().SetSize({nameWidth, txtRoleName->GetNode().Size().y});
  imgRoleNameBg->SetSize({nameWidth + RoleNameInnerMarginX, imgRoleNameBg->Size().y});

  Node& text = txtDialog->GetNode();
  // The width has to be set before the height is asked for, since it decides where lines wrap. A
  // text 900 wide is held to 600, which makes the bubble 732 wide.
  text.SetSize({std::min(txtDialog->PreferredWidth(), MaxWidth), 0});
  text.SetSize({text.Size().x, txtDialog->PreferredHeight()});
  imgDialogBg->SetSize(text.Size() + 2.f * InnerMargin);
}

bool DayDreamModeDialog::PlaceBeside(const Node& target) {
  const Rect screen = Scene::Root().WorldBounds();
  const Rect speaker = target.WorldBounds();
  const Vec2 size = imgDialogBg->Size();
  // Above the speaker is preferred, as long as the bubble's top stays below the upper margin.
  const bool isAbove = speaker.Max().y + YDiffBetweenTarget + size.y < screen.Max().y - OuterMargin.y;

  // How far the bubble's centre may stray from the middle. On a screen 1080 wide, a bubble of 732
  // may move 132 to either side.
  const float reach = screen.size.x / 2 - OuterMargin.x - size.x / 2;
  const float distance = YDiffBetweenTarget + size.y / 2;
  const float y = isAbove ? speaker.Max().y + distance : speaker.min.y - distance;
  // A speaker as tall as the screen leaves no room on either side.
  imgDialogBg->SetPosition(Vec2(glm::clamp(target.Position().x, -reach, reach), std::max(y, screen.min.y + distance)));
  return isAbove;
}

Node& DayDreamModeDialog::PointTailAt(const Node& target, bool isAbove) {
  const Rect area = (isAbove ? BotTailArea : TopTailArea)->WorldBounds();
  // The tail stays within its area on the bubble. If the speaker is further out, the slanted tail
  // is used and mirrored to lean toward it.
  const float x = glm::clamp(target.Position().x, area.min.x, area.Max().x);
  const bool isSlanted = x != target.Position().x;
  Node& slanted = isAbove ? *BotSlantedTail : *TopSlantedTail;
  Node& straight = isAbove ? *BotStraightTail : *TopStraightTail;
  Node& tail = isSlanted ? slanted : straight;
  const float slantedY = isAbove ? BotTailOffset : TopTailOffset;

  tail.SetActive(true);
  tail.SetPosition(Vec2(x, 0));
  // The first call places the tail across in world terms; this one keeps the resulting local x and
  // sets the height relative to the parent.
  tail.SetLocalPosition(Vec2(tail.LocalPosition().x, isSlanted ? slantedY : 0));
  if (isSlanted) tail.SetLocalScale({target.Position().x < x ? 1 : -1, isAbove ? 1 : -1, 1});
  return tail;
}

void DayDreamModeDialog::PlayReveal() {
  constexpr int kCharactersPerSecond = 30;  // a longer line still takes one second
  constexpr float kStepSeconds = 0.1f;

  // Up to 30 characters appear at 30 a second, so 15 take about half a second; 60 characters come
  // at 1/60 second each.
  const float interval = 1.f / std::max(Utf8::Length(txtDialog->GetText()), kCharactersPerSecond);
  const Sequence reveal(this);
  for (int i = 0; i < txtDialog->CharacterCount(); ++i) {
    if (!txtDialog->IsCharacterVisible(i)) continue;
    // Hidden right away, since the character's own tween starts only when its turn comes.
    // Invisible characters get no tween but still take up their interval.
    txtDialog->SetCharacterScale(i, 0);
    reveal.Insert(interval * i,
                  Tweens::CharacterScale(*txtDialog, i, 0, kOvershoot, kStepSeconds).SetEase(Easings::InOutSine));
    reveal.Insert(interval * i + kStepSeconds,
                  Tweens::CharacterScale(*txtDialog, i, kOvershoot, 1, kStepSeconds).SetEase(Easings::InOutSine));
  }
  playingTweens.push_back(reveal.AppendCallback([this] {
    LeftBotDeco->GetNode().SetActive(true);
    LeftBotDeco->Play("come_out");
    LeftBotDeco->Queue("loop", true);
  }));
}

// Also true before anything has been shown. The closing bounce is not in the list and so does not
// count.
bool DayDreamModeDialog::IsCompleted() const { return std::ranges::none_of(playingTweens, &Tween::IsActive); }

void DayDreamModeDialog::Complete() {
  for (const Tween& tween : playingTweens) tween.Complete();
}

void DayDreamModeDialog::CloseDialog(std::function<void(DayDreamModeDialog&)> onClosed) {
  BounceTo(*imgDialogBg, 0, 0.1f).AppendCallback([this, onClosed = std::move(onClosed)] {
    // Runs before the node is destroyed, so the callback can still use the dialog.
    if (onClosed) onClosed(*this);
    GetNode().Destroy();
  });
}
