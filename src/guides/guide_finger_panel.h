#pragma once

#include <string>
#include <vector>

#include "engine/panels/panels.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

struct GuideFingerData {
  static GuideFingerData Create(std::vector<Vec2> positions) { return {.fingerPositions = std::move(positions)}; }

  /// In the world. One is a tap, and more are the path of a drag.
  std::vector<Vec2> fingerPositions;
  /// For a tap: "click", or "expand" for a pinch.
  std::string animName = "click";
  Vec3 fingerScale{1};
  /// When set, a request with the same flag as the one on show is ignored.
  std::string EqualsFlag;
};

namespace QuilloryUI {

struct GuideFingerPanelData {};

/// The finger with which tutorials show a tap, a drag or a pinch, over and over until `Panels::Hide` hides it.
class GuideFingerPanel : public PanelOf<GuideFingerPanelData> {
 public:
  static GuideFingerPanel& Get() { return Panels::Open<GuideFingerPanel>(UILayer::InputMask); }
  static void ShowGuideFinger(const GuideFingerData& data);
  /// Moves the finger on show, path and all, by a distance in the world: it keeps to its target after a resize.
  static void Shift(Vec2 shift);

  void StopCurrAnimation() { _playingSequence.Kill(); }

 private:
  void OnHide() override;
  void Present(const GuideFingerData& data);
  Tween PlayDrag(const std::vector<Vec2>& path);

  Part<SkeletonGraphic> fingerAnim{this, "fingerAnim"};
  Tween _playingSequence;
  std::string _equalsFlag;
  GuideFingerData shown_;
};

}  // namespace QuilloryUI
