#pragma once

#include "engine/assets/loader.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "foundation/enums.h"

/// The sky behind a menu or the clock, and the loading scene that plays in it on the way to the selected level: at
/// night for a collage level, by day for a room.
///
/// The piece `transition/Loading` goes first in its panel. The panel clears its own content away and calls `Play`. The
/// sky hides the screen that loads on the layer below, and dissolves when that is ready. A loading hint shows from 0.4
/// s into the scene, once nothing that rises lies over it.
class LoadingTransition : public Component {
 public:
  /// Opens the next screen on the below-background layer, and runs `whenReady` once it can be shown.
  using Preload = std::function<void(Action whenReady)>;
  enum class Intro { Play, Skip };

  /// Preloads the selected level, of either kind.
  static Preload OfSelectedLevel(OpenGameMainMode2PanelFrom from = OpenGameMainMode2PanelFrom::Game);

  /// Shows the selected level's sky with its idle animation, for a panel that serves both modes.
  void ShowIdleSky();
  /// `onEnd` runs when the next screen is in full view. It should close the panel.
  void Play(Preload preload, Action onEnd, Intro intro = Intro::Play);

 private:
  TrackEntry& Animate(std::string_view phase, bool loop = false);
  Task<> ShowHint();
  /// Whether the moon, the birds or the balloon lies over the hint's place on its way up.
  bool IsHintCrossed() const;
  void Reveal(Action onEnd);

  Part<CanvasGroup> group_{this};
  Part<Image> Bg{this, "Bg"};
  Part<SkeletonGraphic> TransitionAnim{this, "TransitionAnim"};
  Part<SkeletonGraphic> reqiqiuAnim{this, "reqiqiuAnim"};
  Part<Text> txtHint{this, "txtHint"};
  Loader loader_;
  Task<> hint_;
};
