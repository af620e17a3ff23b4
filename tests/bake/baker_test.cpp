/*
 * Checks the baker in two ways. The `Baker` tests bake a tiny made-up game in a temporary folder,
 * then look into the tables, pictures and skeletons that come out, or change a source and bake
 * again. The `GuideLevel` tests bake nothing: they read the game's own bundles and hold level
 * 10055 against its drawing and against the rules that its stickers and tray must keep.
 */
#include <gmock/gmock.h>

#include "art/drawing.h"
#include "bake_test.h"
#include "engine/skeleton/skeleton_data.h"
#include "foundation/asset_name.h"

namespace {

namespace fs = std::filesystem;
using namespace bake;
using namespace testing;

// The bar lies inside the ring's bounds without touching it, and the flag lies on both.
constexpr const char* kLevel = R"svg(<svg viewBox="0 0 200 100" data-name="测试" data-music="tune">
  <rect id="background" width="200" height="100" fill="#FFF"/>
  <g data-section="一" data-tag="玩具">
    <circle id="ring" data-name="圈" cx="50" cy="50" r="40" fill="none" stroke="#F00" stroke-width="6"/>
    <use data-name="条" href="#lib-bar" x="40" y="45"/>
    <g data-name="旗" transform="translate(50 40)"><rect data-motion="sway" data-pivot="0 20" width="80" height="20"/></g>
    <rect data-name="块" x="150" y="10" width="20" height="20"/>
  </g>
  <circle data-bonus="ring" data-name="球" data-motion="bob" r="9"/>
  <metadata><say by="ring">你好</say></metadata>
</svg>)svg";

class Baker : public BakeTest {
 protected:
  // The sources name one another: the chapter names level 7, the level draws `lib-bar` from the
  // library and plays `tune`, and the tab lists the tag of the level's section. Changing a name in
  // one of them alone makes the bake fail.
  Baker() {
    Put("library/bar.svg", R"(<svg><defs><rect id="lib-bar" width="20" height="10"/></defs></svg>)");
    Put("levels/7.svg", kLevel);
    Put("chapters/1.xml", R"(<chapter name="章"><page><level id="7"/></page></chapter>)");
    Put("decorate.xml", R"(<tabs><tab id="1" tags="空 玩具"/></tabs>)");
    Put("layouts/TipPanel.xml", R"(<Text name="Tip" text="好"/>)");
    Put("bundles/levelbgm/tune.score", "piece length=1\nvoice bell\nA5\n");
  }

  // One hash for each baked file, so that two bakes can be compared as a whole. The baker's
  // `.bake` folder and the fonts are left out.
  std::map<std::string, size_t> Digests() const {
    std::map<std::string, size_t> digests;
    for (const std::string& bundle : Files::ListFolders(options.bundles)) {
      if (bundle == ".bake" || bundle == "fonts") continue;
      for (const std::string& file : Files::List(options.bundles / bundle))
        digests[file] = std::hash<Bytes>()(Baked(bundle + "/" + file));
    }
    return digests;
  }
};

TEST_F(Baker, DerivesLayersBonesAndSurprisesFromTheDrawing) {
  Bake(options);
  const cfg::Tables tables = LoadTables();
  // Stickers are numbered in the order of the drawing: 7-1 is the ring, 7-2 the bar, 7-3 the flag.
  // The ring's stroke leaves a hole of radius 37 around (50, 50), and the bar, from (40, 45) to
  // (60, 55), lies wholly in it, so the ring does not list 7-2. The flag starts at (50, 40) and is
  // 80 wide, so it crosses both.
  EXPECT_THAT(tables.TbSticker["7-1"].PostIdList, ElementsAre("7-3"));
  EXPECT_THAT(tables.TbSticker["7-2"].PostIdList, ElementsAre("7-3"));
  EXPECT_EQ(cfg::TextOf(tables.TbSticker["7-1"].SurpriseInteractableIds_Ref.at(0)->StickerId_Ref->Description_Ref),
            "球");
  EXPECT_EQ(cfg::TextOf(tables.TbLevel[7].EndingDialogue.at(0).Name_Ref), "圈");
  // The tab lists two tags, but no sticker bears the first, so one category is left.
  EXPECT_THAT(tables.TbStickerCategoryList.DataList().at(0).SecondaryCategories, SizeIs(1));
  EXPECT_THAT(Files::List(options.bundles / "levelentrancelayer"), ElementsAre("s7_layer1.png", "s7_layer2.png"));

  const SkeletonData flag = SkeletonData::Parse(Baked("anim/s7_item3_SkeletonData.skel"), "flag");
  const auto& [name, parent, pivot] = flag.bones.at(1);
  // The pivot is told from the centre of the flag with y upwards. The rectangle is 80 by 20, its
  // centre is (40, 10), and the drawing's pivot (0, 20) is its lower left corner: 40 to the left
  // and 10 down.
  EXPECT_LT(glm::distance(pivot, Vec2(-40, -10)), 0.6f);
  EXPECT_TRUE(flag.FindAnimation("idle"));
  EXPECT_NEAR(flag.FindAnimation("loop")->tracks.at(0).ValueAt(1), 5, 0.01f);
}

