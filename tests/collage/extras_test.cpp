/*
 * Checks animation groups, surprises, a refused twin slot and the scrolling tray on levels whose
 * content has them. Sections are finished one after another until the current one has what the
 * test needs, so the tests lean on the configuration of levels 3, 5, 8 and 204. The one test that
 * needs a refusal changes the difficulty set in SetUp before it opens its level.
 */
#include "collage/collage_test.h"
#include "engine/scene/screen.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "foundation/quillory.h"

namespace {

/// What only the later levels have.
class ExtrasTest : public CollageTest {
 protected:
  using Groups = std::vector<std::vector<std::string>>;

  void SetUp() override { Save().selectedDifficultyV2.Set(Difficulty::Hard); }  // which refuses no drop

  /// Plays up to the first section that has such a group, and returns the group.
  std::vector<std::string> PlayUpTo(Groups cfg::mode1::Section::* groups) {
    while ((Level().sections.GetCurrentSection().*groups).empty()) FinishSection();
    // The loop ends only at a section whose list is not empty, so there is a front group to
    // return.
    return (Level().sections.GetCurrentSection().*groups).front();
  }

  static std::string_view AnimationOf(const std::string& id) {
    return Slot(id).GetNode().GetComponentsInChildren<SkeletonGraphic>().at(0)->CurrentAnimation();
  }
};

TEST_F(ExtrasTest, StickersOfASyncGroupLoopInStep) {
  Open(3);
  const auto group = PlayUpTo(&cfg::mode1::Section::StickerAnimationSyncGroups);
  Drop(group[0]);
  // Two loops that merely began at their own drops would now stand about 0.7 seconds apart, well
  // beyond the 0.02 allowed below.
  Wait(0.7);
  Drop(group[1]);
  Wait(2);
  EXPECT_NEAR(Slot(group[0]).GetAnimProgressSeconds(), Slot(group[1]).GetAnimProgressSeconds(), 0.02);
}

TEST_F(ExtrasTest, AnAnimationGroupKeepsStillUntilItIsWhole) {
  Open(5);
  const auto group = PlayUpTo(&cfg::mode1::Section::StickerAnimationGroups);
  Drop(group[0]);
  // In a group of three, the first sticker is seen idle after one drop and after two; the third
  // drop must set all of them looping.
  for (size_t next = 1; next < group.size(); ++next) {
    EXPECT_EQ(AnimationOf(group[0]), "idle");
    Drop(group[next]);
  }
  for (const std::string& id : group) EXPECT_EQ(AnimationOf(id), "loop");
}

TEST_F(ExtrasTest, ASurprisePopsUpWithItsStickerAndIsThereOnReturn) {
  // Gives the first sticker of the current section that has a surprise, or an empty id, which
  // sends the loop below on to the next section.
  const auto surprise = [] {
    const auto& stickers = Level().sections.GetCurrentSection().StickerIds_Ref;
    const auto found = std::ranges::find_if(stickers, [](auto* s) { return !s->SurpriseInteractableIds_Ref.empty(); });
    return found == stickers.end() ? "" : (*found)->StickerId;
  };
  Open(3);
  while (surprise().empty()) FinishSection();
  const std::string id = surprise();
  // The slot is looked up at each call, so the same check also works on the level opened after the
  // restart.
  const auto isShown = [&] { return FindPart<Node>(Slot(id).GetNode(), "bounsSticker").IsActive(); };
  Drop(id);
  EXPECT_FALSE(isShown());
  WaitUntil(isShown, 2);
  Wait(0.5);
  Screenshot("collage-surprise");

  Restart();
  Open(3);
  EXPECT_TRUE(isShown());
}

TEST_F(ExtrasTest, ATrackedSlotThatRefusesTheStickerLeavesItToOneThatTakesIt) {
  // On the farm the watering can lies on the first carrot and not on the second, and the carrots are twins.
  constexpr const char* kCoveredCarrot = "204-11";
  constexpr const char* kCarrot = "204-12";
  constexpr const char* kWateringCan = "204-17";
  // If the content no longer had the can on this carrot, the test would have nothing to refuse, so
  // it stops here.
  ASSERT_THAT(Quillory::TbSticker().Get(kCoveredCarrot).PostIdList, testing::Contains(kWateringCan));
  Save().selectedDifficultyV2.Set(Difficulty::Normal);
  Open(204);
  FinishSection();
  Drop(kWateringCan);
  Wait(1.6);

  // The second carrot is dropped over the first one's slot, and has to end up in its own.
  Drop(kCarrot, kCoveredCarrot);
  EXPECT_FALSE(IsPasted(kCoveredCarrot));
  EXPECT_TRUE(IsPasted(kCarrot));
  EXPECT_FALSE(IsRed(kWateringCan));
  EXPECT_THAT(Save().GetLevelLogData(204).log, testing::EndsWith("place:" + std::string(kCarrot) + "|"));
}

TEST_F(ExtrasTest, ALongTrayScrollsAndPointsToWhatIsOutOfSight) {
  Open(8);
  FinishSection();
  FinishSection();
  const Node& sheet = Find("StickerSoloContent");
  const Rect view = Find("StickerSoloArrowArea").WorldBounds();
  const Vec2 edge = Screen::FromWorld({view.min.x + 12, view.min.y + 100, 0});
  Drag(edge, edge + Vec2(0, 150), 1);
  EXPECT_GT(sheet.AnchoredPosition().y, 50);
  Drag(edge + Vec2(0, 400), edge);
  Wait(1.5);
  Screenshot("collage-long-tray");

  for (const auto& [id, cell] : Level().tray.ById()) {
    // A cell whose top edge is below the visible area is skipped, so the stickers left at the end
    // are the ones the arrow has to point to.
    if (cell->GetNode().WorldBounds().Max().y < view.min.y) continue;
    Drop(id);
    Wheel(edge, 20);
    Wait(1);
  }
  Screenshot("collage-tray-arrow");
  Tap("ArrowDownAnim");
  Wait(0.5);
  EXPECT_GT(sheet.AnchoredPosition().y, 50);
  EXPECT_FALSE(TryFind("ArrowDownAnim"));
}

}  // namespace
