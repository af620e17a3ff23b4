#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/player.h"

/// Follows the loading scene of a transition frame by frame, from its start until its hint has shown and faded out
/// again, and notes each frame in which the hint's rectangle lay over a piece of the scene that moves: the moon with
/// its sleeping rabbit, the birds, the clouds or the balloon.
struct HintWatch {
  /// The shapes of `Player::kWindowSizes`, and a small window of 3:4.
  static constexpr Vec2Int kWindowSizes[] = {
      Player::kWindowSizes[0], Player::kWindowSizes[1], Player::kWindowSizes[2], {540, 720}};

  /// `transition` is the path of the transition's node; call it just after the touch that starts the loading scene.
  /// With a `picture` name it leaves `<picture>-hint` from the hint's first frame and `<picture>-hint-later`.
  HintWatch(Player& player, std::string_view transition, std::string_view picture = {});

  /// One line for each frame and piece, such as "moon at 0.45 s", counted from the start of the scene.
  std::vector<std::string> overlaps;
  /// From the start of the scene to the first frame that shows the hint.
  double delaySeconds = 0;
  std::string text;

  /// Fails the test, naming `where`, when the hint crossed a moving piece, came sooner than 0.4 s after the start of
  /// the scene, or said nothing.
  void ExpectClear(std::string_view where) const;
};
