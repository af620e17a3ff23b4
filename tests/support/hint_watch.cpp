/*
 * Steps the game frame by frame inside the constructor, in three stages: until the scene plays,
 * until the hint's alpha rises above zero, and until it drops back or the scene's node is gone.
 * The last stage compares rectangles in world space and collects the clashes. All waiting is done
 * when the constructor returns, so `ExpectClear` only judges stored results.
 */
#include "support/hint_watch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace {

constexpr double kLimitSeconds = 30;
constexpr double kLeastDelaySeconds = 0.4;
constexpr double kClockSlackSeconds = 1e-6;  // the scene's track counts in floats
constexpr double kLaterSeconds = 0.4;        // the hint has faded in by then
constexpr const char* kMovingBones[] = {"moon", "birds", "night-left", "night-right", "day-left", "day-right"};

bool IsPlaying(const SkeletonGraphic& scene) {
  const std::string_view phase = scene.CurrentAnimation();
  return phase.starts_with('1') || phase.starts_with('2');
}

}  // namespace

HintWatch::HintWatch(Player& player, std::string_view transition, std::string_view picture) {
  Node& loading = Player::Find(transition);
  auto& scene = FindPart<SkeletonGraphic>(loading, "TransitionAnim");
  auto& balloon = FindPart<SkeletonGraphic>(loading, "reqiqiuAnim");
  auto& hint = FindPart<Text>(loading, "txtHint");
  // The game may destroy the node during any frame, and the references into it would then dangle.
  // `shown` therefore asks the handle before it reads the hint.
  const Handle<Node> alive(&loading);
  const auto shown = [&] { return alive && hint.GetColor().a > 0; };

  double start = Time::UnscaledElapsed();
  double seconds = 0;
  const auto frame = [&] {
    player.Frames();
    seconds = Time::UnscaledElapsed() - start;
    if (seconds > kLimitSeconds)
      throw std::runtime_error(fmt::format("the hint of {} never came and went", transition));
  };
  while (!(alive && scene.IsActiveAndEnabled() && IsPlaying(scene))) frame();
  // The touch that started the scene may have run a few frames more.
  start = Time::UnscaledElapsed() - scene.Current()->trackTime;
  while (!shown()) frame();
  delaySeconds = seconds;
  text = hint.GetText();

  // Set only when pictures are wanted and emptied after the second one, so that it is taken once.
  // A hint that goes sooner leaves only the first picture.
  std::optional<double> laterAt;
  if (!picture.empty()) {
    Player::Screenshot(fmt::format("{}-hint", picture));
    laterAt = seconds + kLaterSeconds;
  }
  while (shown()) {
    const Rect hintRect = hint.GetNode().WorldBounds();
    const auto check = [&](const SkeletonGraphic& art, const char* bone, std::string_view piece) {
      if (!art.IsActiveAndEnabled()) return;
      const std::optional<Rect> drawn = art.DrawnBounds(bone);
      if (drawn && drawn->Overlaps(hintRect)) {
        overlaps.push_back(fmt::format("{} at {:.2f} s", piece, seconds));
      }
    };
    for (const char* bone : kMovingBones) check(scene, bone, bone);
    check(balloon, "root", "balloon");
    if (laterAt && seconds >= *laterAt) {
      Player::Screenshot(fmt::format("{}-hint-later", picture));
      laterAt.reset();
    }
    frame();
  }
}

void HintWatch::ExpectClear(std::string_view where) const {
  EXPECT_THAT(overlaps, testing::IsEmpty()) << where;
  // The slack lets a start time computed from a float track time fall a hair short: 0.3999995 s
  // still passes, 0.39 s does not.
  EXPECT_GE(delaySeconds, kLeastDelaySeconds - kClockSlackSeconds) << where;
  EXPECT_FALSE(text.empty()) << where;
}
