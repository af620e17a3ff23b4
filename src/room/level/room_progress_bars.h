#pragma once

#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

/// The bar below the room, which fills once for the cleaning and once more for the unpacking, and names the stage.
class RoomProgressBars : public Object {
 public:
  RoomProgressBars(const Object& owner, Node& panel);

  void ShowCleaning(float share);
  void ShowUnpacking(float share);

  /// A bar fills by its whole length in a second.
  void UpdateCleanProgress(float share) { FillTo(imgCleanProgress, share, cleanFill_); }
  void UpdateUnpackProgress(float share) { FillTo(imgUnPackProgress, share, unpackFill_); }
  /// These wait for the bar to stop filling.
  void ChangeToUnpacking();
  void Leave();

 private:
  void FillTo(Image& bar, float share, Tween& running);
  void AfterFill(const Tween& running, Action action);

  SkeletonGraphic& SectionProgressBg;
  SkeletonGraphic& SectionProgressText;
  Image& imgCleanProgress;
  Image& imgUnPackProgress;
  Tween cleanFill_;
  Tween unpackFill_;
};
