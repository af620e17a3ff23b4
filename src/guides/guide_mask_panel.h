#pragma once

#include "engine/panels/panels.h"
#include "guides/guide_controller.h"

namespace QuilloryUI {

struct GuideMaskPanelData {};

/// Dims the screen around what a tutorial points at, and lets the rabbit explain it.
///
/// Any step opens or shows it. When the step is over, its owner hides it with `Panels::Hide`.
class GuideMaskPanel : public PanelOf<GuideMaskPanelData> {
 public:
  static GuideMaskPanel& Get();

  static void GuideScale(GuideData data) { Get().controller_->GuideScale(std::move(data)); }
  static void GuideMove(GuideData data) { Get().controller_->GuideMove(std::move(data)); }
  static void GuideEmpty(GuideData data) { Get().controller_->GuideEmpty(std::move(data)); }
  static void GuideMultiTarget(GuideData data) { Get().controller_->GuideMultiTarget(std::move(data)); }
  static bool IsDuringAnimation() { return Get().controller_->IsDuringAnimation(); }

  bool IsShowing() const { return GetNode().IsActiveSelf(); }

 private:
  void OnInit() override { controller_->Init(); }
  void OnShow() override { controller_->ResetMask(); }

  Part<GuideController> controller_{this, "Mask"};
};

}  // namespace QuilloryUI