// The ring's hole is within its outline, and the corners of its picture are not.
TEST_F(Baker, GivesATrayStickerAClickAreaOfItsWholeOutline) {
  Bake(options);
  const Pixels area = Pixels::LoadPng(options.bundles / "stickersoloclickarea" /
                                      (AssetName::StickerSoloClickAreaAsset("7-1") + ".png"));
  const Vec2Int last = area.Size() - 1;
  // The ring has no fill, so its own picture is empty here; the click area is not.
  EXPECT_EQ(area.At(area.Size() / 2).a, 255);
  for (const Vec2Int corner : {Vec2Int(0), last, Vec2Int(last.x, 0), Vec2Int(0, last.y)})
    EXPECT_EQ(area.At(corner).a, 0) << corner.x << " " << corner.y;
}

TEST_F(Baker, FitsAGroupOnItsPage) {
  Edit("chapters/1.xml", R"(<level id="7"/>)", R"(<group id="40" pos="50 0"><level id="7" pos="-150 20"/></group>)");
  Put("chapters/1.svg", R"(<svg viewBox="0 0 100 100"/>)");
  Bake(options);
  const cfg::Tables tables = LoadTables();
  // The level's cover is baked at the size that it has on the page: 200 units wide at a scale of 2
  // makes the 400 pixels below. The group's position is stored divided by that scale, 25 for the
  // 50 in the chapter, while the level's place within the group stays -150 as written.
  const float scale = tables.TbLevel[7].CoverBgRatio * kArtScale;
  EXPECT_NEAR(scale, 2, 0.01f);
  EXPECT_NEAR(tables.TbChapter[1].LevelGroupList.at(0).at(0).Position->X * scale, 50, 0.01f);
  EXPECT_EQ(tables.TbLevelGroup[40].LayerIds_Ref.at(0)->Position.X, -150);
  EXPECT_NEAR(RecordedSize("levelcover_s7_cover").x, 400, 1);
  EXPECT_EQ(RecordedSize("chapterbg_c1_bg"), Vec2(169));
}

TEST_F(Baker, RedoesOnlyWhatChangedAndGivesTheSameBytes) {
  Bake(options);
  const auto first = Digests();
  // `Bake` returns how many things it had to redo, and with nothing changed that is none.
  EXPECT_EQ(Bake(options), 0);

  Edit("library/bar.svg", "20", "22");
  EXPECT_EQ(Bake(options), 2) << "the level and the tables";
  EXPECT_NE(Digests(), first);
  // Back to the first sources after a bake of others: equal digests show that the bytes depend on
  // the content and not on what was baked before.
  Edit("library/bar.svg", "22", "20");
  Bake(options);
  EXPECT_EQ(Digests(), first);

  // A source that is gone must take its baked file with it.
  fs::remove(options.content / "layouts/TipPanel.xml");
  Bake(options);
  EXPECT_FALSE(fs::exists(options.bundles / "tippanel_prefab/TipPanel.xml"));
}

TEST_F(Baker, BadContentIsNamedAndLeavesTheBundlesAlone) {
  Bake(options);
  const auto good = Digests();
  // A good change that is not baked yet. Each bake below could write it before it meets the bad
  // file, and the digests at the end would then differ. It is also why the message about this
  // layout names "Changed".
  Edit("layouts/TipPanel.xml", "Tip", "Changed");
  const struct {
    const char *file, *from, *to, *message;
  } cases[] = {
      {"levels/7.svg", "<use ", "<use id='ring' ", "7.svg:5: <use id=\"ring\" data-name=\"条\">: duplicate id"},
      {"levels/7.svg", "#lib-bar", "#lib-bat", "unknown id \"lib-bat\""},
      {"levels/7.svg", "x=\"150\"", "fill='none'", "7.svg:7: <rect data-name=\"块\">: the sticker is empty"},
      {"levels/7.svg", "data-name=\"块\"", "", "\"data-name\" is missing"},
      {"levels/7.svg", "你好", "", "the text is missing"},
      {"levels/7.svg", "你好", "\U0001F9A9", "the font lacks"},
      {"levels/7.svg", "by=\"ring\"", "by='rung'", "unknown sticker id"},
      {"levels/7.svg", "玩具", "别的", "unknown tag"},
      {"levels/7.svg", "sway", "wobble", "unknown motion"},
      {"layouts/TipPanel.xml", "好", "\U0001F9A9", "TipPanel.xml:1: <Text name=\"Changed\">: the font lacks"},
      {"chapters/1.xml", "7", "8", "unknown level id"},
      {"chapters/1.xml", "<page>", "<page><level id='7'/>", "duplicate level id"},
  };
  for (const auto& [file, from, to, message] : cases) {
    // Each case spoils one file and puts it back, so that the next one meets its own fault alone.
    // `Edit` takes the first match: in the third case the block loses its x and gets no fill, and
    // having no stroke either, it paints nothing.
    const std::string original = Files::Read(options.content / file);
    Edit(file, from, to);
    EXPECT_THAT([&] { Bake(options); }, ThrowsMessage<ContentError>(HasSubstr(message)));
    Put(file, original);
  }
  EXPECT_EQ(Digests(), good);
}

