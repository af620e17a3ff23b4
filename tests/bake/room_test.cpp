/*
 * Writes a small room as SVG, bakes it and checks the tables and pictures that come out. The
 * fixture's constructor lays down the room, a chapter that names it and the score of its tune, so
 * a test calls Bake first and LoadTables after it. The tests compare art with grid corners, read
 * the placement data derived from the picture, and spoil the room by one edit at a time to see the
 * bake refuse it. The last test leaves this room aside and measures the game's own bundles.
 */
#include <gmock/gmock.h>

#include "bake_test.h"
#include "foundation/asset_name.h"
#include "source.h"

namespace {

using namespace bake;
using namespace testing;
using cfg::mode2::PlacementType;

// A dot marks the corner of least x, y and z, so the centre of such a picture belongs on that corner.
constexpr const char* kRoom = R"svg(<svg data-name="屋" data-music="tune">
  <defs><circle id="dot" r="4"/></defs>
  <use id="background" href="#dot"/>
  <g id="furniture"><item name="柜" kind="table" size="8 35 12" at="0 0 6"><box size="8 35 12" r="0"/></item></g>
  <g id="garbage"><item name="纸" size="2 2 2" at="30 0 31"><use href="#dot"/></item></g>
  <g id="misplaced"><item name="球" size="2 2 2" at="40 0 30"><use href="#dot"/></item></g>
  <g id="stains"><item name="渍" kind="poster" size="0 5 5" at="0 20 40"><use href="#dot"/></item></g>
  <g id="box">
    <item name="杯" size="3 3 3" at="1 35 7"><use href="#dot"/></item>
    <item name="毯" kind="rug" size="20 0 20" at="25 0 25"><use href="#dot"/></item>
    <item name="椅" at="30 0 30">
      <part kind="table" size="6 4 6"><use href="#dot"/></part>
      <part size="6 5 1" at="0 4 0"><use href="#dot" data-motion="bob"/></part>
    </item>
    <item name="书" size="2 1 2" at="32 4 32"><use href="#dot"/></item>
    <item name="画" kind="poster" wall="left" size="9 9 0" at="20 30 0"><use href="#dot"/></item>
  </g>
</svg>)svg";

// The three sources refer to one another by name: the file 9.svg is the chapter's room id 9, and
// data-music="tune" is tune.score. Rename one and its partner must follow.
class RoomBaker : public BakeTest {
 protected:
  RoomBaker() {
    Put("rooms/9.svg", kRoom);
    Put("rooms/chapters.xml", R"(<chapters><chapter id="5" name="章" author="我"><room id="9"/></chapter></chapters>)");
    Put("bundles/levelbgm/tune.score", "piece length=1\nvoice bell\nA5\n");
  }

  // Dividing by kArtScale turns the recorded size into the units of OnScreen, so the two can be
  // added and compared.
  Vec2 PictureSize(const std::string& id) const {
    return RecordedSize("stickercreate_" + AssetName::StickerInCreateAsset(id)) / kArtScale;
  }
};

Vec3Int ToCell(const cfg::Vector3Int& cell) { return {cell.X, cell.Y, cell.Z}; }

/// Where the game shows a corner of the grid, from the grid's origin and with y up.
Vec2 OnScreen(Vec3 cell) {
  // One cell along x moves a point by about (-8.5, -4.9), one along z by (8.5, -4.9) and one along
  // y by (0, 9.8). So x runs left and down, z right and down, and height straight up.
  return 12.0f * (cell.x * Vec2(-0.7071, -0.4056) + cell.y * Vec2(0, 0.8192) + cell.z * Vec2(0.7071, -0.4056));
}

