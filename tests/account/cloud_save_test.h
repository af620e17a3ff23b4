#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "account/cloud_save_file_panel.h"
#include "account_test.h"

inline std::string TextOf(const std::string& name) {
  return Player::Find<Text>("CloudSaveFilePanel/" + name).GetText();
}

inline std::string AccountFolder(const Player& player) {
  return player.DataFolder() / PlayerDataManager::CurrentAccountFolder();
}

inline void OpenPanel(Player& player) {
  Panels::Open<QuilloryUI::CloudSaveFilePanel>(UILayer::PopUp);
  player.WaitUntil([] { return TextOf("txtCloudInfo") != "加载中..."; });
}

inline bool IsInProgress() { return Player::TryFind("InProgressArea") != nullptr; }

/// Steps the game's clock `pace` times as fast as real time until the condition holds, so that a server's real rate
/// looks that much slower to the game. A frame takes at most `longestFrame`, and none waits for the network.
inline void PaceUntil(GamePlayer& player, const std::function<bool()>& condition, double pace,
                      double longestFrame = 5) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kRealPatience = std::chrono::seconds(60);
  const GamePlayer::OwnPace paced = player.PaceTheNetwork();
  auto last = Clock::now();
  for (const auto end = last + kRealPatience; !condition();) {
    if (Clock::now() > end) throw std::runtime_error("paced in vain");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto now = Clock::now();
    player.Step(std::min(longestFrame, pace * std::chrono::duration<double>(now - last).count()));
    last = now;
  }
}

/// Signed in at a scripted server, with the cloud-save panel to hand.
class CloudPanelTest : public ScriptedServerTest {
 protected:
  /// Confirms a transfer in a frame that does not wait for the network, for a test that paces the server itself, and
  /// leaves the frames so for as long as the test holds what it gives.
  OwnPace StartPacedTransfer(const char* button) {
    Tap(button);
    OwnPace paced = PaceTheNetwork();
    Tap("btnConfirm");
    return paced;
  }

  void PaceUntil(const std::function<bool()>& condition, double pace, double longestFrame = 5) {
    ::PaceUntil(*this, condition, pace, longestFrame);
  }

  /// Opens the panel, and waits for its card at the pace of real time, for a test whose frames do not wait for the
  /// network.
  void Reopen() {
    Panels::Open<QuilloryUI::CloudSaveFilePanel>(UILayer::PopUp);
    PaceUntil([] { return TextOf("txtCloudInfo") != "加载中..."; }, 1);
  }

  /// Steps the game's clock `secondsPerPiece` at a time until the condition holds, and has the server's paced drip
  /// send a piece before each step, so that the drip keeps the game's pace however busy the machine is. Before the
  /// drip has begun, and once it has ended, it creeps.
  void DripUntil(const std::function<bool()>& condition, double secondsPerPiece) {
    constexpr auto kRealPatience = std::chrono::seconds(60);
    const OwnPace paced = PaceTheNetwork();
    for (const auto end = std::chrono::steady_clock::now() + kRealPatience; !condition();) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("dripped in vain");
      if (server.LetPieceGo()) {
        Step(secondsPerPiece);
      } else {
        Creep(*this);
      }
    }
  }
};
