/*
 * Moves a chapter page by drags and tweens, and stages its coming-soon view. To change chapters,
 * `LeaveCopy` has to run while the page still shows the old content; `SlideIn` then moves the page
 * and that copy together. `group_->interactable` links the slide to `OnDrag`, which ignores drags
 * while it is false.
 */
#include "menus/selection/chapter_page.h"

#include "engine/tween/tweens.h"
#include "foundation/event_track_manager.h"
#include "menus/selection/entering.h"
#include "ui/animations.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/screens.h"

namespace QuilloryUI {

void ChapterPage::Awake() {
  btnCommingSoon->onClick.Register(this, [] {
    Panels::Open(Screens::Setting, UILayer::PopUp);
    EventTrackManager::AddEventTrack("EventClickOfficialInfo");
  });
}

void ChapterPage::OnDrag(const PointerEventData& event) {
  // A finger that was already down keeps its drag under the input mask.
  if (!group_->interactable) return;
  const float limit = MaxDeltaX();
  GetNode().SetAnchoredX(glm::clamp(GetNode().AnchoredPosition().x + event.delta.x, -limit, limit));
}

Node& ChapterPage::LeaveCopy() const {
  Node& copy = GetNode().Clone(*GetNode().Parent());
  copy.SetSiblingIndex(GetNode().SiblingIndex() + 1);
  FindPart<CanvasGroup>(copy).interactable = false;
  return copy;
}

void ChapterPage::SlideIn(Node& copy, float offset) {
  constexpr float kSeconds = 0.5f;

  Panels::Open<BehaviourMaskPanel>(UILayer::InputMask);
  group_->interactable = false;
  // The offset adds to what a drag has left: a page at 30 with an offset of 1000 starts at 1030
  // and ends at 0, while the copy ends at -1000.
  GetNode().SetAnchoredX(GetNode().AnchoredPosition().x + offset);
  Sequence(this)
      .Append(Tweens::AnchorPosX(GetNode(), 0, kSeconds))
      .Join(Tweens::AnchorPosX(copy, -offset, kSeconds))
      .OnComplete([this, &copy] {
        group_->interactable = true;
        Panels::Close<BehaviourMaskPanel>();
        copy.Destroy();
      });
}

void ChapterPage::FallAway(bool skipAnim, Action onGone) {
  constexpr float kGoneY = -2220;
  const Tween fall = HopAndFall(GetNode(), kGoneY).OnComplete([this, onGone = std::move(onGone)] {
    GetNode().SetActive(false);  // the top of a full page would still show on the tallest screens
    onGone();
  });
  // Completing the tween takes the page to its end at once, and `onGone` is still reached through
  // the callback above.
  if (skipAnim) fall.Complete();
}

void ChapterPage::ShowComingSoon(bool shown) {
  constexpr float kSignDelay = 1.1f;
  constexpr float kButtonDelay = 0.66f;

  comingSoon->SetActive(shown);
  // Ends the sequence of an earlier call, which could otherwise enable the button in the middle of
  // a new run. The exchange leaves the field empty for the case that returns below.
  std::exchange(commingSoonSequence, {}).Complete(false);
  if (!shown) return;

  comingSoonAnim->GetNode().SetActive(false);
  btnCommingSoon->GetNode().SetLocalScale(0);
  // The button takes no press until the last step of the sequence, when it has fully popped up.
  btnCommingSoon->SetInteractable(false);
  commingSoonSequence = Sequence(this)
                            .AppendInterval(kSignDelay)
                            .AppendCallback([this] {
                              comingSoonAnim->GetNode().SetActive(true);
                              comingSoonAnim->Play("come out");
                              comingSoonAnim->Queue("loop", true);
                            })
                            .AppendInterval(kButtonDelay)
                            .Append(Utility::PopUpAnimation(btnCommingSoon->GetNode()))
                            .AppendCallback([this] { btnCommingSoon->SetInteractable(true); });
}

}  // namespace QuilloryUI
