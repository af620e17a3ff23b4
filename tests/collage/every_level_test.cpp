#include "collage/collage_test.h"
#include "foundation/quillory.h"

namespace {

constexpr int kLevels[] = {10055, 3, 4, 5, 6, 7, 8};

class EveryLevelTest : public CollageTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, EveryLevelTest, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

TEST_P(EveryLevelTest, IsPlayedToItsEndInTheStandardDifficulty) {
  ASSERT_EQ(Quillory::TbLevel().DataList().size(), std::size(kLevels)) << "list the new level above";
  const LogCapture log;
  const std::string name = "level-" + std::to_string(GetParam());
  Open(GetParam());
  Screenshot(name + "-start");
  FinishLevel();
  EXPECT_TRUE(TryReach(WatchFinale()));
  Screenshot(name + "-finished");
  EXPECT_EQ(Save().GetLevelData(GetParam()).levelStatus, LevelStatus::Completed);
  EXPECT_THAT(log.lines, testing::Each(testing::StartsWith("[EventTrack]")));
}

}  // namespace