TEST_F(RoomBaker, ArtLandsOnItsCells) {
  Bake(options);
  const cfg::Tables tables = LoadTables();
  const cfg::mode2::LevelMode2& level = tables.TbLevelMode2[9];
  // The placed cell is where the pivot lands, so the centre lies (0.5 - pivot) of the picture's
  // size away from it. A pivot of (0.5, 0.5) adds nothing, and one of (0, 0) adds half the width
  // and height.
  const auto centreOf = [&](const cfg::mode2::StickerWithPosition& placed) {
    const cfg::Vector2 pivot = placed.StickerId_Ref->AssetData->PivotPos;
    return OnScreen(ToCell(placed.Position)) + (0.5f - Vec2(pivot.X, pivot.Y)) * PictureSize(placed.StickerId);
  };
  const auto& fixed = level.InitialStickers;
  const auto& boxed = level.Stage2Stickers;
  // The cupboard is drawn as a box, so its centre is expected at its middle: at 0 0 6 plus half of
  // 8 35 12 gives 4, 17.5, 12. The others are drawn as a dot and are expected at their own "at"
  // corner.
  const std::pair<cfg::mode2::StickerWithPosition, Vec3> cases[] = {{fixed.at(3), {4, 17.5, 12}},
                                                                    {fixed.at(6), {0, 20, 40}},
                                                                    {boxed.at(0), {1, 35, 7}},
                                                                    {boxed.at(1), {25, 0, 25}},
                                                                    {boxed.at(4), {20, 30, 0}}};
  for (const auto& [placed, centre] : cases)
    EXPECT_LT(glm::distance(centreOf(placed), OnScreen(centre)), 1) << placed.StickerId;
  // The cupboard's silhouette reaches from its x corner on the left to its z corner on the right,
  // which makes (8 + 12) * 0.7071 * 12, or about 170 wide.
  EXPECT_NEAR(PictureSize(fixed[3].StickerId).x, OnScreen({-8, 0, 12}).x, 3);

  const Vec2 recorded = RecordedSize("roombg_s9_bg");
  EXPECT_EQ(glm::round(recorded / kArtScale), Vec2(1290, 1824));
  const Pixels background = Pixels::LoadPng(options.bundles / "roombg/s9_bg.png");
  // The room's centre is stored in pixels of the recorded size, so it is first made a fraction and
  // then scaled to the PNG's own size. The background is a dot on the grid's origin, so an opaque
  // pixel there shows that the two agree.
  const Vec2 origin = Vec2(level.RoomCenter.X, level.RoomCenter.Y) / recorded;
  EXPECT_EQ(background.At(Vec2Int(origin * Vec2(background.Size()))).a, 255);
}

TEST_F(RoomBaker, DerivesSurfacesFlatThingsAndParts) {
  Bake(options);
  const cfg::Tables tables = LoadTables();
  const cfg::mode2::LevelMode2& level = *tables.TbChapterMode2[5].LevelIdList_Ref.at(0);
  // The floor comes first in the list although the SVG has no item for it. It fills the layer of
  // cells at y -1, so that things at y 0 rest on top of it.
  const auto& floor = level.InitialStickers.at(0);
  EXPECT_EQ(ToCell(floor.Position), Vec3Int(0, -1, 0));
  EXPECT_EQ(floor.StickerId_Ref->ItemData->PlacementRule.YPos, PlacementType::PLACE_TARGET);
  EXPECT_FALSE(floor.StickerId_Ref->AssetData);
  for (const auto& placed : level.InitialStickers) EXPECT_FALSE(placed.StickerId_Ref->MetaData->IsMoveable);

  // The SVG puts the poster at z 0 and the table at z -1. ArtLandsOnItsCells still expects its art
  // at z 0, so the pivot has to make up for that one cell.
  const auto& poster = level.Stage2Stickers.at(4);
  EXPECT_EQ(ToCell(poster.Position), Vec3Int(20, 30, -1)) << "it lies in the cells of its wall";
  EXPECT_EQ(poster.StickerId_Ref->MetaData->ItemType, cfg::mode2::StickerItemType::FLAT);
  EXPECT_EQ(poster.StickerId_Ref->ItemData->PlacementRule.ZNeg, PlacementType::PLACEABLE);

  // The box keeps the order of the SVG, so the chair, its third item, is at index 2. A child's
  // position is relative to the chair: the back is at 0 4 0, on top of a seat 4 high.
  const cfg::mode2::StickerConfig& chair = *level.StickersInBox_Ref.at(2);
  ASSERT_THAT(chair.Children, SizeIs(2));
  EXPECT_EQ(ToCell(chair.Children[1].Position), Vec3Int(0, 4, 0));
  EXPECT_EQ(chair.Children[1].StickerId_Ref->ItemData->PlacementRule.YNeg, PlacementType::NONE);
  EXPECT_TRUE(chair.AssetData->HasAnimation);
  // One part has a data-motion, yet both must have a skeleton with a loop.
  for (const auto& part : chair.Children) {
    EXPECT_EQ(part.StickerId_Ref->ParentId, chair.StickerId);
    EXPECT_THAT(Baked("anim/" + AssetName::StickerInSceneAnimAsset(part.StickerId) + ".skel"), HasSubstr("loop"));
  }
}

