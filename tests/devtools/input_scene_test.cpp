/*
 * Plays the input test scene with fed fingers and reads the result from its labels and from the
 * log. The fixture is built anew for each test, so every test starts with a fresh launch of the
 * scene.
 */
#include "devtools/behaviours/view_testers.h"
#include "engine/input/input.h"
#include "support/game_test.h"

namespace {

using namespace testing;

class InputSceneTest : public GameTest {
 protected:
  InputSceneTest() { Launch({.scene = "input-test"}); }

  static std::string Says(std::string_view label) { return Find<Text>(label).GetText(); }
};

TEST_F(InputSceneTest, OneFingerPassesThroughThePadAndTwoAreListedOnIt) {
  Wait(1.5);
  const Vec2 pad = CenterOf(Find("Pad"));
  Drag(pad, pad + Vec2(100, 0), 0.05);
  // With one finger the hit is InputTest and not Pad, and the list on the pad stays empty.
  EXPECT_THAT(Says("outputText"), AllOf(StartsWith("[EndDrag]\nPID=0\nBtn=Left\n"), EndsWith("\nRayHit=InputTest")));
  EXPECT_EQ(Says("txtFinger1"), "");

  Wait(0.5);
  // The fingers go down as 5 and then 2, but the labels list them by rising id. The move from 1000
  // to 1050 gives the delta of 50.
  for (const int finger : {5, 2}) Input::Feed::FingerDown(finger, {100 * finger, 1000});
  Frames();
  for (const int finger : {5, 2}) Input::Feed::FingerMove(finger, {100 * finger, 1050});
  Frames();
  EXPECT_EQ(Says("txtFinger1"),
            "[Drag] pid=2, btn=Left, pos=(200.00, 1050.00), delta=(0.00, 50.00), click=1, pressPos=(200.00, 1000.00), "
            "rayHit=Pad, owner=Pad");
  EXPECT_THAT(Says("txtFinger2"), StartsWith("[Drag] pid=5"));
  Screenshot("input-test");

  // The lifted finger keeps its line for one update to show EndDrag. After the next one finger 5
  // moves up to the first label.
  Input::Feed::FingerUp(2, {200, 1050});
  Frames();
  EXPECT_THAT(Says("txtFinger1"), StartsWith("[EndDrag] pid=2"));
  Frames();
  EXPECT_THAT(Says("txtFinger1"), StartsWith("[Drag] pid=5"));
  EXPECT_EQ(Says("txtFinger2"), "");
}

TEST_F(InputSceneTest, TheTitlePopsInCharacterByCharacter) {
  const Text& title = Find<Text>("txtPopIn");
  // The checks fall at 1.15, 1.30 and 1.42 seconds: the character at index 4 is still hidden, then
  // slightly too large, then at its final size.
  Wait(1.15);
  EXPECT_FLOAT_EQ(title.CharacterScale(3), 1);
  EXPECT_EQ(title.CharacterScale(4), 0);
  Wait(0.15);
  EXPECT_NEAR(title.CharacterScale(4), 1.05f, 0.01f);
  Wait(0.12);
  EXPECT_FLOAT_EQ(title.CharacterScale(4), 1);
}

TEST_F(InputSceneTest, TheBoneAndSlotTestersLogWhatTheyFind) {
  Frames();
  // A name that no bone has costs only its own line, and the other three positions are still
  // logged in their places.
  Find<SkeletonBoneVectorTester>("Charms").boneNames[1] = "tail";
  LogCapture log;
  Frames();
  EXPECT_THAT(log.lines, ElementsAre("-210;50", "找不到骨骼 tail", "70;50", "210;-50"));

  auto& slot = Find<StickerInScene>("Slot");
  slot.ActiveSelf.AddFlag("a");
  slot.ActiveSelf.AddFlag("b");
  slot.GetNode().SetActive(true);
  EXPECT_EQ(log.lines.back(), "a,b");
}

}  // namespace
