/*
 * Exercises the records behind the authoring tools: copying one sticker's settings to another, the
 * way through JSON and back, the check of a picture job and the place of the level records.
 */
#include "devtools/authoring/editor_path.h"
#include "devtools/authoring/generate_solo_png_source_data.h"
#include "devtools/authoring/level_items_config.h"
#include "engine/io/json.h"
#include "support/engine_test.h"

namespace {

using namespace testing;
using AuthoringTest = EngineTest;

TEST_F(AuthoringTest, ACopyKeepsItsIdAndDateAndRenamesTheChildren) {
  EditableMode2StickerConf source("A");
  // Each child takes the new id plus what follows its last underscore, so A_x_2 becomes B_2. A
  // name without an underscore is kept whole, which turns X into B_X.
  source.ChildRoomItems = {"A_1", "A_x_2", "X"};
  source.CustomPasteRules = {{AxisDirection::Y_POS, PlacementType::PLACE_TARGET, {1, 2, 3}}};
  // Sets the two creation dates apart. Were they equal, the comparison below could not show that
  // the copy left the target's own date alone.
  Wait(1);
  EditableMode2StickerConf target("B");
  source.CopyTo(target, "shelf");

  EXPECT_EQ(target.StickerId, "B");
  EXPECT_GT(target.CreateDateTime, source.CreateDateTime);
  EXPECT_EQ(target.ParentItem, "shelf");
  EXPECT_THAT(target.ChildRoomItems, ElementsAre("B_1", "B_2", "B_X"));
  EXPECT_EQ(target.CustomPasteRules.at(0).ToCustomRuleInfo(),
            (CustomRuleInfo{AxisDirection::Y_POS, PlacementType::PLACE_TARGET, {1, 2, 3}}));
}

TEST_F(AuthoringTest, RecordsComeBackFromJson) {
  // Writes a record and parses the text again, so a field that either direction loses shows up in
  // the result.
  const auto again = []<class T>(const T& record) { return Json::Parse<T>(Json::Write(record)); };

  CustomPasteEditorConfig editor;
  editor.ConfigDic["A"].GeneralPasteRules = {{AxisDirection::Z_POS, PlacementType::PLACEABLE}};
  EXPECT_EQ(again(editor).ConfigDic.at("A").GeneralPasteRules.at(0).ToGeneralRuleInfo(),
            (GeneralRuleInfo{AxisDirection::Z_POS, PlacementType::PLACEABLE}));

  LevelStickerConfig levels;
  // Add returns the new entry, which is filled in place. The progress of 0.5 has an exact binary
  // form and is therefore printed without stray digits.
  levels.LevelId2LevelItemsDic.Add(7, LevelItemsConfig(7)).bounsRoomItemInfos = {{{"cat", {1, 2, 3}}, 0.5f}};
  EXPECT_THAT(
      Json::Write(again(levels)),
      HasSubstr(R"("bounsRoomItemInfos":[{"stickerId":"cat","originalPos":{"x":1,"y":2,"z":3},"progress":0.5}])"));
  // Lists that were never set stay null on the way through JSON and do not turn into empty ones.
  EXPECT_EQ(Json::Write(again(CustomPasteAllTagConfig())), R"({"Tags":null,"TagsRuleConfigList":null})");
}

TEST_F(AuthoringTest, AJobNeedsAPictureAndAPathAndRecordsLieBesideTheDataFolder) {
  const auto picture = std::make_shared<Texture>(Pixels({1, 1}));
  EXPECT_TRUE((GenerateSoloPngSourceData{.sourceTex = picture, .outputPath = "a.png"}).IsValid());
  EXPECT_FALSE(GenerateSoloPngSourceData{.sourceTex = picture}.IsValid());
  EXPECT_FALSE(GenerateSoloPngSourceData{.outputPath = "a.png"}.IsValid());
  EXPECT_THAT(EditorPath::LevelConfigPath(), StartsWith(DataFolder().parent_path() / "ThirdParty/"));
}

}  // namespace
