/*
 * Starts the built program as a separate process through the shell and judges it by its exit code,
 * its output, its log and its windows. Start opens a pipe to a copy and Finish reads that pipe to
 * its end, so each started copy must be handed to Finish once. Between the two, a test can wait
 * for a log line or a window and close it. Each test has its own temporary folder, which holds the
 * data folder and any settings or bundles made for it.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/virtual_display.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "support/player.h"

namespace {

using namespace std::chrono_literals;

/// Runs the real program, which draws off screen or in a real window on a display of the test's own. It keeps real
/// time, as a player's copy would: a test waits for what it writes, and `timeout` only ends a copy that hangs.
class ProgramTest : public testing::Test {
 protected:
  struct Outcome {
    int exitCode;
    std::string output;
  };

  static constexpr const char* kOffScreen = "SDL_VIDEODRIVER=offscreen timeout 60";

  /// Starts a copy, which goes on while the test does something else; `Finish` waits for its end.
  FILE* Start(const std::string& arguments, const std::string& prefix = kOffScreen) const {
    // The shell reads this line, so the prefix can set variables and the arguments may hold shell
    // syntax. Error output is joined to the pipe, which lets the tests count every line printed.
    const std::string command = "SDL_AUDIODRIVER=dummy " + prefix + " '" +
                                (Player::BuildFolder() / "bin/quillory").string() + "' --data-dir '" + Data() + "' " +
                                arguments + " 2>&1";
    return popen(command.c_str(), "r");
  }
  static Outcome Finish(FILE* program) {
    std::string output;
    // Reads to the end before closing, or a copy with much to say could be cut off while writing.
    // The int keeps EOF apart from a byte of 255.
    for (int c; (c = std::fgetc(program)) != EOF;) output += static_cast<char>(c);
    const int status = pclose(program);
    return {WEXITSTATUS(status), output};
  }
  Outcome Run(const std::string& arguments, const std::string& prefix = kOffScreen) const {
    return Finish(Start(arguments, prefix));
  }
  /// Whether it has ended, and cannot show anything more.
  static bool HasEnded(FILE* program) {
    // Asks without waiting and reads nothing, so the output is still there for Finish. The hang-up
    // shows once no process holds the writing end any more.
    pollfd output{.fd = fileno(program), .events = POLLIN};
    return poll(&output, 1, 0) == 1 && (output.revents & POLLHUP);
  }
  /// In a real window, in a player's language.
  static std::string On(const VirtualDisplay& display) {
    // Removes a video driver inherited from the test's own environment, which would keep the
    // window off the display.
    return "env -u SDL_VIDEODRIVER LANG=C.UTF-8 DISPLAY=" + display.Name() + " timeout 60";
  }

  static void ExpectRefusal(const Outcome& outcome, const std::string& reason) {
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, testing::HasSubstr(reason));
    // One newline exactly: a refusal is a single line, with no second message after it.
    EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 1) << outcome.output;
  }
  /// The same, and the game's log says why too; the log is emptied for the next start.
  void ExpectLoggedRefusal(const Outcome& outcome, const std::string& reason) const {
    ExpectRefusal(outcome, reason);
    EXPECT_THAT(Files::Exists(Log()) ? Files::Read(Log()) : "no log", testing::HasSubstr(reason));
    // Otherwise the next refusal could pass on a reason left by this one.
    Files::Delete(Log());
  }
  /// Waits in real time for the log to hold the text; false when the copy ends first.
  bool AwaitLine(const std::string& text, FILE* program) const {
    // The log may not exist for the first few rounds, so it is looked for before it is read.
    for (; !HasEnded(program); std::this_thread::sleep_for(50ms)) {
      if (Files::Exists(Log()) && Files::Read(Log()).find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string Data() const { return folder.Path() / "data"; }
  std::string Log() const { return Data() + "/quillory.log"; }
  std::filesystem::path DamagedBundles() const {
    const auto bundles = folder.Path() / "bundles";
    std::filesystem::create_directory(bundles);
    for (const char* bundle : {"datatables", "originalsize"})
      std::filesystem::copy(Player::BuildFolder() / "bundles" / bundle, bundles / bundle);
    // Cuts the table short in the copy; the built bundles stay whole for the other tests.
    std::filesystem::resize_file(bundles / "datatables/mode1_tbsticker.bytes", 40);
    return bundles;
  }

  TempFolder folder;
};

TEST_F(ProgramTest, ABadStartGivesOneLineAndAnErrorCodeAndTheLogSaysWhy) {
  // The command line is for whoever typed it.
  ExpectRefusal(Run("--wobble"), "--wobble");
  ExpectRefusal(Run("--size 12"), "--size");
  // A bad command line is refused before the data folder is made, so there is no log to look at
  // either.
  EXPECT_FALSE(Files::Exists(Data()));

  ExpectLoggedRefusal(Run("--bundles /nowhere"), "/nowhere");
  ExpectLoggedRefusal(Run("--settings /nothing.json"), "/nothing.json");
  // This file has no end, so reading it whole would go on until the timeout.
  ExpectLoggedRefusal(Run("--settings /dev/zero"), "/dev/zero");
  // Takes away every way to find a display, including the runtime folder where a Wayland socket
  // would be looked for.
  ExpectLoggedRefusal(Run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/ timeout 60"),
                      "display");

  const std::string settings = folder.Path() / "settings.json";
  // Wrong or unencrypted schemes, a missing colon, a space in the host and no scheme at all: each
  // has to be refused with the name of the setting.
  for (const char* address : {"ftp://example.org", "http://example.org", "http://10.0.0.1:8080", "https//example.org",
                              "https://exa mple.org", "example.org"}) {
    Files::Write(settings, fmt::format(R"({{"server_url":"{}"}})", address));
    ExpectLoggedRefusal(Run("--settings '" + settings + "'"), "server_url");
  }

  {
    // Held by the test itself in place of a running copy, and let go at the end of the block,
    // before the folder is deleted.
    const FolderLock firstCopy(Data());
    ExpectLoggedRefusal(Run(""), "another copy of the game is using " + Data());
  }
  Files::Delete(Data());
  Files::Write(Data(), "a file where the folder should be");
  // With a file in the folder's place no log can be written, so only the output is checked.
  ExpectRefusal(Run(""), Data());
}

TEST_F(ProgramTest, ItReachesTheHomeScreenAndQuitsCleanlyWhenTold) {
  const std::string log = Data() + "/quillory.log";
  // The -s keeps grep quiet while the log does not exist yet, since any output would fail the
  // test.
  const std::string awaitHome = "until grep -qs 'home screen is drawn' '" + log + "'; do sleep 0.1; done";
  // The arguments put the program in the background, wait for the home screen, then end it with
  // the default signal of kill. The final wait makes the program's exit code that of the shell.
  // The prefix has no timeout, so that $! is the program itself.
  const Outcome outcome =
      Run("2>&1 & timeout 60 sh -c \"" + awaitHome + "\"; kill $!; wait $!", "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "");
}

TEST_F(ProgramTest, ADamagedTableIsReportedInsteadOfAnEmptyWindow) {
  ExpectLoggedRefusal(Run("--bundles '" + DamagedBundles().string() + "'"), "mode1_tbsticker");
}

TEST_F(ProgramTest, TheRealWindowClosedAsByItsTitleBarEndsCleanly) {
  const VirtualDisplay display;
  FILE* program = Start("", On(display));
  // Gives up as soon as the program has ended, instead of waiting for a window that cannot come.
  const auto window = display.AwaitWindow("Quillory", [program] { return HasEnded(program); });
  const bool isHome = AwaitLine("home screen is drawn", program);
  if (window) display.Close(*window);
  // Finished before the assertion, which leaves the test at once when it fails: the copy is then
  // already over, and its output can go into the message.
  const Outcome outcome = Finish(program);
  ASSERT_TRUE(window && isHome) << outcome.output;
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "") << "nor any report of the sanitizers";
}

TEST_F(ProgramTest, AFailedStartIsShownInABoxWhereThereIsADisplay) {
  const VirtualDisplay display;
  const std::string bundles = DamagedBundles();
  for (const bool isSecondCopy : {false, true}) {
    SCOPED_TRACE(isSecondCopy ? "second copy" : "damaged table");
    // Lives until the end of the pass, so the folder stays locked for as long as the second copy
    // runs.
    std::optional<FolderLock> firstCopy;
    if (isSecondCopy) firstCopy.emplace(Data());
    FILE* program = Start(isSecondCopy ? "" : "--bundles '" + bundles + "'", On(display));
    const auto box = display.AwaitWindow("Quillory 无法启动", [program] { return HasEnded(program); });
    if (box) {
      const auto screens = Player::BuildFolder() / "screens";
      std::filesystem::create_directories(screens);
      display.Picture(*box).SavePng(screens / (isSecondCopy ? "start-failure-copy.png" : "start-failure.png"));
      // The program stays up while its box is open, so closing it comes before Finish, which would
      // otherwise wait for the timeout.
      display.Close(*box);
    }
    const Outcome outcome = Finish(program);
    EXPECT_TRUE(box) << outcome.output;
    ExpectLoggedRefusal(outcome, isSecondCopy ? "another copy" : "mode1_tbsticker");
  }
}

}  // namespace
