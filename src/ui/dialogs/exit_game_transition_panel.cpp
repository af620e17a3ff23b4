#include "ui/dialogs/exit_game_transition_panel.h"

namespace QuilloryUI {

void ExitGameTransitionPanel::OnOpen() {
  TransitionAnim->Play("off").OnComplete(this, [this] {
    if (data.OffAnimCompleteAction) Exceptions::Guard(data.OffAnimCompleteAction);  // the curtain opens come what may
    TransitionAnim->Play("on").OnComplete(this, [this] { CloseSelf(); });
  });
}

}  // namespace QuilloryUI
