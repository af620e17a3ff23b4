/*
 * Operates the validator window as a user would, by tapping, typing and scrolling. Items are found
 * by the start of their text among those the window shows, and the state of the run behind it
 * tells when to go on. The scene is launched in the fixture, but the tables are read only in the
 * frames after that, so a test can still damage the content first.
 */
#include "content_copy.h"
#include "devtools/validator/resource_validator.h"
#include "engine/input/input.h"
#include "engine/panels/panels.h"
#include "engine/platform/services.h"
#include "engine/platform/text_input.h"
#include "engine/scene/screen.h"
#include "support/game_test.h"

namespace {

using namespace testing;

class ValidatorWindowTest : public GameTest {
 protected:
  ValidatorWindowTest() { Launch({.scene = "validator"}); }

  static ResourceValidator& Window() { return Find<ResourceValidator>("ResourceValidator"); }
  static const ValidationRun& Validation() { return Window().Run(); }

  // Returns the first item whose text begins this way, so the start has to be specific enough to
  // single it out.
  static std::optional<Rect> Shown(std::string_view start) {
    for (const Gui::Item& item : Window().ShownItems()) {
      if (item.text.starts_with(start)) return item.screenRect;
    }
    return std::nullopt;
  }
  // An item that is not shown makes value throw, which fails the test at this point instead of
  // tapping somewhere else.
  void Click(std::string_view start) { TapAt(Shown(start).value().Center()); }
  void Type(const std::string& text) {
    Input::TextEntered().Raise(text);
    Frames(2);
  }
  void Finish() {
    WaitUntil([] { return !Validation().running; });
    Frames(2);
  }
};

TEST_F(ValidatorWindowTest, ATypedQueryRunsAndItsReportCanBeCopiedAndCleared) {
  const ContentCopy content;
  content.Remove("roombg/s10055_bg.png");
  content.Remove("sectionhint/s10055_section1_hint.png");
  Frames(2);
  EXPECT_THAT(Panels::AllOpen(), IsEmpty());

  Click("基于 Level ID");
  EXPECT_FALSE(TextInput::Area()) << "the field of another mode is disabled";
  // The leading space tells the mode switch from the label of the field, which begins with the
  // same words.
  Click(" 基于 Level");
  Click("基于 Level ID");
  EXPECT_TRUE(TextInput::Area());
  Type("10055,云朵77");
  // The two keys remove the 77, which leaves one valid id and 云朵 to be reported.
  Input::Feed::Key("Backspace");
  Input::Feed::Key("Backspace");
  Frames(3);

  Click("开 始 查 询");
  EXPECT_FALSE(TextInput::Area());
  WaitUntil([] { return Validation().Progress() > 0.3f; });
  EXPECT_TRUE(Shown(fmt::format("进度：{}/{}  (", Validation().progressDone, Validation().progressTotal)));
  Screenshot("validator-running");
  const int done = Validation().progressDone;
  // Tapping the button during a run must change nothing. A new run would count from the start
  // again, so the progress has to be beyond the earlier value.
  Click("查询中…");
  EXPECT_GT(Validation().progressDone, done) << "a second run has started";

  Finish();
  EXPECT_TRUE(Shown("[输入错误] '云朵' 不是合法 ID，已跳过"));
  EXPECT_TRUE(Shown("[局内] Level[10055] 缺少资源 roombg/s10055_bg (全部关卡)"));
  EXPECT_TRUE(Shown("输出  issues=3 / req="));
  ScreenshotEveryShape("validator-report");
  Click("复制全部");
  EXPECT_THAT(Clipboard::Text(), AllOf(StartsWith("收集校验项…\n"), EndsWith("s\n")));

  Click("开 始 查 询");
  // Clearing in the middle of a run drops its lines and its issue count but does not stop it, so
  // only the closing summary is left.
  Click("清空");
  Finish();
  EXPECT_THAT(Validation().report.output, StartsWith("---\n扫描完成: issues=0"));
}

TEST_F(ValidatorWindowTest, TheRulesReplaceThePanelsAndScrollInAWideWindow) {
  Frames(2);
  Click("?");
  EXPECT_FALSE(Shown("开 始 查 询"));
  EXPECT_TRUE(Shown("stickersoloclickarea"));
  Screenshot("validator-rules");

  Screen::SetWindowSize({1280, 720});
  Frames(3);
  EXPECT_NEAR(Shown("关闭")->size.x, 180 * 3.5f, 1);
  Screenshot("validator-rules-wide");
  const Vec2 middle = Screen::Size() / 2.0f;
  const float top = Shown("chapterbg")->min.y;
  Drag(middle, middle + Vec2(0, 200));
  EXPECT_NEAR(Shown("chapterbg")->min.y, top + 200, 60);
  // The drag alone does not reach the last rule. The turns of the wheel then have to bring it into
  // view.
  EXPECT_FALSE(Shown("stickersoloclickarea"));
  for (int turn = 0; turn < 5; ++turn) Wheel(middle, -3);
  EXPECT_TRUE(Shown("stickersoloclickarea"));

  Click("关闭");
  EXPECT_TRUE(Shown("开 始 查 询"));
}

TEST_F(ValidatorWindowTest, DamagedTablesLeaveOnlyTheError) {
  const ContentCopy content;
  content.Remove("datatables/mode1_tblevel.bytes");
  // The capture has to be in place before the next frames, because the failure is logged during
  // them.
  const LogCapture log;
  Frames(2);
  EXPECT_THAT(log.lines, Contains(AllOf(StartsWith("[ResourceValidator] Init failed: "), HasSubstr("mode1_tblevel"))));
  EXPECT_TRUE(Shown("初始化失败："));
  EXPECT_FALSE(Shown("开 始 查 询"));
  Screenshot("validator-failed");
}

}  // namespace
