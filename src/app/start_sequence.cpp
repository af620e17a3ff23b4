/*
 * Takes a new engine to its first screen. StartGame either opens a developer's scene and stops
 * there, or lays the foundation, starts the accounts, waits for analytics and opens the log-in
 * screen. The listeners registered on the way last for the whole run and turn later events, such
 * as a save notice or a sign-out, into toasts, tracking calls or a return to log-in.
 */
#include "app/start_sequence.h"

#include "account/login_manager.h"
#include "app/account_services.h"
#include "app/registry.h"
#include "devtools/validator/resource_validator.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "foundation/event_track_manager.h"
#include "foundation/original_size_db.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "guides/guide_manager.h"
#include "menus/home/log_in_panel.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/screens.h"
#include "ui/touch/multi_touch_handler.h"

using namespace QuilloryUI;

namespace {

constexpr int kFramesPerSecond = 60;

void StartTouchInput() {
  // Beside the panels, not above them: as a raycast filter it would hide everything from a lone finger.
  auto& multiTouchHandler = Scene::Root().CreateChild("EventSystem").AddComponent<MultiTouchHandler>();
  multiTouchHandler.Init();
  Input::SetMultiTouchEnabled(true);
}

void ConnectAnalytics() {
  // The guide reports two numbers; only the second, the step, goes to analytics.
  GuideManager::Register(Lifetime::WholeRun(), GuideManager::UnpackModeGuide,
                         [](int, int step) { EventTrackManager::AddUnpackGuideTrack(step); });
}

/// The game plays on while its save cannot be written; the player should know not to quit meanwhile.
void ConnectSaveNotices() {
  PlayerDataManager::SaveNotices().Register(Lifetime::WholeRun(), [](PlayerDataManager::SaveNotice notice) {
    using enum PlayerDataManager::SaveNotice;
    switch (notice) {
      case OriginalKept:
        return GameToastPanel::ShowToast("存档有部分内容没能读出，\n原来的文件已另存一份");
      case NewerKept:
        return GameToastPanel::ShowToast("存档来自更新版本的游戏，原文件已另存一份");
      case Failing:
        return GameToastPanel::ShowToast("进度暂时无法保存，请检查存储空间\n恢复之前请不要退出游戏");
      case Recovered:
        return GameToastPanel::ShowToast("进度已经保存好了");
    }
  });
}

void HandleAutoReturnToLogin() {
  // Closing comes first, as the other way round the log-in screen would be closed with the rest.
  Panels::CloseAll();
  Panels::Open(Screens::LogIn, UILayer::Common);
}

Task<> LogFirstFrame() {
  co_await EndOfFrame();
  Log::Info("[Start] The home screen is drawn");
}

void OpenDeveloperScene(const std::string& scene) {
  if (scene == "validator") {
    // On the bare engine: it has to open when the content is too damaged for the game to start.
    Application::SetTargetFrameRate(kFramesPerSecond);
    Scene::Root().CreateChild("ResourceValidator").AddComponent<ResourceValidator>();
  } else {
    // The launch options admit only "input-test" besides "validator", so that is the name that
    // arrives here. The layout needs the registered tags, hence the foundation first.
    StartFoundation();
    Layouts::Load("devtools", "InputTest", Scene::Root());
  }
}

}  // namespace

void StartFoundation() {
  RegisterGameComponents();
  Application::SetTargetFrameRate(kFramesPerSecond);
  StartTouchInput();
  Quillory::InitErrorLog();
  Haptics::Init();
  OriginalSizeDB::Init();
  Quillory::datatableManager().emplace().Init();
  ConnectAnalytics();
  ConnectSaveNotices();
}

// Taken by value, so the coroutine owns its copy however long the start is suspended.
Task<> StartGame(LaunchOptions options) {
  if (!options.scene.empty()) co_return OpenDeveloperScene(options.scene);
  StartFoundation();
  Input::SetDevKeysEnabled(options.devKeys);
  // Set before the log-in screen opens, so that its enter button leads to the chosen mode from the
  // start.
  LogInPanel::EnterButtonMode() = options.mode;
  StartAccountServices(options.account);
  LoginManager::ThirdPartyLoginState().Register(Lifetime::WholeRun(), [](ELoginState state) {
    if (state == ELoginState::LoggedOut) HandleAutoReturnToLogin();
  });
  co_await EventTrackManager::Init();
  Panels::Open(Screens::LogIn, UILayer::Common);
  // Not awaited, so StartGame finishes without waiting for the frame to end.
  LogFirstFrame();
}
