#pragma once

#include "engine/panels/panel.h"
#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/widgets/button.h"

namespace QuilloryUI {

struct NewMode2LevelUnlockedPanelData {};

/// Announces new rooms, and offers to turn the open mode selection to them.
class NewMode2LevelUnlockedPanel : public PanelOf<NewMode2LevelUnlockedPanelData> {
 private:
  void OnInit() override;

  Part<SkeletonGraphic> UnlockAnim{this, "UnlockAnim"};
  Part<Button> btnLook{this, "btnLook"};
  Part<Button> btnGetit{this, "btnGetit"};
};

}  // namespace QuilloryUI
