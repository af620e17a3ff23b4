#pragma once

#include "engine/panels/panels.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace QuilloryUI {

struct ExitGameTransitionPanelData {
  /// Runs while the screen is covered.
  Action OffAnimCompleteAction;
};

/// The curtain that closes and opens again when the player leaves a level or the clock. It takes every touch meanwhile.
class ExitGameTransitionPanel : public PanelOf<ExitGameTransitionPanelData> {
 private:
  void OnOpen() override;

  Part<SkeletonGraphic> TransitionAnim{this, "TransitionAnim"};
};

}  // namespace QuilloryUI
