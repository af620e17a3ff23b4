#include "menus/other_modes.h"

#include "ui/dialogs/game_toast_panel.h"
#include "ui/loading_transition.h"

namespace QuilloryUI {

// Until the clock screen exists, a completed level is played again.
void PreloadClockMode(Action whenReady) { LoadingTransition::OfSelectedLevel()(std::move(whenReady)); }

// Until the save list exists, the player stays on the home screen.
void OpenDecorateSaveList() { GameToastPanel::ShowToast("敬请期待后续更新"); }

}  // namespace QuilloryUI
