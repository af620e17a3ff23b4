#pragma once

#include "engine/canvas/canvas_group.h"

/// Hides a tutorial's overlay, and lets touches through it, while a dialog is open.
///
/// The overlays lie above the dialogs. One that opens unasked would otherwise cover what the tutorial waits for, and
/// could never be closed.
class GiveWayToDialogs : public CanvasGroup {
 public:
  void LateUpdate() override;
};
