#pragma once

#include <vector>

#include "engine/panels/panels.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace QuilloryUI {

struct ExitGameTransitionPanelData {
  /// Runs while the screen is covered.
  Action OffAnimCompleteAction;
};

/// The curtain that closes and opens again when the player leaves a level or the clock. It takes every touch meanwhile.
///
/// Opened again before its actions have run, it runs every caller's action, in turn, once it covers the screen; opened
/// while it opens, it closes again for the new one.
class ExitGameTransitionPanel : public PanelOf<ExitGameTransitionPanelData> {
 private:
  void OnOpen() override;

  std::vector<Action> waitingActions_;
  /// From the start of "off" until the actions have run.
  bool isCovering_ = false;

  Part<SkeletonGraphic> TransitionAnim{this, "TransitionAnim"};
};

}  // namespace QuilloryUI
