#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <fstream>
#include <random>
#include <thread>

#include "account/cloud_save_file_panel.h"
#include "account/cloud_save_pack.h"
#include "engine/graphics/draw_list.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/panels/panels.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "foundation/player_data_manager.h"
#include "standins/local_server.h"
#include "support/game_player.h"

// The longest frame of an upload and of a download of the largest pack, through the panel and against the local
// server on this machine, from the tap that confirms to the result line. Budget: 50 ms each.
namespace {

using namespace CloudSavePack;
using Clock = std::chrono::steady_clock;

/// As the game shows them.
constexpr std::chrono::microseconds kFrameTime{16'667};
constexpr auto kLongestTransfer = std::chrono::minutes(3);

/// As many works as a pack may carry beside the player's save, and as many bytes as it may hold in all, of noise, which
/// does not shrink.
void FillToTheLargestPack(const std::string& folder) {
  constexpr size_t kWorks = kMostEntries - 1;
  constexpr size_t kEntryFraming = 4 + 8;
  const size_t saveEntry =
      kEntryFraming + std::string_view("PlayerData.es3").size() + Files::Read(folder + "/PlayerData.es3").size();
  const size_t longestName = fmt::format("DecorateSave_{}.es3", kWorks).size();
  const size_t workSize = (kLargestContent - saveEntry) / kWorks - kEntryFraming - longestName;
  std::mt19937_64 noise(5);
  Bytes work(workSize, '\0');
  for (size_t i = 1; i <= kWorks; ++i) {
    for (char& byte : work) byte = static_cast<char>(noise());
    // Quicker than a write that waits for the disk, for a folder that is only made ready.
    std::ofstream(fmt::format("{}/DecorateSave_{}.es3", folder, i), std::ios::binary) << work;
  }
}

/// Frames at the game's pace in real time, each with its draw list built, keeping the longest.
class PacedPlayer {
 public:
  explicit PacedPlayer(GamePlayer& player) : player_(player) {}

  void Frame() {
    std::this_thread::sleep_until(last_ + kFrameTime);
    const Clock::time_point start = Clock::now();
    player_.Step(std::chrono::duration<double>(start - last_).count(), [&] {
      list_.Begin(Scene::Root().WorldBounds(), Screen::WindowSize());
      list_.AddTree(Scene::Root());
    });
    longest_ = std::max(longest_, Clock::now() - start);
    last_ = start;
  }

  void Tap(const char* path) {
    const Vec2 point = Player::Reach(Player::Find(path));
    Input::Feed::FingerDown(0, point);
    Frame();
    Input::Feed::FingerUp(0, point);
    Frame();
    Frame();
  }

  /// Gives false when it does not hold within a while.
  bool FramesUntil(const std::function<bool()>& condition) {
    for (const auto end = Clock::now() + kLongestTransfer; !condition(); Frame()) {
      if (Clock::now() > end) return false;
    }
    return true;
  }

  /// Confirms, and gives whether the transfer succeeded, with the longest of its frames in seconds.
  std::optional<double> Transfer(const char* button) {
    Tap(button);
    longest_ = {};
    Tap("btnConfirm");
    const bool isOver = FramesUntil([] {
      const Node* again = Player::TryFind("btnLocal2Server");
      return again && Player::TryReach(*again);
    });
    Node* result = Player::TryFind("txtSyncResult");
    if (!isOver || !result || FindPart<Text>(*result).GetText().find("已成功") == std::string::npos) return {};
    return std::chrono::duration<double>(longest_).count();
  }

  /// Opens the panel afresh, which reads the latest cloud save.
  bool Reopen() {
    if (Player::TryFind("CloudSaveFilePanel")) Tap("CloudSaveFilePanel/btnClose");
    Panels::Open<QuilloryUI::CloudSaveFilePanel>(UILayer::PopUp);
    return FramesUntil([] {
      Node* info = Player::TryFind("txtCloudInfo");
      return info && FindPart<Text>(*info).GetText() != "加载中...";
    });
  }

 private:
  GamePlayer& player_;
  DrawList list_;
  Clock::time_point last_ = Clock::now();
  Clock::duration longest_{};
};

struct SignedIn {
  SignedIn() {
    player.buildSettings.server_url = server.Url();
    player.SignIn();
    unwaited.emplace(player.PaceTheNetwork());  // from now on the frames wait for nothing, as the game's do
    PlayerDataManager::Flush();
    FillToTheLargestPack(player.DataFolder() / PlayerDataManager::CurrentAccountFolder());
  }

  TempFolder serverFolder;
  LocalServer server{serverFolder.Path(), Time::Now()};
  GamePlayer player;
  std::optional<GamePlayer::OwnPace> unwaited;
  PacedPlayer paced{player};
};

void Transfer(benchmark::State& state, bool isUpload) {
  SignedIn game;
  if (!isUpload && (!game.paced.Reopen() || !game.paced.Transfer("btnLocal2Server")))
    return state.SkipWithError("the largest pack was never uploaded");
  for (auto _ : state) {
    if (!game.paced.Reopen()) return state.SkipWithError("the panel never showed the cloud save");
    const std::optional<double> longest = game.paced.Transfer(isUpload ? "btnLocal2Server" : "btnServer2Local");
    if (!longest) return state.SkipWithError("the transfer failed");
    state.SetIterationTime(*longest);
  }
}

BENCHMARK_CAPTURE(Transfer, Upload, true)
    ->Name("Cloud/UploadLargestPack/LongestFrame")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Transfer, Download, false)
    ->Name("Cloud/DownloadLargestPack/LongestFrame")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

}  // namespace
