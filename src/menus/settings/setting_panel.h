#pragma once

#include "engine/canvas/text.h"
#include "engine/scene/part.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "foundation/player_game_data.h"
#include "ui/screens.h"

namespace QuilloryUI {

/// The settings pop-up of the menus and the levels. Every change takes effect at once.
///
/// The home screen can open it while no save is loaded. It then leaves out the rows that need one.
class SettingPanel : public PanelOf<SettingPanelData> {
 private:
  void OnInit() override;
  void InitDifficulty();
  void InitPreferences();
  void InitUserIdAsync();
  void InitLinks();
  void BindVolume(Slider& slider, float PlayerSettings::* setting, void (*apply)(float));
  void BindSwitch(Toggle& toggle, bool PlayerSettings::* setting);
  void UpdateCommingSoonView(const std::string& toggleName);

  Part<Button> Image_SettingMask{this, "Image_SettingMask"};
  Part<Button> Button_Close{this, "Button_Close"};
  Part<Node> Preferences{this, "Preferences"};
  Part<Node> SelectDifficulty{this, "SelectDifficulty"};
  Part<Text> txtCurrDifficulty{this, "txtCurrDifficulty"};
  Part<Button> btnSelectDifficulty{this, "btnSelectDifficulty"};
  Part<Slider> Slider_MusicVolume{this, "Slider_MusicVolume"};
  Part<Slider> Slider_SoundEffectVolume{this, "Slider_SoundEffectVolume"};
  Part<Toggle> Toggle_Vibration{this, "Toggle_Vibration"};
  Part<Toggle> togShowTweener{this, "togShowTweener"};
  Part<Node> ShowHintToggle{this, "ShowHintToggle"};
  Part<Toggle> togShowGrayHintInNormalDifficulty{this, "togShowGrayHintInNormalDifficulty"};
  Part<Text> txtUserId{this, "txtUserId"};
  Part<Button> btnCopyUserId{this, "btnCopyUserId"};
  Part<Node> ReportBug{this, "ReportBug"};
  Part<Button> btnReportBug{this, "btnReportBug"};
  Part<Button> btnSurvey{this, "btnSurvey"};
  Part<Button> btnLogout{this, "btnLogout"};
  Part<Text> txtVersion{this, "txtVersion"};
  Part<Node> qidaizhengshiban_Title{this, "qidaizhengshiban_Title"};
  Part<Node> InformationScrollView{this, "InformationScrollView"};
};

}  // namespace QuilloryUI
