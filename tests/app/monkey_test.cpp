// A short stretch by default. For a long hunt:
//
//   QUILLORY_MONKEY_SEED=100 QUILLORY_MONKEY_FRAMES=200000 test_app --gtest_filter='*Monkey*'
//
// The frames count for each start, and are played in rounds that begin afresh with the next seed. A failure names its
// round's seed, which repeats it.
#include "app/monkey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/tourist.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "support/collage_player.h"
#include "support/room_player.h"
#include "ui/dialogs/behaviour_mask_panel.h"

namespace {

// Shorter than a round, so a default run is a single round.
constexpr std::int64_t kShortStretchFrames = 1500;
constexpr std::int64_t kRoundFrames = 5000;

// Text that does not begin with a number makes std::stoll throw, which fails the test instead of
// falling back to the default.
std::int64_t FromEnvironment(const char* name, std::int64_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::stoll(text) : otherwise;
}

/// Where the monkey is let loose. The seed varies the save.
struct Start {
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing; what they need
  // comes in through the arguments.
  void (*reach)(Tourist& tourist, std::uint32_t seed);
};

// The seed picks the difficulty by its remainder by 3 and skips the tutorials when even, so six
// seeds in a row cover each pairing. Seed 2 gives Hard without tutorials.
void BeginAsRegular(Tourist& tourist, std::uint32_t seed, GameMode mode = GameMode::Level) {
  constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};
  // Set before the tourist begins, and kept in its options, from which the monkey's restarts are
  // made.
  tourist.options.mode = mode;
  tourist.BeginAsRegular();
  PlayerDataManager::playerGameData().selectedDifficultyV2.Set(kDifficulties[seed % std::size(kDifficulties)]);
  if (seed % 2 == 0) Tourist::SkipTutorials();
}

constexpr Start kStarts[] = {
    {"NewSave", [](Tourist& tourist, std::uint32_t) { tourist.Launch(); }},
    {"Chapters",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed);
       const auto& chapters = Quillory::TbChapter().DataList();
       tourist.EnterChapter(chapters[seed % chapters.size()].ChapterId);
     }},
    {"Collage",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed);
       tourist.EnterCollage();
     }},
    {"CollageFinale",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed);
       // Skipped whatever the seed, since the level has to be finished here before the monkey
       // takes over.
       Tourist::SkipTutorials();
       tourist.EnterCollage();
       CollagePlayer(tourist).FinishLevel();
     }},
    {"RoomCleaning",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed, GameMode::Unpack);
       tourist.EnterRoom();
     }},
    {"RoomUnpacking",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed, GameMode::Unpack);
       const size_t itemCount = Quillory::TbLevelMode2().Get(Tourist::kRoom).StickersInBox.size();
       PlayerDataManager::playerGameData().completedCleanModeGuide = true;
       // Odd seeds skip nothing. Even ones pass a count from 1 to the whole box: with 10 items,
       // seed 0 gives 10, seed 6 gives 7 and seed 18 gives 1.
       RoomPlayer::SkipAhead(Tourist::kRoom, static_cast<int>(seed % 2 == 0 ? itemCount - seed / 2 % itemCount : 0));
       tourist.EnterRoom();
     }},
    {"RoomFinale",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed, GameMode::Unpack);
       RoomPlayer::SkipTutorials();
       RoomPlayer::SkipAhead(Tourist::kRoom, RoomPlayer::kWholeBox);
       tourist.EnterRoom();
       // The completing button may not be there yet; asking for a new item then comes before the
       // wait for it.
       if (!Player::TryFind("BtnCompleteUnpack")) tourist.Tap("btnGenerateNewRoomItem");
       tourist.WaitFor("BtnCompleteUnpack");
     }},
    {"Decorate",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed);
       tourist.EnterNewWork();
     }},
    {"Clock",
     [](Tourist& tourist, std::uint32_t seed) {
       BeginAsRegular(tourist, seed);
       tourist.EnterClock();
     }},
};

class MonkeyTest : public testing::TestWithParam<Start> {};
INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::ValuesIn(kStarts), [](const auto& test) { return test.param.name; });

TEST_P(MonkeyTest, BreaksNothingAndIsNeverShutIn) {
  auto seed = static_cast<std::uint32_t>(FromEnvironment("QUILLORY_MONKEY_SEED", 2));
  const std::int64_t frames = FromEnvironment("QUILLORY_MONKEY_FRAMES", kShortStretchFrames);
  std::set<std::string> panels;
  std::int64_t played = 0;
  // Stops at the first failing round, so that the seed reported last is the one to repeat. The
  // frames spent on the way home count too.
  for (; played < frames && !HasFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("QUILLORY_MONKEY_SEED={}", seed));
    fmt::print(stderr, "seed {}\n", seed);  // for a crash, which leaves no other word
    Tourist tourist;
    GetParam().reach(tourist, seed);
    // Made after the start has been reached, because reaching it may set the mode, and the monkey
    // copies the options for its restarts.
    Monkey monkey(tourist, seed, tourist.options);
    try {
      // A request smaller than a round shortens the round.
      monkey.Play(std::min(kRoundFrames, frames));
      monkey.FindWayHome();
    } catch (const std::exception& error) {
      Player::Screenshot(fmt::format("monkey-{}-{}", GetParam().name, seed));
      ADD_FAILURE() << error.what() << "\n" << monkey.Trail();
    }
    played += monkey.FramesPlayed();
    panels.insert(monkey.PanelsSeen().begin(), monkey.PanelsSeen().end());
  }
  fmt::print("{} frames, on {}\n", played, fmt::join(panels, " "));
}

TEST(MonkeyItselfTest, NoticesAScreenThatTakesNoInput) {
  Tourist tourist;
  tourist.Launch();
  Panels::Open<QuilloryUI::BehaviourMaskPanel>(UILayer::InputMask);
  // Under the mask nothing can be pressed, so the search has to give up by throwing. The empty
  // options do not matter, as no restart happens on the way home.
  EXPECT_THROW(Monkey(tourist, 1, {}).FindWayHome(), std::runtime_error);
}

}  // namespace
