#include "collage/collage_test.h"
#include "foundation/quillory.h"

namespace {

/// The levels are dealt out to this many tests, which can run side by side.
constexpr int kHands = 7;

class EveryLevelTest : public CollageTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, EveryLevelTest, testing::Range(0, kHands));

TEST_P(EveryLevelTest, IsPlayedToItsEndInTheStandardDifficulty) {
  // Played in order, no level gives cause for this lesson, though every paste looks for one.
  Save().completeDayDreamModeLossPrevStickerGuide = false;
  for (size_t index = GetParam(); index < Quillory::TbLevel().DataList().size(); index += kHands) {
    const int levelId = Quillory::TbLevel().DataList()[index].LevelId;
    const std::string name = "level-" + std::to_string(levelId);
    SCOPED_TRACE(name);
    const LogCapture log;
    Panels::CloseAll();
    Open(levelId);
    Screenshot(name + "-start");
    FinishLevel();
    EXPECT_TRUE(TryReach(WatchFinale()));
    Screenshot(name + "-finished");
    EXPECT_EQ(Save().GetLevelData(levelId).levelStatus, LevelStatus::Completed);
    EXPECT_THAT(log.lines, testing::Each(testing::StartsWith("[EventTrack]")));
  }
}

}  // namespace
