#pragma once

#include "engine/widgets/button.h"
#include "ui/loading_transition.h"
#include "ui/screens.h"

namespace QuilloryUI {

/// The home screen. It signs the player in, loads their save, and leads to the levels, the decorate mode and the cloud
/// save. A player who has not finished the tutorial goes straight into the guide level.
///
/// Attributes: `unlockedDecotateSprite` and `lockedDecotateSprite`, the faces of the decorate button.
class LogInPanel : public HomeScreen {
 public:
  /// Where the enter button leads in this run.
  static GameMode& EnterButtonMode();
  /// False while no save is loaded.
  static bool IsCustomModeUnlocked();

  void UpdateView() override;
  void Configure(const Attributes& attributes) override;

 private:
  void OnInit() override;
  Task<> LogInSilently();
  Task<> LogInAsync(ELoginType type);
  void LoadSave();

  /// Runs `enter` once the player may play, or starts the guide level in its place.
  void Admit(Action enter);
  Task<> CheckAndEnter(Action enter);
  void EnterGameWithModeAsync(GameMode mode);
  void EnterGuide();
  void OnClickDecorate();
  void OnClickConfirmUnlockDecorate();
  Task<> OnClickCloudSaveFile();

  Task<> entering_;
  Sprite unlockedDecotateSprite;
  Sprite lockedDecotateSprite;

  Part<LoadingTransition> Loading{this, "Loading"};
  Part<Node> LogInArea{this, "LogInArea"};
  Part<Node> LoginLayout{this, "LoginLayout"};
  Part<Button> btnLogIn{this, "btnLogIn"};
  Part<Button> btnIOSLogin{this, "btnIOSLogin"};
  Part<Button> btnLogout{this, "btnLogout"};
  Part<Button> btnCloudSaveFile{this, "btnCloudSaveFile"};
  Part<Button> btnEnterGame{this, "btnEnterGame"};
  Part<Button> btnUnpack{this, "btnUnpack"};
  Part<Button> btnDecorate{this, "btnDecorate"};
  Part<Button> btnSetting{this, "btnSetting"};
  Part<Button> btnSurvey{this, "btnSurvey"};
  Part<Button> btnQuennet{this, "btnQuennet"};
  Part<Node> DecorateUnlockArea{this, "DecorateUnlockArea"};
  Part<Button> btnconfirmUnlockDecorate{this, "btnconfirmUnlockDecorate"};
};

}  // namespace QuilloryUI