TEST_F(RoomBaker, RefusesARoomThatCannotBePlayed) {
  const struct {
    const char *from, *to, *message;
  } cases[] = {
      {"20 0 20", "20 1 20", "9.svg:10: <item name=\"毯\">: a rug or a poster has thickness 0"},
      {"<svg ", "<svg data-cells='30 30 30' ", "a room is 54 to 70 cells each way"},
      {"id=\"misplaced\"", "id='lost'", "this is none of"},
      {R"(<item name="球" size="2 2 2" at="40 0 30"><use href="#dot"/></item>)", "", "a room needs garbage"},
      {"at=\"0 0 6\"", "at='0 0 0'", "name=\"杯\">: the tutorial puts the first item of the box at 0 35 10, where no"},
      {"at=\"30 0 31\"", "at='1 0 1'", "name=\"纸\">: it is hidden by \"柜\""},
      {"at=\"40 0 30\"", "at='31 0 32'", "it runs into \"纸\""},
      {"at=\"32 4 32\"", "at='35 4 32'", "name=\"书\">: no one surface lies under the whole of it"},
      {"at=\"1 35 7\"", "at='32 4 34'", "name=\"杯\">: no one surface"},
      {"<item name=\"书\" size=\"2 1 2\" at=\"32 4 32\"", "<item name='书' kind='rug' size='4 0 4' at='43 0 43'",
       "it runs into \"毯\""},
      {"size=\"3 3 3\"", "size='3 30 3'", "it reaches out of the room"},
      {"size=\"6 4 6\"", "size='6 4 6' at='1 0 0'", "its first part, which must be at 0 0 0"},
      {"<box size=\"8 35 12\"", "<box size='8 35 16'", "the art does not fit its cells"},
      {"kind=\"rug\"", "kind='mat'", "unknown kind"},
      {"tune", "tone", "unknown music"},
  };
  // The room is written afresh after each case, so a message can come from that case's edit alone
  // and not from an earlier one.
  for (const auto& [from, to, message] : cases) {
    Edit("rooms/9.svg", from, to);
    EXPECT_THAT([&] { Bake(options); }, ThrowsMessage<ContentError>(HasSubstr(message)));
    Put("rooms/9.svg", kRoom);
  }
}

TEST_F(RoomBaker, EveryRoomOfTheGameHasEnoughToDo) {
  ReadGameBundles();
  const cfg::Tables tables = LoadTables();
  EXPECT_THAT(tables.TbChapterMode2.DataList(), SizeIs(Ge(2u)));
  ASSERT_THAT(tables.TbLevelMode2.DataList(), SizeIs(Ge(3u)));
  for (const cfg::mode2::LevelMode2& level : tables.TbLevelMode2.DataList()) {
    // A generic lambda makes the type of placed dependent, hence the "template" before Is.
    // Whatever is not a NormalItem counts as mess.
    const auto isMess = [](const auto& placed) {
      return !placed.StickerId_Ref->ItemType->template Is<cfg::mode2::NormalItem>();
    };
    EXPECT_GE(std::ranges::count_if(level.InitialStickers, isMess), 6) << level.LevelId;
    EXPECT_GE(level.StickersInBox.size(), 15u) << level.LevelId;
  }
}

}  // namespace
