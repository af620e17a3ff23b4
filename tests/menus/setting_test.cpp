#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/services.h"
#include "menus/menu_test.h"
#include "support/opener_path.h"

using namespace QuilloryUI;
using testing::HasSubstr;
using testing::Not;

namespace {

class SettingTest : public MenuTest {
 protected:
  // Runs two frames after opening, so the panel has been updated before a test looks up its
  // controls.
  void OpenSettings(SettingPanelData data = {}) {
    Panels::Open(Screens::Setting, UILayer::PopUp, data);
    Frames(2);
  }
};

TEST_F(SettingTest, AVolumeIsKeptAfterATapAsAfterADrag) {
  OpenSettings();
  // The middle of the track stands for half volume, hence the 0.5 below.
  TapAt(CenterOf(Find("Slider_MusicVolume")));
  EXPECT_NEAR(Audio::MusicVolume(), 0.5, 0.01);
  Restart();
  EXPECT_NEAR(Save().playerSettings.musicVolume, 0.5, 0.01);

  OpenSettings();
  // The icon marks the silent end of the slider, so the result must be exactly 0, not merely near
  // it.
  Drag(CenterOf(Find("Handle_SoundEffectSlider")), CenterOf(Find("SoundEffects/Icon")));
  Restart();
  EXPECT_EQ(Audio::SoundVolume(), 0);
}

TEST_F(SettingTest, EachSwitchIsSavedAtOnce) {
  for (const auto& [name, setting] :
       {std::pair("Toggle_Vibration", &PlayerSettings::isVibrationOn),
        {"togShowTweener", &PlayerSettings::showTweezer},
        {"togShowGrayHintInNormalDifficulty", &PlayerSettings::showGrayHintInNormalDifficulty}}) {
    OpenSettings();
    Tap(name);
    Restart();
    // One tap must leave the opposite of a default-constructed setting, so this holds whichever
    // way a switch starts, provided that the save began with the defaults.
    EXPECT_NE(Save().playerSettings.*setting, PlayerSettings().*setting) << name;
  }
}

TEST_F(SettingTest, ANewDifficultyClosesBothPanelsAndDecidesTheGreyHintRow) {
  OpenSettings({.FromUIType = Screens::GameMainMode2.name});
  EXPECT_FALSE(TryFind("SelectDifficulty") || TryFind("ShowHintToggle"));
  Tap("Button_Close");

  OpenSettings();
  Tap("btnSelectDifficulty");
  ScreenshotEveryShape("difficulty");
  Tap("btnNormal");
  // Choosing Normal here leaves the settings and the picker open; the choice of Hard below closes
  // both.
  EXPECT_EQ(Panels::AllOpen().size(), 2u);
  Tap("btnHard");
  EXPECT_TRUE(Panels::AllOpen().empty());

  Restart();
  OpenSettings();
  EXPECT_EQ(TextOf("txtCurrDifficulty"), "挑战难度");
  EXPECT_FALSE(TryFind("ShowHintToggle"));
}

/// The file that a file:// address names.
std::filesystem::path PathOfFileUrl(std::string_view url) {
  std::string path;
  for (size_t i = std::string_view("file://").size(); i < url.size(); ++i) {
    // Each escape becomes one byte, so a character of several UTF-8 bytes is put together from
    // several escapes. A % must be followed by two hexadecimal digits.
    path += url[i] != '%' ? url[i] : static_cast<char>(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
    // Skips the two digits; the loop's own step passes the % sign.
    if (url[i] == '%') i += 2;
  }
  return path;
}

TEST_F(SettingTest, AWebButtonOpensItsPageOrSaysThatItHasNone) {
  const OpenerPath path(true);
  std::vector<std::string> opened;
  Browser::Opened().Register(Lifetime::WholeRun(), [&](const std::string& url) { opened.push_back(url); });
  OpenSettings();
  for (const auto& [button, title] : {std::pair("btnPrivacyPolicy", "隐私政策"),
                                      {"btnUserAgreement", "用户协议"},
                                      {"btnPersonalInfoCollectedList", "个人信息收集清单"},
                                      {"btnThirdPartyInfoSharingList", "第三方信息共享清单"}}) {
    Tap(button);
    ASSERT_FALSE(opened.empty()) << button;
    // Emptying the list on each pass makes the check above judge this button's tap and not an
    // earlier one.
    const std::string url = std::exchange(opened, {}).back();
    ASSERT_THAT(url, testing::StartsWith("file:///"));
    ASSERT_TRUE(Files::Exists(PathOfFileUrl(url))) << url;
    EXPECT_THAT(Files::Read(PathOfFileUrl(url)), HasSubstr(fmt::format("<title>{}</title>", title)));
  }
  EXPECT_EQ(TryFind("txtToastContent"), nullptr);
  Tap("btnSurvey");
  EXPECT_EQ(TakeToast(), "网页地址尚未设置");

  // With a site address set, the button that opened a local file above must open a page under that
  // site. The list was last emptied in the loop, so it must now hold just these two addresses.
  BuildSettings::Current().site_url = "https://example.org/";
  BuildSettings::Current().survey_url = "https://example.org/survey";
  Tap("btnThirdPartyInfoSharingList");
  Tap("btnSurvey");
  EXPECT_THAT(opened, testing::ElementsAre("https://example.org/Corvale/third-party", "https://example.org/survey"));
}

TEST_F(SettingTest, EventsCarryAnIdThatTheSaveKeepsAndThePrivacyPageSaysSo) {
  std::vector<std::string> ids;
  for (int start = 0; start < 2; ++start) {
    SignIn();
    EventTrackManager::Init();
    EventTrackManager::Captured().Register(Lifetime::WholeRun(), [&](const std::string&, const JsonObject& values) {
      for (const JsonMember& value : values) {
        if (value.key == "user_id") ids.push_back(value.value.ToString());
      }
    });
    Application::PauseChanged().Raise(false);  // the game comes back to the front
  }
  // One id per pass: a listener that outlived the first pass would add a third.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_THAT(ids[0], HasSubstr(Save().userId));

  const OpenerPath path(true);
  std::string opened;
  Browser::Opened().Register(Lifetime::WholeRun(), [&](const std::string& url) { opened = url; });
  OpenSettings();
  Tap("btnPrivacyPolicy");
  const std::string page = Files::Read(PathOfFileUrl(opened));
  EXPECT_THAT(page, HasSubstr("会一直保存在存档中"));
  // The page must not claim that the anonymous number is made afresh at each start and never
  // saved, since the ids above are equal.
  EXPECT_THAT(page, Not(HasSubstr("匿名编号在每次启动时随机生成，不会保存下来")));
}

TEST_F(SettingTest, APageThatNothingCanOpenIsToldAndItsAddressLogged) {
  const OpenerPath path(false);
  std::vector<std::string> opened;
  Browser::Opened().Register(Lifetime::WholeRun(), [&](const std::string& url) { opened.push_back(url); });
  const LogCapture log;
  BuildSettings::Current().survey_url = "https://example.org/survey";
  OpenSettings();
  for (const auto& [button, address] : {std::pair("btnPrivacyPolicy", "privacy.html"),
                                        {"btnPersonalInfoCollectedList", "personal-info.html"},
                                        {"btnSurvey", "https://example.org/survey"}}) {
    Tap(button);
    EXPECT_EQ(TakeToast(), "无法打开网页") << button;
    // The toast names no address, so the log must. The lines pile up over the passes, but each
    // address differs, so an earlier line cannot satisfy a later check.
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr(address))) << button;
  }
  EXPECT_THAT(opened, testing::IsEmpty());
}

TEST_F(SettingTest, ABugReportSaysWhetherItArrived) {
  for (const auto& [host, toast] : {std::pair("", "上传成功"), {"http://127.0.0.1:1", "上传失败"}}) {
    buildSettings.analytics_host = host;  // with none, the local server takes it
    SignIn();
    EventTrackManager::Init();
    OpenSettings();
    Tap("btnReportBug");
    EXPECT_THAT(TakeToast(), testing::StartsWith(toast));
  }
}

TEST_F(SettingTest, TheUserIdIsCopiedWhenThereIsOne) {
  OpenSettings();
  Tap("btnCopyUserId");
  EXPECT_EQ(TakeToast(), "暂无 User Id");

  SignIn();
  OpenSettings();
  ScreenshotEveryShape("settings");
  Tap("btnCopyUserId");
  EXPECT_EQ(TakeToast(), "已复制");
  // What is copied is the key of the current account, which exists only after the sign-in above.
  EXPECT_EQ(Clipboard::Text(), PlayerDataManager::CurrentAccountKey());
}

}  // namespace
