#pragma once

#include "engine/canvas/text.h"
#include "foundation/event_track_manager.h"
#include "support/game_test.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/screens.h"

/// A test that reads what the menus show.
class MenuTest : public GameTest {
 protected:
  static std::string TextOf(std::string_view path) { return Find<Text>(path).GetText(); }

  /// Waits for a toast, and takes it away.
  std::string TakeToast() {
    WaitUntil([] { return TryFind("txtToastContent"); });
    const std::string text = TextOf("txtToastContent");
    Panels::Close<QuilloryUI::GameToastPanel>();
    return text;
  }
};
