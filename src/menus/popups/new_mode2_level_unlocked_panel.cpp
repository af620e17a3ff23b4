/*
 * Plays the opening animation with both buttons scaled to nothing, and pops them up when it ends,
 * as the skeleton goes over to its loop.
 */
#include "menus/popups/new_mode2_level_unlocked_panel.h"

#include "menus/selection/select_game_mode_panel.h"
#include "ui/animations.h"

namespace QuilloryUI {

void NewMode2LevelUnlockedPanel::OnInit() {
  btnLook->GetNode().SetLocalScale(0);
  btnGetit->GetNode().SetLocalScale(0);
  UnlockAnim->Play("come_out").OnComplete(this, [this] {
    Utility::PopUpAnimation(btnLook->GetNode());
    Utility::PopUpAnimation(btnGetit->GetNode());
    UnlockAnim->Play("loop", true);
  });

  btnLook->onClick.Register(this, [this] {
    // Without an open mode selection, the button only closes this panel.
    if (auto* modeSelection = Panels::Get<SelectGameModePanel>()) modeSelection->SwitchTo(GameMode::Unpack);
    CloseSelf();
  });
  btnGetit->onClick.Register(this, [this] { CloseSelf(); });
}

}  // namespace QuilloryUI
