#include "account/cloud_save_file_panel.h"

#include <fmt/chrono.h>

#include "account/cloud_sync.h"
#include "account/network_manager.h"
#include "account/server_dates.h"
#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/screens.h"

namespace QuilloryUI {
namespace {

/// Blocks the input for as long as it lives, however the task that holds it ends.
class InputBlock {
 public:
  ~InputBlock() {
    if (_mask) _mask->CloseSelf();
  }

 private:
  Handle<Panel> _mask = &Panels::Open<BehaviourMaskPanel>(UILayer::InputMask);
};

std::string InfoText(std::string_view timeLabel, std::optional<Time::Date> time, const std::string& levelName,
                     int clearedLevels) {
  return fmt::format("{}{}\n最近游玩：{}\n已通关卡：{} 个", timeLabel,
                     time ? fmt::format("{:%Y/%m/%d %H:%M}", fmt::localtime(*time)) : "-",
                     levelName.empty() ? "-" : levelName, clearedLevels);
}

/// What a failure's code says to the player. The code alone, unless no retry can help.
std::string Reason(const std::string& code) {
  if (code == ApiError::kUnreadableFile) return "本机服务器的云存档文件无法读取，文件已原样保留";
  return code.empty() ? "unknown" : code;
}

std::string FailureLine(const std::string& code) { return "存档同步失败：" + Reason(code); }

}  // namespace

void CloudSaveFilePanel::OnInit() {
  btnClose->onClick.Register(this, [this] { CloseSelf(); });
  btnLocal2Server->onClick.Register(this, [this] { Ask(SyncDirection::Local2Server); });
  btnServer2Local->onClick.Register(this, [this] { Ask(SyncDirection::Server2Local); });
  btnCancel->onClick.Register(this, [this] { SwitchTo(AreaMode::Sync); });
  btnConfirm->onClick.Register(this, [this] { Confirm(); });
}

void CloudSaveFilePanel::OnOpen() {
  SwitchTo(AreaMode::Sync);
  txtSyncResult->SetText("");
  RefreshLocalInfo();
  _cloudRefresh.Cancel();
  _cloudRefresh = RefreshCloudInfo();
}

void CloudSaveFilePanel::SwitchTo(AreaMode mode) {
  const bool isAsking = mode == AreaMode::DoubleCheck;
  SyncArea->SetActive(mode == AreaMode::Sync);
  DoubleCheckArea->SetActive(isAsking);
  InProgressArea->SetActive(mode == AreaMode::InProgress);
  imgLocal2Server->SetActive(isAsking && _pendingDirection == SyncDirection::Local2Server);
  imgServer2Local->SetActive(isAsking && _pendingDirection == SyncDirection::Server2Local);
}

void CloudSaveFilePanel::RefreshLocalInfo() {
  try {
    const SaveMetadata save = CloudSync::DescribeLocalSave();
    txtLocalInfo->SetText(
        InfoText("存档时间：", CloudSync::LocalSaveTime(), save.latest_chapter, save.cleared_level_count));
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] RefreshLocalInfo failed: {}", Exceptions::Describe(error));
    txtLocalInfo->SetText("本地信息读取失败");
  }
}

Task<> CloudSaveFilePanel::RefreshCloudInfo() {
  txtCloudInfo->SetText("加载中...");
  btnServer2Local->SetInteractable(false);
  _cloudLatest.reset();
  const ApiResult<SaveRecord> latest = co_await NetworkManager::GetLatestSaveAsync();
  if (!latest.Ok) {
    txtCloudInfo->SetText("读取失败：" + Reason(latest.ErrorCode));
    co_return;
  }
  _cloudLatest = latest.Data;
  RenderCloudInfo();
  btnServer2Local->SetInteractable(CanDownload());
}

void CloudSaveFilePanel::RenderCloudInfo() {
  if (!_cloudLatest) return txtCloudInfo->SetText("未上传...");
  txtCloudInfo->SetText(InfoText("上传时间：", ServerDates::Parse(_cloudLatest->uploaded_at),
                                 _cloudLatest->latest_chapter, _cloudLatest->cleared_level_count));
}

bool CloudSaveFilePanel::CanDownload() const { return _cloudLatest && !_cloudLatest->download_url.empty(); }

void CloudSaveFilePanel::Ask(SyncDirection direction) {
  _pendingDirection = direction;
  txtDoubleCheck->SetText(direction == SyncDirection::Local2Server ? "确定要用本地存档覆盖云端存档吗？"
                                                                   : "确定要用云存档覆盖本地存档吗？");
  SwitchTo(AreaMode::DoubleCheck);
}

void CloudSaveFilePanel::Confirm() {
  if (_pendingDirection == SyncDirection::Server2Local) {
    const bool isTooNew =
        _cloudLatest && _cloudLatest->schema_version > PlayerDataManager::VersionToInt(Application::Version());
    if (isTooNew || !CanDownload()) {
      SwitchTo(AreaMode::Sync);
      GameToastPanel::ShowToast(isTooNew ? "该云存档来自更新版本的游戏，\n请更新游戏后再下载" : "云端暂无可下载的存档");
      return;
    }
  }
  Transfer();
}

Task<> CloudSaveFilePanel::Transfer() {
  const bool isUpload = _pendingDirection == SyncDirection::Local2Server;
  SwitchTo(AreaMode::InProgress);
  txtProgress->SetText(isUpload ? "正在上传...请稍后..." : "正在同步...请稍后...");
  const InputBlock block;
  try {
    const std::string resultLine = co_await (isUpload ? Upload() : Download());
    txtSyncResult->SetText(resultLine);
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] {} failed: {}", isUpload ? "upload" : "download", Exceptions::Describe(error));
    txtSyncResult->SetText(FailureLine("client_exception"));
  }
  SwitchTo(AreaMode::Sync);
}

Task<std::string> CloudSaveFilePanel::Upload() {
  const ApiResult<SaveRecord> stored = co_await CloudSync::Upload();
  if (!stored.Ok) co_return FailureLine(stored.ErrorCode);
  _cloudRefresh.Cancel();  // a late answer would show the save that this one has replaced
  _cloudLatest = stored.Data;
  RenderCloudInfo();
  btnServer2Local->SetInteractable(false);
  co_return "<color=#B77FC9>已成功将本地存档上传到云端！</color>";
}

Task<std::string> CloudSaveFilePanel::Download() {
  if (const auto failure = co_await CloudSync::Download(this, *_cloudLatest)) co_return FailureLine(failure->code);
  if (HomeScreen* home = Panels::Get(Screens::LogIn)) home->UpdateView();
  RefreshLocalInfo();
  co_return "<color=#B77FC9>已成功将云端存档下载到本地！</color>";
}

}  // namespace QuilloryUI
