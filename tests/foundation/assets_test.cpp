/*
 * Checks how asset names are built from ids, how images take their size from a recorded table, and
 * what is logged only once. The size table and the boot timings are reached through static
 * functions and not held by a test, so the tests fill and reset them through those. LogCapture
 * collects the lines to compare.
 */
#include "engine/assets/bundles.h"
#include "engine/canvas/image.h"
#include "engine/io/json_value.h"
#include "foundation/asset_name.h"
#include "foundation/boot_timing_aggregator.h"
#include "foundation/custom_shaders.h"
#include "foundation/original_size_db.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Only the first and last parts count, so 1-2-3 gives s1 and item3, and an id without a dash is
// both at once: 7 gives s7 and item7.
TEST(AssetNameTest, AStickerIsNamedByTheEndsOfItsId) {
  EXPECT_EQ(AssetName::StickerSoloAsset("10055-4"), "s10055_item4_sticker");
  EXPECT_EQ(AssetName::StickerInSceneAsset("1-2-3"), "s1_item3_scene");
  EXPECT_EQ(AssetName::ColorHintAsset("7"), "s7_item7_colorhint");
  EXPECT_EQ(Utility::GetIdSuffix(""), "");
}

using OriginalSizeTest = EngineTest;

TEST_F(OriginalSizeTest, AMissingTableIsEmptyAndABrokenOneChangesNothing) {
  Bundles::SetFolder(DataFolder());
  const LogCapture log;
  OriginalSizeDB::Init();
  EXPECT_TRUE(OriginalSizeDB::IsReady());
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr("加载失败")));

  // Keys ignore case and the later entry wins, so A_B replaces a_b, and its third number is
  // dropped. An entry with one number or null is skipped, which leaves a count of 1.
  OriginalSizeDB::ParseFromJson(R"({"a_b": [1, 2], "A_B": [3, 4, 5], "a_short": [512], "a_null": null})");
  EXPECT_THROW(OriginalSizeDB::ParseFromJson("{"), JsonError);
  EXPECT_EQ(OriginalSizeDB::Count(), 1);
  EXPECT_EQ(OriginalSizeDB::TryGet("A", "b"), Vec2Int(3, 4));
}

TEST_F(OriginalSizeTest, AnImageTakesTheRecordedSizeOrElseItsOwn) {
  OriginalSizeDB::ParseFromJson(R"({"roombg_s3_bg": [1690, 1859]})");
  Image& image = Build("<Node/>").AddComponent<Image>();
  image.SetSprite(std::make_shared<Texture>(Pixels({4, 2})));
  ImageOriginalSizeEx::SetNativeSizeOriginal(&image, "roombg", AssetName::RoomBg(3));
  EXPECT_EQ(image.GetNode().Size(), Vec2(1690, 1859));
  // Room 4 has no entry, so the size falls back to the texture's 4 by 2 pixels and does not stay
  // at room 3's.
  ImageOriginalSizeEx::SetNativeSizeOriginal(&image, "roombg", AssetName::RoomBg(4));
  EXPECT_EQ(image.GetNode().Size(), Vec2(4, 2));
}

using LogOnceTest = EngineTest;

TEST_F(LogOnceTest, AnUnknownShader) {
  const LogCapture log;
  EXPECT_EQ(CustomShaders::Get("Custom/Unknown"), nullptr);
  EXPECT_EQ(CustomShaders::Get("Custom/Unknown"), nullptr);
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr("Custom/Unknown")));
}

TEST_F(LogOnceTest, BootTimingsUntilTheyAreReset) {
  const LogCapture log;
  // An empty section adds nothing, not even a divider, and space at the end of a section is
  // trimmed.
  for (const char* section : {"tables 3 ms \n", "", "fonts 1 ms"}) BootTimingAggregator::AppendSection(section);
  BootTimingAggregator::FlushOnce("first");
  BootTimingAggregator::FlushOnce("again");
  // Reset allows one more flush but also drops the sections, hence the (empty) below.
  BootTimingAggregator::Reset();
  BootTimingAggregator::FlushOnce("later");
  EXPECT_THAT(log.lines,
              ElementsAre("[BootTiming] first\ntables 3 ms\n---\nfonts 1 ms", "[BootTiming] later\n  (empty)"));
}

}  // namespace
