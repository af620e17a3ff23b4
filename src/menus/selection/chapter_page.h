#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"

namespace QuilloryUI {

/// What the chapter pages of both modes share: they are dragged sideways, slide in and out, fall away before a level,
/// and show a coming-soon view for a chapter that has no levels.
class ChapterPage : public Component, public PointerHandler {
 public:
  /// A still copy of what the page shows now, just in front of it.
  Node& LeaveCopy() const;
  /// Comes in from `offset` to the side and pushes the copy out, which is then destroyed. Blocks input meanwhile.
  void SlideIn(Node& copy, float offset);
  /// Leaves by the bottom of the screen, at once with `skipAnim`.
  void FallAway(bool skipAnim, Action onGone);

  void Awake() override;
  void OnDrag(const PointerEventData& event) override;

 protected:
  ChapterPage() : PointerHandler{PointerEventKind::Drag} {}

  /// How far the page can be dragged to either side.
  virtual float MaxDeltaX() const = 0;
  void ShowComingSoon(bool shown);

 private:
  Part<CanvasGroup> group_{this};
  Part<Node> comingSoon{this, "comingSoon"};
  Part<Button> btnCommingSoon{this, "btnCommingSoon"};
  Part<SkeletonGraphic> comingSoonAnim{this, "comingSoonAnim"};
  Tween commingSoonSequence;
};

}  // namespace QuilloryUI