class GuideLevel : public Baker {
 protected:
  // By now the base class has written its small sources to the temporary folder, but from here on
  // the reading helpers look into the game's bundles. A `Bake(options)` in these tests would write
  // there.
  GuideLevel() { ReadGameBundles(); }
};

TEST_F(GuideLevel, PastedStickersEqualTheDrawing) {
  const fs::path content = QUILLORY_CONTENT_DIR;
  const Drawing drawing(content / "levels/10055.svg", Library(content / "library"));
  const Vec2Int size(RecordedSize("roombg_s10055_bg"));
  const Vec2 extent = Vec2(size) / kArtScale;
  Picture whole({drawing.ViewBox(drawing.Root()).Center() - extent / 2.0f, extent}, size);
  whole.Fill(kWhite);
  // Copied while it is still plain white, before the whole drawing is painted on the other.
  Picture background = whole;
  drawing.Paint(PaintedChildren(drawing.Root()), whole);
  const Pixels expected = whole.ToPixels();
  drawing.Paint({drawing.Find("background")}, background);
  Pixels pasted = background.ToPixels();

  const cfg::Tables tables = LoadTables();
  for (const auto* section : tables.TbLevel[10055].SectionIds_Ref) {
    for (const auto* sticker : section->StickerIds_Ref) {
      const std::string asset = AssetName::StickerInSceneAsset(sticker->StickerId);
      const Pixels art = Pixels::LoadPng(options.bundles / "stickerinscene" / (asset + ".png"));
      ASSERT_EQ(Vec2(art.Size()), RecordedSize("stickerinscene_" + asset));
      // `TargetPos` is the way from the centre of the background to the centre of the sticker, in
      // units of the drawing. At 0, a sticker 200 pixels wide on a background of 1000 starts at
      // (1000 - 200) / 2 = 400.
      const Vec2Int corner(
          glm::round(Vec2(sticker->TargetPos.X, sticker->TargetPos.Y) * kArtScale + Vec2(size - art.Size()) / 2.0f));
      for (Vec2Int pixel{0}; pixel.y < art.Size().y; ++pixel.y) {
        for (pixel.x = 0; pixel.x < art.Size().x; ++pixel.x) {
          const Color32 over = art.At(pixel);
          Color32& under = pasted.At(corner + pixel);
          for (const auto channel : {&Color32::r, &Color32::g, &Color32::b})
            under.*channel += (over.*channel - under.*channel) * over.a / 255;
        }
      }
    }
  }

  int different = 0;
  for (size_t i = 0; i < pasted.Data().size(); ++i) {
    const Color32 a = pasted.Data()[i];
    const Color32 b = expected.Data()[i];
    // A pixel counts once a channel is more than 24 of 255 off, which leaves room for rounding and
    // for edges blended twice. One such pixel fails the test.
    different += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
  }
  EXPECT_EQ(different, 0);
}

TEST_F(GuideLevel, FirstStickerCoversNothingAndTrayPicturesKeepApart) {
  const cfg::Tables tables = LoadTables();
  const auto& sections = tables.TbLevel[10055].SectionIds_Ref;
  EXPECT_THAT(sections.at(0)->StickerIds, Contains("10055-4"));
  EXPECT_NE(tables.TbSticker["10055-4"].StickerSize, cfg::mode1::StickerSize::XS);
  for (const auto* section : sections) {
    std::vector<Rect> cells;
    for (const auto* sticker : section->StickerIds_Ref) {
      // `PostIdList` names the stickers that lie over this one. As none names 10055-4, it covers
      // no other and need not wait for any.
      EXPECT_THAT(sticker->PostIdList, Not(Contains("10055-4")));
      const Vec2 size = RecordedSize("stickersolo_" + AssetName::StickerSoloAsset(sticker->StickerId)) / kArtScale;
      // `PosInSheet` is the centre of the picture, and the recorded size is in pixels, hence the
      // division: a picture 60 units wide at 100 reaches from 70 to 130. Each cell is held against
      // the earlier ones of its own section, which meets every pair once.
      const Rect cell{Vec2(sticker->PosInSheet->X, sticker->PosInSheet->Y) - size / 2.0f, size};
      EXPECT_TRUE(cell.min.x > 0 && cell.min.y > 0 && cell.Max().x < 1080) << sticker->StickerId;
      for (const Rect& other : cells) EXPECT_FALSE(cell.Overlaps(other)) << sticker->StickerId;
      cells.push_back(cell);
    }
  }
}

}  // namespace
