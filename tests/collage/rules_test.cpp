/*
 * Checks the collage's rules on hand-built data, without a scene: which stickers are in the way,
 * which were pasted too early, how they are drawn, and whether stored progress can be resumed. The
 * layer tests share four stickers, and AfterPasting turns ids, listed in the order of pasting,
 * into a LayerOrder. That object holds pointers into the fixture's map, so it may not outlive the
 * fixture.
 */
#include <gmock/gmock.h>

#include <map>

#include "collage/rules/layer_order.h"
#include "collage/rules/level_progress.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A table bears a cloth, which bears a cup; a rug lies apart.
class LayerOrderTest : public testing::Test {
 protected:
  LayerOrderTest() {
    for (const char* id : kIds) stickers[id].StickerId = id;
    for (const auto& [lower, upper] : {std::pair("table", "cloth"), {"cloth", "cup"}, {"cup", "not built yet"}}) {
      stickers[lower].PostIdList = {upper};
      // Looking up "not built yet" inserts a blank sticker that AfterPasting never adds. A
      // std::map keeps its elements in place, so the pointers taken earlier stay valid.
      stickers[lower].PostIdList_Ref = {&stickers[upper]};
    }
  }

  LayerOrder AfterPasting(const std::vector<std::string>& pastes) {
    LayerOrder layers;
    for (const char* id : kIds) {
      const auto paste = std::ranges::find(pastes, id);
      // An unpasted sticker gets the length of the list as its order, so only the flag tells it
      // apart: for {"cup"} the cup has order 0 and the others 1.
      layers.Add({&stickers[id], 1, paste != pastes.end(), static_cast<int>(paste - pastes.begin())});
    }
    return layers;
  }

  static constexpr const char* kIds[] = {"table", "cloth", "cup", "rug"};
  std::map<std::string, cfg::mode1::Sticker> stickers;
};

TEST_F(LayerOrderTest, OnlyAnUnbrokenChainOfPastedStickersIsInTheWay) {
  const auto inTheWayOfTable = [this](const std::vector<std::string>& pastes) {
    LayerOrder::Ids ids;
    AfterPasting(pastes).FindOrderErrorStickerRecursively("table", ids);
    return ids;
  };
  EXPECT_THAT(inTheWayOfTable({"cup", "cloth", "rug"}), ElementsAre("cloth", "cup"));
  EXPECT_THAT(inTheWayOfTable({"cup"}), IsEmpty());
}

TEST_F(LayerOrderTest, TheChallengeCheckFlagsWhatCameTooEarlyAndAllThatLiesOnIt) {
  EXPECT_THAT(AfterPasting({"rug", "table", "cloth", "cup"}).FindMisplaced(1), IsEmpty());
  EXPECT_THAT(AfterPasting({"cloth", "cup", "table", "rug"}).FindMisplaced(1), ElementsAre("cloth", "cup"));
  EXPECT_THAT(AfterPasting({"cup", "table", "cloth", "rug"}).FindMisplaced(1), ElementsAre("cup"));
}

TEST_F(LayerOrderTest, AStickerCoversAnEmptySlotAnywhereDownItsChain) {
  // The cloth right under the cup is pasted, but the table below that is not.
  EXPECT_TRUE(AfterPasting({"cloth", "cup"}).CoversEmptySlot(stickers["cup"]));
  EXPECT_FALSE(AfterPasting({"table", "cloth"}).CoversEmptySlot(stickers["cloth"]));
}

TEST_F(LayerOrderTest, OnlyTheChallengeDrawsInTheOrderOfPasting) {
  const LayerOrder layers = AfterPasting({"cup", "table"});
  EXPECT_THAT(layers.RenderOrder(1, Difficulty::Normal), ElementsAre("table", "cloth", "cup", "rug"));
  // Unpasted stickers come first in their usual order, then the cup (0) and the table (1).
  EXPECT_THAT(layers.RenderOrder(1, Difficulty::Hard), ElementsAre("cloth", "rug", "cup", "table"));
  EXPECT_THAT(layers.RenderOrder(2, Difficulty::Hard), ElementsAre("table", "cloth", "cup", "rug"));
}

TEST(LevelProgressTest, ALevelResumesOnlyFromProgressThatCanBeFinished) {
  cfg::mode1::Section first, second;
  first.StickerIds = {"a"};
  second.StickerIds = {"b", "c", "d"};
  second.StickerTwinGroups = {{"b", "c"}};
  cfg::mode1::Level level;
  level.SectionIds_Ref = {&first, &second};

  // Sections count from 1, so 3 is past the end, and section 2 without pastes leaves "a" open.
  // Only the twins b and c may stand in for each other.
  const std::tuple<const char*, bool, int, std::vector<PastedStickerInfo>> cases[] = {
      {"fresh", true, 1, {}},
      {"a twin paste", true, 2, {{"a", "a"}, {"b", "c"}}},
      {"a section that is gone", false, 3, {{"a", "a"}}},
      {"a sticker that is gone", false, 1, {{"z", "z"}}},
      {"a hole in an earlier section", false, 2, {}},
      {"a paste ahead of its section", false, 1, {{"b", "b"}}},
      {"one sticker used twice", false, 2, {{"a", "a"}, {"b", "c"}, {"c", "c"}}},
      {"twins no longer", false, 2, {{"a", "a"}, {"b", "d"}}},
  };
  for (const auto& [name, resumes, section, pastes] : cases) {
    EXPECT_EQ(CanResume(level, {.pastedStickerInfos = pastes, .lastSectionId = section}), resumes) << name;
  }
}

}  // namespace
