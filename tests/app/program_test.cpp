#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "support/player.h"

namespace {

/// Runs the real program, which draws off screen. It keeps real time, as a player's copy would: a test waits for what
/// it writes, and `timeout` only ends a copy that hangs.
class ProgramTest : public testing::Test {
 protected:
  struct Outcome {
    int exitCode;
    std::string output;
  };

  Outcome Run(const std::string& arguments, const std::string& prefix = "SDL_VIDEODRIVER=offscreen timeout 60") const {
    const std::string command = "SDL_AUDIODRIVER=dummy " + prefix + " '" +
                                (Player::BuildFolder() / "bin/quillory").string() + "' --data-dir '" + Data() + "' " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
  }

  static void ExpectRefusal(const Outcome& outcome, const std::string& reason) {
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, testing::HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
  }

  std::string Data() const { return folder.Path() / "data"; }

  TempFolder folder;
};

TEST_F(ProgramTest, ABadStartGivesOneLineAndAnErrorCode) {
  ExpectRefusal(Run("--wobble"), "--wobble");
  ExpectRefusal(Run("--size 12"), "--size");
  ExpectRefusal(Run("--bundles /nowhere"), "/nowhere");
  ExpectRefusal(Run("--settings /nothing.json"), "/nothing.json");
  ExpectRefusal(Run("--settings /dev/zero"), "/dev/zero");
  ExpectRefusal(Run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/ timeout 60"),
                "display");

  const std::string settings = folder.Path() / "settings.json";
  for (const char* address : {"ftp://example.org", "http://example.org", "http://10.0.0.1:8080", "https//example.org",
                              "https://exa mple.org", "example.org"}) {
    Files::Write(settings, fmt::format(R"({{"server_url":"{}"}})", address));
    ExpectRefusal(Run("--settings '" + settings + "'"), "server_url");
  }

  const FolderLock firstCopy(Data());
  ExpectRefusal(Run(""), Data());
}

TEST_F(ProgramTest, ItReachesTheHomeScreenAndQuitsCleanlyWhenTold) {
  const std::string log = Data() + "/quillory.log";
  const std::string awaitHome = "until grep -qs 'home screen is drawn' '" + log + "'; do sleep 0.1; done";
  const Outcome outcome =
      Run("2>&1 & timeout 60 sh -c \"" + awaitHome + "\"; kill $!; wait $!", "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "");
}

TEST_F(ProgramTest, ADamagedTableIsReportedInsteadOfAnEmptyWindow) {
  const auto bundles = folder.Path() / "bundles";
  std::filesystem::create_directory(bundles);
  for (const char* bundle : {"datatables", "originalsize"})
    std::filesystem::copy(Player::BuildFolder() / "bundles" / bundle, bundles / bundle);
  std::filesystem::resize_file(bundles / "datatables/mode1_tbsticker.bytes", 40);
  ExpectRefusal(Run("--bundles '" + bundles.string() + "'"), "mode1_tbsticker");
}

}  // namespace
