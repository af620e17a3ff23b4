#pragma once

#include "engine/canvas/image.h"
#include "engine/scene/part.h"
#include "engine/widgets/button.h"
#include "ui/screens.h"

namespace QuilloryUI {

/// Chooses the difficulty of the collage levels. An open level restarts its section on a change, so it asks first.
///
/// Attributes: `selectedSprite` and `unselectedSprite`, the faces of the three buttons.
class SelectDifficultyPanel : public PanelOf<SelectDifficultyPanelData> {
 public:
  void Configure(const Attributes& attributes) override;

 private:
  void OnInit() override;
  void Bind(Button& button, Difficulty difficulty);
  void Choose(Difficulty difficulty);
  void SetDifficultyAndCloseSelf(Difficulty difficulty);

  Sprite unselectedSprite;
  Sprite selectedSprite;
  Part<Button> btnClose{this, "btnClose"};
  Part<Button> btnEasy{this, "btnEasy"};
  Part<Button> btnNormal{this, "btnNormal"};
  Part<Button> btnHard{this, "btnHard"};
};

}  // namespace QuilloryUI
