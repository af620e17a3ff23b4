/*
 * Fills the settings pop-up and ties its controls to the player's settings. The user id, the links
 * and the version are set up in any case, while the rows that read the save are bound only when
 * one is loaded. Volumes and switches first take the stored value without notifying, then write
 * each change back through Settings(). The difficulty row follows its observable, so a choice made
 * in the other panel shows here too.
 */
#include "menus/settings/setting_panel.h"

#include "account/account_cache_store.h"
#include "account/login_manager.h"
#include "engine/audio/audio.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "menus/web_pages.h"
#include "ui/dialogs/game_toast_panel.h"

namespace QuilloryUI {
namespace {

/// Never kept, since loading a save replaces them.
PlayerSettings& Settings() { return PlayerDataManager::playerGameData().playerSettings; }

/// Belongs to the run, so the player hears the outcome even after closing the panel.
Task<> SendBugReport(Handle<Button> button) {
  // Disabled until the report ends, so that a second press cannot start another.
  button->SetInteractable(false);
  const bool delivered = co_await EventTrackManager::ReportBug();
  GameToastPanel::ShowToast(delivered ? "上传成功" : "上传失败，请检查网络后重试");
  // The panel may have closed during the wait and taken the button with it, hence the test.
  if (button) button->SetInteractable(true);
}

}  // namespace

void SettingPanel::OnInit() {
  Button_Close->onClick.Register(this, [this] { CloseSelf(); });
  Image_SettingMask->onClick.Register(this, [this] { CloseSelf(); });
  InitUserIdAsync();
  InitLinks();
  txtVersion->SetText(Application::Version());
  // Called by hand because the update event is registered only with a save, and the two nodes must
  // be hidden without one too.
  UpdateCommingSoonView(FeatureToggleData::kShouldShowUpcoming);

  const bool hasSave = PlayerDataManager::IsLoaded();
  Preferences->SetActive(hasSave);
  ReportBug->SetActive(hasSave);
  // Everything below reads the loaded save, so nothing of it may move above this return.
  if (!hasSave) return;
  InitDifficulty();
  InitPreferences();
  btnReportBug->onClick.Register(this, [this] { SendBugReport(btnReportBug.Get()); });
  PlayerDataManager::playerGameData().featureToggleData.RegisterOnCacheUpdateEvent(
      this, [this](const std::string& toggleName) { UpdateCommingSoonView(toggleName); });
}

void SettingPanel::InitDifficulty() {
  // Must come before the registration below, whose first call reads whether this row is active.
  SelectDifficulty->SetActive(data.FromUIType != Screens::GameMainMode2.name);
  PlayerDataManager::playerGameData().selectedDifficultyV2.RegisterWithInitValue(this, [this](Difficulty difficulty) {
    // The hint switch needs both conditions: even on Normal it stays hidden when the difficulty
    // row is, as when opened from GameMainMode2.
    ShowHintToggle->SetActive(SelectDifficulty->IsActiveSelf() && difficulty == Difficulty::Normal);
    txtCurrDifficulty->SetText(Utility::DifficultyEnum2DifficultyName(difficulty));
  });
  btnSelectDifficulty->onClick.Register(
      this, [] { Panels::Open(Screens::SelectDifficulty, UILayer::PopUp, {.fromUIType = Screens::Setting.name}); });
}

void SettingPanel::InitPreferences() {
  BindVolume(*Slider_MusicVolume, &PlayerSettings::musicVolume, Audio::SetMusicVolume);
  BindVolume(*Slider_SoundEffectVolume, &PlayerSettings::soundEffectVolume, Audio::SetSoundVolume);
  BindSwitch(*Toggle_Vibration, &PlayerSettings::isVibrationOn);
  BindSwitch(*togShowGrayHintInNormalDifficulty, &PlayerSettings::showGrayHintInNormalDifficulty);
  BindSwitch(*togShowTweener, &PlayerSettings::showTweezer);
}

// The callbacks keep a pointer to member rather than a reference to the field, so each call looks
// it up afresh in the current settings.
void SettingPanel::BindVolume(Slider& slider, float PlayerSettings::* setting, void (*apply)(float)) {
  slider.SetValueWithoutNotify(Settings().*setting);
  // Setting the slider raised no event, so the volume is applied here, as the slider holds it.
  apply(slider.Value());
  // The assignment stores the volume and yields it, so the same value reaches the settings and the
  // audio.
  slider.onValueChanged.Register(this, [setting, apply](float volume) { apply(Settings().*setting = volume); });
  slider.onRelease.Register(this, PlayerDataManager::Save);  // and not in every frame of a drag
}

void SettingPanel::BindSwitch(Toggle& toggle, bool PlayerSettings::* setting) {
  toggle.SetIsOnWithoutNotify(Settings().*setting);
  toggle.onValueChanged.Register(this, [setting](bool on) {
    Settings().*setting = on;
    PlayerDataManager::Save();
  });
}

void SettingPanel::InitUserIdAsync() {
  txtUserId->SetText(AccountCacheStore::Data().UserId);
  // The label itself is the source of the id, and an empty one leaves the clipboard as it was.
  btnCopyUserId->onClick.Register(this, [this] {
    const std::string& userId = txtUserId->GetText();
    if (!userId.empty()) Clipboard::SetText(userId);
    GameToastPanel::ShowToast(userId.empty() ? "暂无 User Id" : "已复制");
  });
}

void SettingPanel::InitLinks() {
  constexpr std::pair<const char*, const char*> kLegalPages[] = {{"btnPrivacyPolicy", "privacy"},
                                                                 {"btnUserAgreement", "terms"},
                                                                 {"btnPersonalInfoCollectedList", "personal-info"},
                                                                 {"btnThirdPartyInfoSharingList", "third-party"}};
  // The table ends with this method, but each lambda copies a pointer to a string literal, which
  // lives on.
  for (const auto& [button, page] : kLegalPages) {
    FindPart<Button>(GetNode(), button).onClick.Register(this, [page] { WebPages::OpenLegalPage(page); });
  }
  btnSurvey->onClick.Register(this, WebPages::OpenSurvey);
  btnLogout->onClick.Register(this, LoginManager::LogOut);
}

void SettingPanel::UpdateCommingSoonView(const std::string& toggleName) {
  if (toggleName != FeatureToggleData::kShouldShowUpcoming) return;
  // No release is announced at present, whatever the toggle says.
  qidaizhengshiban_Title->SetActive(false);
  InformationScrollView->SetActive(false);
}

}  // namespace QuilloryUI
