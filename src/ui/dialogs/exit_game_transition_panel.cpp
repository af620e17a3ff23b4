#include "ui/dialogs/exit_game_transition_panel.h"

namespace QuilloryUI {

void ExitGameTransitionPanel::OnOpen() {
  if (data.OffAnimCompleteAction) waitingActions_.push_back(std::move(data.OffAnimCompleteAction));
  if (isCovering_) return;  // a further caller waits for the same cover

  isCovering_ = true;
  TransitionAnim->Play("off").OnComplete(this, [this] {
    // In the order of the callers, with any that an action brings. The curtain opens come what may.
    while (!waitingActions_.empty()) {
      const Action action = std::move(waitingActions_.front());
      waitingActions_.erase(waitingActions_.begin());
      Exceptions::Guard(action);
    }
    isCovering_ = false;
    TransitionAnim->Play("on").OnComplete(this, [this] { CloseSelf(); });
  });
}

}  // namespace QuilloryUI
