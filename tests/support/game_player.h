#pragma once

#include "app/launch_options.h"
#include "support/player.h"

/// A player with the game on its engine. Until it is launched, only the foundation runs: no panel is open, nobody is
/// signed in, and a new save is loaded, so that a test can open the one screen that it is about.
class GamePlayer : public Player {
 public:
  GamePlayer() { Restart(); }

  /// Quits, and comes back to the foundation alone, with the save that was written.
  void Restart();
  /// Quits, and starts the whole game as `main` does, up to the home screen.
  void Launch(LaunchOptions options = {});
};
