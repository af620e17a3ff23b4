/*
 * Opens each popup directly on the popup layer, with no launch or login before it, and closes it
 * by its own button. An empty list of open panels afterwards shows that the popup has gone and
 * left nothing behind. Beyond that, the tests follow the callbacks, the ticked answer and the
 * reported event.
 */
#include "menus/menu_test.h"
#include "menus/popups/information_panels.h"
#include "menus/popups/level_rating_panel.h"

using namespace QuilloryUI;

namespace {

class PopupTest : public MenuTest {
 protected:
  template <class T>
  void ReadAndClose(std::string_view picture, std::string_view button) {
    Panels::Open<T>(UILayer::PopUp);
    ScreenshotEveryShape(picture);
    Tap(button);
    EXPECT_TRUE(Panels::AllOpen().empty()) << picture;
  }
};

TEST_F(PopupTest, ThePagesCloseByTheirButtons) {
  ReadAndClose<CopyrightPanel>("popup-copyright", "btnOk");
  ReadAndClose<QuennetPanel>("popup-letter", "Button_Close");
  ReadAndClose<FennickPanel>("popup-postcard", "btnClose");
}

TEST_F(PopupTest, TheComingSoonNoteCallsBackOnceItHasClosed) {
  // Stays empty if the callback never runs, so that case fails too. A value of 0 proves that the
  // panel had closed before the call.
  std::optional<size_t> openAtCallback;
  Panels::Open<CommingSoonPanel>(UILayer::PopUp, {3, [&] { openAtCallback = Panels::AllOpen().size(); }});
  ScreenshotEveryShape("popup-coming-soon");
  EXPECT_TRUE(TryFind("CommingSoonType3"));
  EXPECT_FALSE(TryFind("CommingSoonType2") || TryFind("CommingSoonType99") || TryFind("CommingSoonType100"));
  Tap("btnOk");
  EXPECT_EQ(openAtCallback, 0u);
}

TEST_F(PopupTest, ARatingNeedsAnAnswerAndReportsTheLastOne) {
  RecordEvents();
  PlayerDataManager::selectedLevelId() = 3;
  bool completed = false;
  Panels::Open<LevelRatingPanel>(UILayer::PopUp, {[&] { completed = true; }, "你喜欢这一关吗？", "非常喜欢", "喜欢",
                                                  "一般", "不太喜欢", "不喜欢", "还有什么想对我们说的？"});
  Frames();
  Tap("btnSubmit");
  // Without an answer the submit button must report nothing.
  EXPECT_TRUE(events.empty());

  Tap("Answer5");
  Tap("Answer2");
  EXPECT_FALSE(TryFind("Answer5/CheckMark"));
  EXPECT_TRUE(TryFind("Answer2/CheckMark"));
  ScreenshotEveryShape("popup-rating");
  Tap("btnSubmit");
  // Choosing Answer2 replaces Answer5. The five answers run from best to worst, so the second
  // scores 4, and exactly one event is sent.
  EXPECT_THAT(events,
              testing::ElementsAre(testing::MatchesRegex("StickerEventSurvey .*level_id=3, score=4, comment=")));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Panels::AllOpen().empty());
}

}  // namespace
