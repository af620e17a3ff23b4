#include "menus/other_modes.h"

#include "decorate/menus/select_decorate_mode_save_file_panel.h"
#include "ui/loading_transition.h"
#include "ui/screens.h"

namespace QuilloryUI {

// Until the clock screen exists, a completed level is played again.
void PreloadClockMode(Action whenReady) { LoadingTransition::OfSelectedLevel()(std::move(whenReady)); }

void OpenDecorateSaveList() {
  Panels::Open<SelectDecorateModeSaveFilePanel>(UILayer::PopUp);
  Panels::Close(Screens::LogIn);
}

}  // namespace QuilloryUI
