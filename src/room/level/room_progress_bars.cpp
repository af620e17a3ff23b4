/*
 * Two images fill one after the other, for cleaning and then for unpacking, while two skeleton
 * graphics animate the background and the caption. Showing a stage sets its look at once, whereas
 * changing stage or leaving waits for the tween kept for that stage's bar, so the fill is seen to
 * its end.
 */
#include "room/level/room_progress_bars.h"

#include "engine/scene/part.h"
#include "engine/tween/tweens.h"

RoomProgressBars::RoomProgressBars(const Object& owner, Node& panel)
    : Object(PartOf{owner}),
      SectionProgressBg(FindPart<SkeletonGraphic>(panel, "SectionProgressBg")),
      SectionProgressText(FindPart<SkeletonGraphic>(panel, "SectionProgressText")),
      imgCleanProgress(FindPart<Image>(panel, "imgCleanProgress")),
      imgUnPackProgress(FindPart<Image>(panel, "imgUnPackProgress")) {}

void RoomProgressBars::ShowCleaning(float share) {
  imgCleanProgress.SetFillAmount(share);
  imgUnPackProgress.SetFillAmount(0);
  SectionProgressText.Play("qingjie_idle", true);
}

void RoomProgressBars::ShowUnpacking(float share) {
  imgCleanProgress.GetNode().SetActive(false);
  imgUnPackProgress.SetFillAmount(share);
  SectionProgressText.Play("shouna_idle", true);
}

void RoomProgressBars::FillTo(Image& bar, float share, Tween& running) {
  running.Kill();
  // The distance serves as the time: going from 0.25 to 0.75 takes half a second. A share no
  // higher than the present fill gives zero or less, and the tween is then completed at once.
  const float seconds = share - bar.FillAmount();
  running = Tweens::Fill(bar, share, seconds);
  if (seconds <= 0) running.Complete();
}

void RoomProgressBars::AfterFill(const Tween& running, Action action) {
  // With no fill running there is no completion to wait for, so the action runs now.
  if (!running.IsActive()) return action();
  running.OnComplete(std::move(action));
}

void RoomProgressBars::ChangeToUnpacking() {
  AfterFill(cleanFill_, [this] {
    imgCleanProgress.GetNode().SetActive(false);
    SectionProgressBg.Play("change");
    SectionProgressBg.Queue("idle", true);
    SectionProgressText.Play("qingjie_disappear");
    SectionProgressText.Queue("shouna_comeout");
    SectionProgressText.Queue("shouna_idle", true);
  });
}

void RoomProgressBars::Leave() {
  constexpr float kFadeSeconds = 0.3f;
  AfterFill(unpackFill_, [this] {
    SectionProgressBg.Play("disappear").OnComplete(this, [this] { SectionProgressBg.GetNode().SetActive(false); });
    SectionProgressText.Play("shouna_disappear");
    Tweens::Fade(imgUnPackProgress, 0, kFadeSeconds).OnComplete([this] {
      imgUnPackProgress.GetNode().SetActive(false);
    });
  });
}
