#pragma once

#include <chrono>
#include <utility>

#include "app/launch_options.h"
#include "engine/platform/build_settings.h"
#include "support/player.h"
#include "support/put_back.h"
#include "support/scripted_sign_in.h"

/// A player with the game on its engine. Until it is launched, only the foundation runs: no panel is open, nobody is
/// signed in, and a new save is loaded, so that a test can open the one screen that it is about.
///
/// Its frames wait for the network, so that a request is answered in the next one however fast they are stepped.
class GamePlayer : public Player {
 public:
  GamePlayer() { Restart(); }

  /// Quits, and comes back to the foundation alone, with the save that was written.
  void Restart();
  /// Quits, and starts the whole game as `main` does, up to the home screen.
  void Launch(LaunchOptions options = {});
  /// Quits, and starts the foundation and the account services, with no panel open and no save loaded.
  void StartAccounts(const std::string& account = "player");
  /// The same, and then logs in and loads that account's save.
  void SignIn(const std::string& account = "player");

  struct ToastOnScreen {
    std::string text;
    /// The backdrop's, in the world.
    Rect bounds;
  };
  /// In the order of their opening.
  static std::vector<ToastOnScreen> Toasts();
  /// The copies of the save in an account's folder that were kept before it was written over, for that reason
  /// ("damaged" or "newer"), by name.
  std::vector<std::string> KeptCopies(std::string_view why, const std::string& folder = "0") const;
  void DeleteKeptCopies() const;

  /// A late word from the compliance check, as when the day's play time runs out.
  static void ReportCompliance(int code);

  /// Steps until the task is done, and gives its result.
  template <class T>
  T Await(const Task<T>& task) {
    WaitUntil([&] { return task.IsDone(); });
    return task.Result();
  }

  /// How long, in real time, a frame may wait for the requests that started last.
  static constexpr std::chrono::milliseconds kNetworkPatience{5000};

  /// A setting of the player's, changed for as long as the guard lives and then given back as it was, so that no
  /// later step of a test is left with it by mistake.
  using OwnPace = PutBack<std::chrono::milliseconds>;
  using OwnFrames = PutBack<double>;
  /// Frames that do not wait for the network, for a test that paces a slow server against the game's clock itself.
  OwnPace PaceTheNetwork() { return {networkPatience_, {}}; }
  /// Frames of `seconds` each, for a test that hurries through a long wait.
  OwnFrames FramesOf(double seconds) { return {frameSeconds, seconds}; }

  /// For every start from now on.
  BuildSettings buildSettings;
  SignInScript signIn;

 private:
  void NewRun(const std::string& account);

  std::chrono::milliseconds networkPatience_ = kNetworkPatience;
};
