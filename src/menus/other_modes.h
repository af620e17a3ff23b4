#pragma once

#include "engine/core/event.h"

// The menus' ways into the focus clock and the decorate mode.
namespace QuilloryUI {

/// Opens the clock over the selected level on the below-background layer, and runs `whenReady` once it can be shown.
void PreloadClockMode(Action whenReady);

/// Leaves the home screen for the decorate mode's list of saves.
void OpenDecorateSaveList();

}  // namespace QuilloryUI
