#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "cloud_save_test.h"
#include "engine/io/files.h"
#include "standins/local_server.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Two games of one account, each with a data folder of its own, upload to one server at once. The other game runs in
// a process of its own, as on another machine: this test program again, running only the test at the end of this
// file, which finds the server and a folder through which the two keep step in its environment.
constexpr const char* kServerVariable = "QUILLORY_OTHER_GAME_SERVER";
constexpr const char* kStepsVariable = "QUILLORY_OTHER_GAME_STEPS";
constexpr const char* kPerson = "one person on two machines";
constexpr auto kRealPatience = 60s;
constexpr size_t kWorksSize = 8 << 20;
/// Longer than a transfer shows only its spinner.
constexpr double kQuietSeconds = 2.5;

/// Waits in real time for the other game to leave a file, and gives what it holds.
std::string AwaitFile(const std::filesystem::path& path, const std::function<bool()>& hasEnded = [] { return false; }) {
  for (const auto end = std::chrono::steady_clock::now() + kRealPatience; !Files::Exists(path);) {
    if (std::chrono::steady_clock::now() > end || hasEnded())
      throw std::runtime_error("the other game never wrote " + path.string());
    std::this_thread::sleep_for(2ms);
  }
  return Files::Read(path);
}

bool IsSending() {
  return Player::TryFind("CloudSaveFilePanel/txtTransferred") && TextOf("txtTransferred").starts_with("已上传");
}

/// What a game's panel tells once its upload has ended.
struct Told {
  std::string line;
  std::string card;
};

/// Signs in at the server, with a save that has cleared the guide level or not, opens the panel, which finds the cloud
/// empty, and uploads. `meanwhile` runs once the upload is asked for, or with `isSending` once its request is under
/// way, with the game's frames stopped until it returns. Tells how the upload went.
Told Upload(GamePlayer& game, const std::string& serverUrl, bool hasClearedTheGuide, bool isSending,
            const std::function<void()>& meanwhile) {
  game.buildSettings.server_url = serverUrl;
  game.signIn.heldUnionId = kPerson;
  game.SignIn();
  if (hasClearedTheGuide) {
    PlayerDataManager::playerGameData().UpdateLevelDataOnFirstTimeEnter(10055);
    PlayerDataManager::playerGameData().GetLevelData(10055).levelStatus = LevelStatus::Completed;
  }
  OpenPanel(game);
  if (TextOf("txtCloudInfo") != "未上传...")
    throw std::runtime_error("the cloud is not empty: " + TextOf("txtCloudInfo"));
  // A large save, which takes many frames to send.
  std::mt19937 noise(hasClearedTheGuide ? 1 : 2);
  Bytes works(kWorksSize, '\0');
  for (char& byte : works) byte = static_cast<char>(noise());
  Files::Write(AccountFolder(game) + "/DecorateSave_1.es3", works);
  game.Tap("btnLocal2Server");
  if (!isSending) meanwhile();
  game.Tap("btnConfirm");
  // The game's clock keeps the pace of real time, so that no limit of the game runs out while the other game takes the
  // machine.
  if (isSending) {
    // The line under the bar shows from the first frame, and tells the upload's steps: packing, asking the cloud, and
    // then sending, which goes on only as the frames go on.
    // One long frame brings the line on, and from then on frames of no length let the packing and the question go on
    // in real time without running out of any of the game's limits.
    const GamePlayer::OwnPace paced = game.PaceTheNetwork();
    game.Step(kQuietSeconds);
    for (const auto end = std::chrono::steady_clock::now() + kRealPatience; IsInProgress() && !IsSending();
         game.Step(0)) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the upload was never sent");
      std::this_thread::sleep_for(1ms);
    }
    if (!IsInProgress()) throw std::runtime_error("the upload has ended before the other began");
    meanwhile();
  }
  PaceUntil(game, [] { return !IsInProgress(); }, 1);
  return {TextOf("txtSyncResult"), TextOf("txtCloudInfo")};
}

TEST(TwoGames, OfOneAccountUploadingAtOnceLeaveOneSaveInTheCloudAndTheOtherIsToldThatItChanged) {
  const TempFolder serverFolder;
  const TempFolder steps;
  const LocalServer server(serverFolder.Path(), Time::Now());

  const std::string serverVariable = std::string(kServerVariable) + "=" + server.Url();
  const std::string stepsVariable = std::string(kStepsVariable) + "=" + steps.Path().string();
  std::vector<char*> environment{const_cast<char*>(serverVariable.c_str()), const_cast<char*>(stepsVariable.c_str())};
  for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
  environment.push_back(nullptr);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  std::vector<std::string> arguments{self, "--gtest_filter=TwoGames.DISABLED_TheOtherGame",
                                     "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t other = 0;
  ASSERT_EQ(posix_spawn(&other, self.c_str(), nullptr, nullptr, argv.data(), environment.data()), 0);

  // Both games find the cloud empty. This one has asked the cloud and is sending when the other uploads, and goes on
  // sending once the other has ended.
  const auto hasEnded = [&] { return waitpid(other, nullptr, WNOHANG) == other; };
  std::optional<Told> mine;
  {
    GamePlayer game;
    mine = Upload(game, server.Url(), true, true, [&] {
      AwaitFile(steps.Path() / "ready", hasEnded);
      Files::Write(steps.Path() / "go", "");
      AwaitFile(steps.Path() / "line", hasEnded);
    });
  }
  const Told theirs{AwaitFile(steps.Path() / "line"), AwaitFile(steps.Path() / "card")};
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other game failed";

  // The cloud holds one of the two, and the one that says it uploaded is that one; the other game says that the cloud
  // changed, and shows the save that it holds.
  GamePlayer look;
  look.buildSettings.server_url = server.Url();
  look.signIn.heldUnionId = kPerson;
  look.SignIn();
  OpenPanel(look);
  const std::string cloud = TextOf("txtCloudInfo");
  const bool mineLanded = cloud.find("已通关卡：1 个") != cloud.npos;
  ASSERT_TRUE(mineLanded || cloud.find("已通关卡：0 个") != cloud.npos) << cloud;
  const Told& landed = mineLanded ? *mine : theirs;
  const Told& refused = mineLanded ? theirs : *mine;
  EXPECT_THAT(landed.line, HasSubstr("已成功将本地存档上传到云端！"));
  EXPECT_THAT(refused.line, HasSubstr("云端存档有了变化")) << (mineLanded ? "the other game's" : "this game's");
  EXPECT_THAT(refused.line, testing::Not(HasSubstr("已成功")));
  EXPECT_EQ(refused.card, cloud);
}

// The other game of the test above, run only by it.
TEST(TwoGames, DISABLED_TheOtherGame) {
  const char* serverUrl = std::getenv(kServerVariable);
  const char* steps = std::getenv(kStepsVariable);
  if (!serverUrl || !steps) GTEST_SKIP() << "run by the test of two games";
  GamePlayer game;
  const Told told = Upload(game, serverUrl, false, false, [&] {
    Files::Write(std::filesystem::path(steps) / "ready", "");
    AwaitFile(std::filesystem::path(steps) / "go");
  });
  Files::Write(std::filesystem::path(steps) / "card", told.card);
  Files::Write(std::filesystem::path(steps) / "line", told.line);
}

}  // namespace
