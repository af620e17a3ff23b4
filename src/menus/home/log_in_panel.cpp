/*
 * Runs the home screen, from signing in to leaving for a game mode. A login, silent or by button,
 * loads the account's save and then refreshes the view, which decides what is shown from the login
 * state and the save. The mode buttons go through Admit, which checks the login, the save and
 * compliance in that order and sends a player who has not completed the guide to the guide level
 * instead. Server waits are covered by a mask that is closed before the result is handled.
 */
#include "menus/home/log_in_panel.h"

#include "account/account_cache_store.h"
#include "account/cloud_save_file_panel.h"
#include "account/compliance_manager.h"
#include "account/login_manager.h"
#include "account/network_manager.h"
#include "config/catalogue.h"
#include "decorate/menus/select_decorate_mode_save_file_panel.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/scene/attributes.h"
#include "foundation/event_track_manager.h"
#include "foundation/global_configuration.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "menus/entrance_music.h"
#include "menus/popups/information_panels.h"
#include "menus/web_pages.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/dialogs/common_tip_panel.h"
#include "ui/dialogs/game_toast_panel.h"

namespace QuilloryUI {
namespace {

using PlayerDataManager::playerGameData;

constexpr const char* kLoginCancelledToast = "已取消登录";
constexpr const char* kCloudSaveCancelledToast = "已取消连接云存档";
constexpr const char* kLoginExpiredToast = "登录已经过期了，\n点一下「TapTap 登录」就能重新登录";
constexpr const char* kUnreadableSaveTip = "本机的存档无法读取，\n文件已原样保留。\n可以在【云存档】中下载备份。";
constexpr const char* kDecorateLockedTip =
    "<color=#8B7AC9>【自由拼贴】</color>玩法可以使用拼贴关卡中解锁的贴纸，自由组合、随心创作，完成造景拼贴。\n"
    "将在完成拼贴关卡<color=#D27FAF>《云边花园》</color>章节后<color=#8B7AC9>解锁</color>。";

/// What the player is told of a login that let them not in, or nothing when they backed out themselves.
std::string LoginFailureToast() {
  using enum LoginManager::LoginFailure;
  const std::string code = LoginManager::LastLoginErrorCode();
  // The code goes on a line of its own: "500" adds "(code: 500)", and an empty code adds nothing,
  // not even the line break.
  const std::string withCode = code.empty() ? "" : fmt::format("\n(code: {})", code);
  switch (LoginManager::LastLoginFailure()) {
    case None:
    case Cancelled:
      return "";
    case SignIn:
      return "TapTap 登录没有成功，\n请再试一次";
    case SignInFile:
      return "本机的登录文件无法读取，\n文件已原样保留，修好之后才能登录";
    case Storage:
      return "无法写入本机的数据文件夹，\n请检查存储空间后再试一次";
    case Connection:
      return "与服务器的连接出了问题，\n请检查网络后再试一次" + withCode;
    case Server:
      return "服务器出了问题，\n请稍后再试一次" + withCode;
    case ServerFile:
      return "本机服务器的账号文件无法读取，\n文件已原样保留，修好之后才能登录";
    case Answer:
      return "服务器的应答有误，\n请稍后再试一次" + withCode;
    case Refused:
      return "服务器拒绝了登录，\n请稍后再试一次" + withCode;
  }
  // Reached only by a value that matches none of the cases, since they all return.
  return "";
}

// Held in the run's state and not in the panel, so the choice outlasts a home screen that closes.
struct HomeOptions {
  GameMode enterButtonMode = GameMode::Level;
};

void ShowTip(std::string content) {
  Panels::Open<CommonTipPanel>(UILayer::PopUp, {.contentStr = std::move(content), .getItCallback = [] {}});
}

}  // namespace

GameMode& LogInPanel::EnterButtonMode() { return RunState<HomeOptions>().enterButtonMode; }

// The save is read only once it is loaded; before that the mode counts as locked.
bool LogInPanel::IsCustomModeUnlocked() {
  return PlayerDataManager::IsLoaded() &&
         playerGameData().CompletedChapter(GlobalConfiguration::UnlockCustomModeChapterId, GameMode::Level);
}

void LogInPanel::Configure(const Attributes& attributes) {
  attributes.Read("unlockedDecotateSprite", unlockedDecotateSprite);
  attributes.Read("lockedDecotateSprite", lockedDecotateSprite);
}

void LogInPanel::OnInit() {
  btnIOSLogin->GetNode().SetActive(false);
  btnLogIn->onClick.Register(this, [this] { LogInAsync(ELoginType::Taptap); });
  btnIOSLogin->onClick.Register(this, [this] { LogInAsync(ELoginType::Apple); });
  btnLogout->onClick.Register(this, LoginManager::LogOut);
  btnCloudSaveFile->onClick.Register(this, [this] { OnClickCloudSaveFile(); });
  btnEnterGame->onClick.Register(this, [this] { EnterGameWithModeAsync(EnterButtonMode()); });
  btnUnpack->onClick.Register(this, [this] { EnterGameWithModeAsync(GameMode::Unpack); });
  btnDecorate->onClick.Register(this, [this] { OnClickDecorate(); });
  btnSetting->onClick.Register(this, [] { Panels::Open(Screens::Setting, UILayer::PopUp); });
  btnSurvey->onClick.Register(this, WebPages::OpenSurvey);
  btnQuennet->onClick.Register(this, [] { Panels::Open<QuennetPanel>(UILayer::PopUp); });
  btnconfirmUnlockDecorate->onClick.Register(this, [this] { OnClickConfirmUnlockDecorate(); });
  KeepEntranceMusicPlaying();
  // Not awaited, so OnInit does not wait for the login. The view is set by the UpdateView inside
  // it.
  LogInSilently();
}

void LogInPanel::UpdateView() {
  // The two states can differ. A player who is signed in but has no server login sees the login
  // button together with settings, survey and logout, but no button to enter the game or to reach
  // the cloud save.
  const bool isSignedIn = LoginManager::IsSignedIn();
  // Without a server login nothing leads on but the login button: one tap there brings the same account back.
  const bool hasServerLogin = LoginManager::HasServerLogin();
  LoginLayout->SetActive(!hasServerLogin);
  for (Button* button : {btnEnterGame.Get(), btnCloudSaveFile.Get()}) button->GetNode().SetActive(hasServerLogin);
  for (Button* button : {btnSetting.Get(), btnSurvey.Get(), btnLogout.Get()}) button->GetNode().SetActive(isSignedIn);
  btnUnpack->GetNode().SetActive(false);

  // The order matters: the save is read only after the check that it is loaded.
  const bool offersDecorate = hasServerLogin && PlayerDataManager::IsLoaded() && playerGameData().completeGuide;
  const bool isUnlocked = IsCustomModeUnlocked();
  btnDecorate->GetNode().SetActive(offersDecorate);
  FindPart<Image>(btnDecorate->GetNode()).SetSprite(isUnlocked ? unlockedDecotateSprite : lockedDecotateSprite);
  // offersDecorate already implies a loaded save, so the flag at the end can be read. The area
  // stays until the player confirms it, which sets that flag.
  DecorateUnlockArea->SetActive(offersDecorate && isUnlocked && !playerGameData().hadShownDecorateUnlockArea);
}

// Signing in

Task<> LogInPanel::LogInSilently() {
  // When a server login is already held, nothing is awaited and isRestored is false, so this
  // neither loads the save nor asks for a session; it just refreshes the view.
  const bool isRestored = !LoginManager::HasServerLogin() && co_await LoginManager::TryLoginSlient();
  if (isRestored) LoadSave();
  UpdateView();
  // This screen has just taken the place of the one that the player was on, or the stored login had run out.
  if (LoginManager::TakeExpiredLogin()) GameToastPanel::ShowToast(kLoginExpiredToast);
  // Last, because a session that is about to expire logs the player out at once, which closes this panel.
  if (isRestored) NetworkManager::GetSessionAsync();
}

Task<> LogInPanel::LogInAsync(ELoginType type) {
  // The returned check serves twice: the login polls or receives it while waiting, and the code
  // below asks it whether the player backed out.
  const auto isCancelled = BehaviourMaskPanel::OpenOverServerWait(UILayer::Common);
  const bool loggedIn = co_await LoginManager::Login(type, isCancelled);
  Panels::Close<BehaviourMaskPanel>();
  if (loggedIn) {
    // Has to come before UpdateView, which reads the save to decide on the decorate button.
    LoadSave();
    UpdateView();
  } else {
    // Worked out before the logout, so that it describes the attempt that has just failed. A
    // cancelled wait takes precedence over whatever failure was recorded.
    const std::string toast = isCancelled() ? kLoginCancelledToast : LoginFailureToast();
    LoginManager::LogOut();  // so that no half of a login remains
    // After the logout, which may put a fresh home screen in place of this one and close every panel.
    if (!toast.empty()) GameToastPanel::ShowToast(toast);
  }
}

void LogInPanel::LoadSave() {
  // A save that cannot be read does not undo the login: the error is logged, the player is told,
  // and the cloud save button still appears, since it depends on the server login alone.
  try {
    PlayerDataManager::Load(AccountCacheStore::Data().UserId);
  } catch (const std::exception& error) {
    Log::Error("[LogInPanel] The save cannot be loaded: {}", error.what());
    ShowTip(kUnreadableSaveTip);
  }
}

// Leaving for a mode

void LogInPanel::Admit(Action enter) {
  // Further taps do nothing while an earlier one is still waiting for the compliance check.
  if (!LoginManager::HasServerLogin() || entering_.IsRunning()) return;
  if (!PlayerDataManager::IsLoaded()) return ShowTip(kUnreadableSaveTip);
  // The task is kept so that the check above can tell whether it is still running.
  entering_ = CheckAndEnter(std::move(enter));
}

Task<> LogInPanel::CheckAndEnter(Action enter) {
  // Compliance is asked for only when it has not passed yet. If it fails, the player stays on this
  // screen and enter is never called.
  if (!ComplianceManager::IsPassed() && !co_await ComplianceManager::Compliance(LoginManager::ThirdPartyId()))
    co_return;
  // Before the guide is completed, the chosen mode is dropped and every entry leads to the guide
  // level.
  if (playerGameData().completeGuide) {
    enter();
  } else {
    EnterGuide();
  }
}

void LogInPanel::EnterGameWithModeAsync(GameMode mode) {
  Admit([this, mode] {
    Screens::OpenSelectGameModeFromLogin(mode);
    CloseSelf();
  });
}

// Sets up the guide level as if the player had picked it: level, first-entry data, page and
// chapter are all in place before the loading transition for the selected level is created.
void LogInPanel::EnterGuide() {
  constexpr int kLevelId = GlobalConfiguration::GuideLevelId;
  PlayerDataManager::selectedLevelId() = kLevelId;
  playerGameData().UpdateLevelDataOnFirstTimeEnter(kLevelId);
  EventTrackManager::AddEnterLevelTrack();

  // Whatever another account has selected in this run.
  const cfg::mode1::Chapter& chapter = Quillory::TbChapter().Get(Utility::LevelId2ChapterId(kLevelId));
  PlayerDataManager::SelectedDayDreamPageIndex().Set(
      Extensions::FindPageIndexOfLevel(chapter, kLevelId, Quillory::Tables()));
  PlayerDataManager::SelectedDayDreamChapterId().Set(chapter.ChapterId);

  // Hides the login controls while the transition plays. The panel itself stays until the
  // transition calls back, and closes then.
  LogInArea->SetActive(false);
  Loading->Play(LoadingTransition::OfSelectedLevel(), [this] { CloseSelf(); }, LoadingTransition::Intro::Skip);
}

void LogInPanel::OnClickDecorate() {
  // Tested before Admit, so a locked mode gives its explanation at once, without a compliance
  // check.
  if (IsCustomModeUnlocked()) {
    Admit([this] {
      Panels::Open<SelectDecorateModeSaveFilePanel>(UILayer::PopUp);
      CloseSelf();
    });
  } else {
    ShowTip(kDecorateLockedTip);
  }
}

void LogInPanel::OnClickConfirmUnlockDecorate() {
  DecorateUnlockArea->SetActive(false);
  // The exchange sets the flag and returns its old value, so the save is written only the first
  // time. Without a loaded save the area is hidden and nothing is recorded.
  if (PlayerDataManager::IsLoaded() && !std::exchange(playerGameData().hadShownDecorateUnlockArea, true))
    PlayerDataManager::Save();
}

Task<> LogInPanel::OnClickCloudSaveFile() {
  if (!LoginManager::HasServerLogin()) co_return;
  const auto isCancelled = BehaviourMaskPanel::OpenOverServerWait(UILayer::InputMask);
  const auto session = co_await NetworkManager::GetSessionAsync(isCancelled);
  Panels::Close<BehaviourMaskPanel>();
  if (!LoginManager::HasServerLogin()) co_return;  // a refresh that fails logs the player out

  // Success is tested first, so a session that arrived in spite of a cancel still opens the cloud
  // save panel.
  if (session.Ok) {
    Panels::Open<CloudSaveFilePanel>(UILayer::PopUp);
  } else if (isCancelled()) {
    GameToastPanel::ShowToast(kCloudSaveCancelledToast);
  } else {
    // A failure that carries no code is shown as "network".
    GameToastPanel::ShowToast(
        fmt::format("云存档登录失败 (code: {})", session.ErrorCode.empty() ? "network" : session.ErrorCode));
  }
}

}  // namespace QuilloryUI
