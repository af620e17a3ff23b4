/*
 * Checks easing curves, single tweens and sequences by moving one node and reading its position at
 * set times. SlideTo is linear, so the expected place follows from the share of time passed. Note
 * returns a callback that appends one letter to a shared string, which turns the order of
 * callbacks into text.
 */
#include "engine/canvas/text.h"
#include "engine/tween/tweens.h"
#include "support/engine_test.h"

namespace {

class TweenTest : public EngineTest {
 protected:
  Tween SlideTo(float x, float seconds) { return Tweens::AnchorPosX(node, x, seconds).SetEase(Easings::Linear); }
  float X() const { return node.AnchoredPosition().x; }
  Action Note(char mark) {
    return [this, mark] { notes += mark; };
  }

  Node& node = Scene::Root().CreateChild("node");
  std::string notes;
};

TEST(EasingTest, CurvesMatchTheirFormulas) {
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. InOutExpo is tested at both ends because its power of
  // two does not reach 0 or 1 by itself.
  const std::tuple<const char*, float, float> cases[] = {{"OutQuad", 0.5f, 0.75f},
                                                         {"InOutQuad", 0.75f, 0.875f},
                                                         {"InOutCubic", 0.25f, 0.0625f},
                                                         {"OutQuart", 0.5f, 0.9375f},
                                                         {"InOutQuint", 0.75f, 0.984375f},
                                                         {"InOutSine", 0.25f, 0.146447f},
                                                         {"OutExpo", 0.5f, 0.96875f},
                                                         {"InOutExpo", 0, 0},
                                                         {"InOutExpo", 1, 1},
                                                         {"OutCirc", 0.5f, 0.866025f}};
  for (const auto& [name, t, value] : cases) EXPECT_NEAR((*Easings::FromName(name))(t), value, 1e-6) << name;
}

TEST_F(TweenTest, StartsAfterItsDelayFromTheValueThenAndEasesOut) {
  const Tween tween = Tweens::AnchorPosX(node, 200, 1).SetDelay(0.5f).OnComplete(Note('!'));
  Wait(0.25);
  // Moved during the delay: the tween must start from 100, not from the place it had when created.
  // Half a second after the start the default ease has covered 0.75 of the way, which gives 175.
  node.SetAnchoredX(100);
  Wait(0.75);
  EXPECT_NEAR(X(), 175, 0.01);
  Wait(0.5);
  EXPECT_EQ(X(), 200);
  EXPECT_EQ(notes, "!");
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ASequenceKeepsItsTimelineEvenThroughOneLongFrame) {
  const auto build = [&] {
    node.SetAnchoredPosition(Vec2(0));
    notes.clear();
    return Sequence(node)
        .Append(SlideTo(100, 0.1f).OnComplete(Note('a')))
        .AppendInterval(0.1f)
        .Join(Tweens::AnchorPosY(node, 10, 0.05f).OnComplete(Note('b')))  // at the start of the pause
        .AppendCallback(Note('d'))
        .Append(SlideTo(300, 0.1f))
        .InsertCallback(0.15f, Note('c'));
  };
  // The slides and the pause take 0.1 each. The joined tween fits within the pause, and
  // InsertCallback uses a time from the start, so neither adds length.
  EXPECT_FLOAT_EQ(build().Duration(), 0.3f);
  Wait(0.15);
  // At 0.15 the joined tween ends and the inserted callback is due; 'd' has to wait for the end of
  // the pause at 0.2.
  EXPECT_EQ(notes, "abc");
  Wait(0.1);
  EXPECT_NEAR(X(), 200, 0.01);
  Wait(1);

  build();
  // One frame that passes the whole timeline must still run the callbacks in order of time, not in
  // the order they were added.
  Step(0.32);
  EXPECT_EQ(notes, "abcd");
  EXPECT_EQ(X(), 300);
}

TEST_F(TweenTest, LoopsRestartOrSwingBack) {
  const Tween restarting = Sequence(node).AppendCallback(Note('.')).Append(SlideTo(100, 1)).SetLoops(Tween::kForever);
  Wait(2.25);
  // 2.25 is a quarter into the third round, and the callback has run at the start of all three.
  EXPECT_NEAR(X(), 25, 0.01);
  EXPECT_EQ(notes, "...");
  // Puts the node back at 0 and stops the loop, as the notes gain no further dot.
  restarting.Rewind();

  Sequence(node).Append(SlideTo(100, 1)).Append(SlideTo(300, 1)).SetLoops(2, LoopType::Yoyo).OnComplete(Note('!'));
  // The second round plays the slides backwards, from 300 through 100 to 0, and completion comes
  // only after both rounds.
  for (const float expected : {100, 300, 100, 0}) {
    Wait(1);
    EXPECT_NEAR(X(), expected, 0.01);
  }
  EXPECT_EQ(notes, "...!");
}

TEST_F(TweenTest, CompleteKillAndRewind) {
  const auto build = [&] {
    return Sequence(node)
        .Append(SlideTo(100, 1))
        .AppendCallback(Note('a'))
        .Append(SlideTo(200, 1))
        .OnComplete(Note('b'));
  };
  const Tween silent = build();
  // Jumps to the end without running any callbacks, unlike the plain Complete below. A completed
  // sequence can still be rewound.
  silent.Complete(false);
  EXPECT_EQ(X(), 200);
  Frames();
  silent.Rewind();
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(notes, "");

  build().Complete();
  EXPECT_EQ(notes, "ab");

  // Declared first because the callback refers to it. Killing the sequence from its own first
  // callback must keep the second from running.
  Tween killed;
  killed = Sequence(node).AppendCallback([&] { killed.Kill(); }).AppendCallback(Note('x'));
  build();
  Frames();
  // Ends the sequence just built, so its notes do not arrive even after its two seconds have
  // passed.
  node.Destroy();
  Wait(3);
  EXPECT_EQ(notes, "ab");
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, TypedTextCountsCharactersNotTags) {
  Text& text = node.AddComponent<Text>();
  Tweens::TypeText(text, "一<color=#ff7e4b>二三</color>四", 1).SetEase(Easings::Linear);
  Wait(0.5);
  // Half the time shows two of the four characters; the tags take no share of it.
  EXPECT_EQ(text.MaxVisibleCharacters(), 2);
}

}  // namespace
