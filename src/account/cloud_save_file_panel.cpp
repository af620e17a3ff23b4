#include "account/cloud_save_file_panel.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "account/account_cache_store.h"
#include "account/api_transport.h"
#include "account/cloud_sync.h"
#include "account/network_manager.h"
#include "account/server_dates.h"
#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/screens.h"

namespace QuilloryUI {
namespace {

/// A transfer that ends this soon shows its spinner alone; one that takes longer shows how far it has come, and the
/// button that stops it.
constexpr double kQuietTransferSeconds = 2;

constexpr size_t kKilo = 1024;

/// "640 KB", or "2.3 MB".
std::string SizeText(size_t bytes) {
  if (bytes < kKilo * kKilo) return fmt::format("{} KB", (bytes + kKilo - 1) / kKilo);
  return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (kKilo * kKilo));
}

/// As much of `whole` as has come: rounded down, so that it reads as the whole only once it is.
std::string DoneText(size_t done, size_t whole) {
  if (done >= whole) return SizeText(whole);
  if (done < kKilo * kKilo) return fmt::format("{} KB", done / kKilo);
  const auto tenths = [](size_t bytes) { return static_cast<double>(bytes) * 10 / (kKilo * kKilo); };
  return fmt::format("{:.1f} MB", std::min(std::floor(tenths(done)), std::round(tenths(whole)) - 1) / 10);
}

/// The line under the bar, and how full the bar is when that is known.
struct ProgressLine {
  std::string text;
  std::optional<float> share;
};

float ShareOf(size_t done, size_t whole) {
  return static_cast<float>(std::min(done, whole)) / static_cast<float>(whole);
}

/// Before an upload's request is under way its folder is packed, and then the cloud is asked what it holds. A
/// download's pack is written once it has come, and until then the line tells the bytes that have come and, when
/// known, the whole that they are part of.
ProgressLine ProgressOf(bool isUpload, bool isChecking, const HttpProgress& request,
                        const CloudSavePack::FileCount& written) {
  if (isUpload && request.toSend == 0) return {.text = isChecking ? "正在确认云端存档..." : "正在打包存档..."};
  if (const size_t files = written.whole; !isUpload && files > 0) {
    const size_t done = written.done;
    return {fmt::format("正在写入存档 {} / {}", done, files), ShareOf(done, files)};
  }
  const size_t done = isUpload ? request.acknowledged : request.received;
  const size_t whole = isUpload ? request.toSend : request.announced;
  const std::string verb = isUpload ? "已上传" : "已下载";
  if (whole == 0) return {.text = fmt::format("{} {}", verb, SizeText(done))};
  return {fmt::format("{} {} / {}", verb, DoneText(done, whole), SizeText(whole)), ShareOf(done, whole)};
}

std::string InfoText(std::string_view timeLabel, std::optional<Time::Date> time, const std::string& levelName,
                     int clearedLevels) {
  return fmt::format("{}{}\n最近游玩：{}\n已通关卡：{} 个", timeLabel,
                     time ? fmt::format("{:%Y/%m/%d %H:%M}", fmt::localtime(*time)) : "-",
                     levelName.empty() ? "-" : levelName, clearedLevels);
}

/// What a failure's code says to the player after a line's label: the code alone, unless no retry can help, which
/// then says why on a line of its own.
std::string Reason(const std::string& code) {
  if (code == ApiError::kUnreadableFile) return "\n本机的云存档文件无法读取，\n已原样保留";
  return code.empty() ? "unknown" : code;
}

std::string FailureLine(const std::string& code) { return "存档同步失败：" + Reason(code); }

/// A line that tells, without praise or blame.
std::string Calm(std::string_view text) { return fmt::format("<color=#6B4F6E>{}</color>", text); }

std::string StoppedLine(bool isUpload) { return Calm(isUpload ? "已取消上传" : "已取消下载，本地存档保持不变"); }

bool IsCancelled(const std::string& code) { return code == NetworkManager::Cancelled().code; }

constexpr const char* kMayStillLand = "存档已全部发出，\n稍后仍可能出现在云端";

/// Of an upload that ended once all of it had been sent, which the server may therefore still store.
std::string MayStillLandLine(const std::string& code) {
  if (IsCancelled(code)) return Calm(fmt::format("已取消上传，但{}", kMayStillLand));
  return fmt::format("{}\n{}", FailureLine(code), kMayStillLand);
}

/// Of an upload that ended short, whose pack the cloud held already as the save that it was to replace.
std::string HeldAlreadyLine(const std::string& code) {
  constexpr const char* kHeldAlready = "云端本来就是这份存档";
  if (IsCancelled(code)) return Calm(fmt::format("已取消上传，\n{}", kHeldAlready));
  return fmt::format("{}\n{}", FailureLine(code), kHeldAlready);
}

const std::string kChangedLine = Calm("云端存档有了变化，\n请看过后再决定是否上传");
const std::string kDoneLine = "<color=#B77FC9>已成功将本地存档上传到云端！</color>";

/// A line as a toast shows it, which has no colours.
std::string Plain(std::string line) {
  for (const std::string_view tag : {"<color=#6B4F6E>", "<color=#B77FC9>", "</color>"}) {
    for (size_t at = line.find(tag); at != line.npos; at = line.find(tag)) line.erase(at, tag.size());
  }
  return line;
}

/// The uploads that earlier openings of the panel left, for its later ones, each of the account that sent it.
struct LeftUploads {
  /// The accounts of those still under way, one for each. Only one that the server's machine holds whole outlives its
  /// panel.
  std::multiset<std::string> underWay;
  /// The last that ended with no answer after all of it was sent, with the cloud save that it replaces: while the
  /// cloud still holds that one, the server may yet store it.
  struct Unlanded {
    std::string userId;
    std::optional<SaveRecord> replaced;
  };
  std::optional<Unlanded> unlanded;
};

std::string CurrentUser() { return AccountCacheStore::Data().UserId; }

/// Once the cloud holds another save than the one that an unlanded upload replaces, that upload has landed or can no
/// longer land, and is not named again.
void ForgetUnlandedUnless(const std::optional<SaveRecord>& latest) {
  std::optional<LeftUploads::Unlanded>& unlanded = RunState<LeftUploads>().unlanded;
  if (unlanded && unlanded->userId == CurrentUser() && !CloudSync::IsSameSave(latest, unlanded->replaced))
    unlanded.reset();
}

}  // namespace

void CloudSaveFilePanel::OnInit() {
  btnClose->onClick.Register(this, [this] { CloseSelf(); });
  btnLocal2Server->onClick.Register(this, [this] { Ask(SyncDirection::Local2Server); });
  btnServer2Local->onClick.Register(this, [this] { Ask(SyncDirection::Server2Local); });
  btnCancel->onClick.Register(this, [this] { SwitchTo(AreaMode::Sync); });
  btnConfirm->onClick.Register(this, [this] { Confirm(); });
  btnCancelTransfer->onClick.Register(this, [this] { StopTransfer(); });
  Input::KeyPressed().Register(this, [this](const std::string& key) {
    if (key == "Escape" || key == "AC Back") GoBack();
  });
}

void CloudSaveFilePanel::OnOpen() {
  SwitchTo(AreaMode::Sync);
  txtSyncResult->SetText("");
  ShowEarlierUploads();
  RefreshLocalInfo();
  _cloudRefresh.Cancel();
  _cloudRefresh = RefreshCloudInfo();
}

// Closing ends a transfer as the cancel button does, unless it is an upload that can no longer be taken back.
void CloudSaveFilePanel::OnClose() {
  if (_mode == AreaMode::InProgress && !_isLetGo) *_isStopped = true;
}

std::string CloudSaveFilePanel::EarlierUploadLine() {
  const LeftUploads& left = RunState<LeftUploads>();
  if (left.underWay.contains(CurrentUser())) return Calm("上一次上传的存档已送达云端，\n正在等待保存...");
  if (left.unlanded && left.unlanded->userId == CurrentUser())
    return Calm(fmt::format("上一次上传的{}", kMayStillLand));
  return "";
}

void CloudSaveFilePanel::ShowEarlierUploads() {
  if (_mode == AreaMode::InProgress || !(_showsEarlierUploads || txtSyncResult->GetText().empty())) return;
  const std::string line = EarlierUploadLine();
  txtSyncResult->SetText(line);
  _showsEarlierUploads = !line.empty();
}

void CloudSaveFilePanel::AfterEarlierUpload() {
  ShowEarlierUploads();
  if (_mode != AreaMode::Sync) return;
  _cloudRefresh.Cancel();
  _cloudRefresh = RefreshCloudInfo();
}

void CloudSaveFilePanel::SwitchTo(AreaMode mode) {
  _mode = mode;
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
  _isCloudRead = false;
  const ApiResult<SaveRecord> latest = co_await NetworkManager::GetLatestSaveAsync();
  if (!latest.Ok) {
    txtCloudInfo->SetText("读取失败：" + Reason(latest.ErrorCode));
    co_return;
  }
  ShowCloud(latest.Data);
  ForgetUnlandedUnless(latest.Data);
  ShowEarlierUploads();
}

void CloudSaveFilePanel::ShowCloud(std::optional<SaveRecord> latest) {
  _cloudLatest = std::move(latest);
  _isCloudRead = true;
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

// The direction buttons are hidden meanwhile, so nothing else can start.
Task<> CloudSaveFilePanel::Transfer() {
  const bool isUpload = _pendingDirection == SyncDirection::Local2Server;
  SwitchTo(AreaMode::InProgress);
  txtProgress->SetText(isUpload ? "正在上传...请稍后..." : "正在同步...请稍后...");
  btnCancelTransfer->GetNode().SetActive(true);
  _canStop = true;
  _isLetGo = false;
  txtSyncResult->SetText("");
  _showsEarlierUploads = false;
  _isStopped = std::make_shared<bool>(false);
  // Asked after the panel has gone too, by an upload that runs on.
  const Cancellation ct = [isStopped = _isStopped] { return *isStopped; };
  const TransferProgress progress = std::make_shared<HttpProgress>();
  const auto written = std::make_shared<CloudSavePack::FileCount>();
  const Task<> shown = ShowProgress(isUpload, progress, written);
  try {
    const std::string resultLine = co_await (isUpload ? Upload(ct, progress) : Download(ct, progress, written));
    txtSyncResult->SetText(resultLine);
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] {} failed: {}", isUpload ? "upload" : "download", Exceptions::Describe(error));
    txtSyncResult->SetText(FailureLine("client_exception"));
  }
  shown.Cancel();
  SwitchTo(AreaMode::Sync);
}

Task<> CloudSaveFilePanel::ShowProgress(bool isUpload, TransferProgress progress,
                                        std::shared_ptr<const CloudSavePack::FileCount> written) {
  TransferDetail->SetActive(false);
  const double detailFrom = Time::UnscaledElapsed() + kQuietTransferSeconds;
  while (true) {
    if (isUpload && _canStop && progress->IsAllAcknowledged()) AwaitTheCloud();
    if (Time::UnscaledElapsed() >= detailFrom) {
      TransferDetail->SetActive(true);
      const ProgressLine line = ProgressOf(isUpload, _isChecking, *progress, *written);
      txtTransferred->SetText(line.text);
      imgProgressFill->SetActive(line.share.has_value());
      imgProgressFill->SetAnchors({0, 0}, {line.share.value_or(0), 1});
    }
    co_await NextFrame();
  }
}

void CloudSaveFilePanel::AwaitTheCloud() {
  _canStop = false;
  _isLetGo = true;
  txtProgress->SetText("存档已送达云端，正在等待保存...");
  btnCancelTransfer->GetNode().SetActive(false);
}

void CloudSaveFilePanel::StopTransfer() {
  if (!std::exchange(_canStop, false)) return;
  *_isStopped = true;
  if (_pendingDirection != SyncDirection::Local2Server) return;
  // An upload may have reached the server whole before it stopped, so the cloud is asked before the panel tells how it
  // ended. That takes a moment with a slow server, and there is nothing more to stop meanwhile; closing still leaves.
  txtProgress->SetText("正在确认云端存档...");
  btnCancelTransfer->GetNode().SetActive(false);
}

void CloudSaveFilePanel::GoBack() {
  switch (_mode) {
    case AreaMode::Sync:
      return CloseSelf();
    case AreaMode::DoubleCheck:
      return SwitchTo(AreaMode::Sync);
    case AreaMode::InProgress:
      return _canStop ? StopTransfer() : CloseSelf();
  }
}

Task<std::string> CloudSaveFilePanel::Upload(Cancellation ct, TransferProgress progress) {
  ApiResult<CloudSync::PackedSave> packed = co_await CloudSync::Pack(ct);
  if (!packed.Ok)
    co_return packed.ErrorCode == NetworkManager::Cancelled().code ? StoppedLine(true) : FailureLine(packed.ErrorCode);
  // The cloud may hold another save than the card shows, such as an earlier upload that ended too late to be kept from
  // it. The player then sees that one before anything replaces it; and when the cloud cannot be asked, nothing is sent
  // over a save that nobody has seen.
  _isChecking = true;
  const ApiResult<SaveRecord> latest = co_await NetworkManager::GetLatestSaveAsync(ct);
  _isChecking = false;
  if (IsCancelled(latest.ErrorCode)) co_return StoppedLine(true);
  if (!latest.Ok) co_return FailureLine(latest.ErrorCode) + "\n没能确认云端存档，这次没有上传";
  ForgetUnlandedUnless(latest.Data);
  if (!(_isCloudRead && CloudSync::IsSameSave(latest.Data, _cloudLatest))) {
    const bool wasRead = _isCloudRead;
    _cloudRefresh.Cancel();
    ShowCloud(latest.Data);
    if (wasRead) co_return kChangedLine;
  }
  UploadEnd end =
      co_await SendUpload(std::move(*packed.Data), latest.Data, std::move(ct), std::move(progress), Lifetime(this));
  // An upload that fails has not replaced the cloud's save: the card stays as it was.
  if (end.cloud) {
    _cloudRefresh.Cancel();  // a late answer could show the save that this one has replaced
    if (end.cloud->Ok) {
      ShowCloud(end.cloud->Data);
    } else {
      txtCloudInfo->SetText("读取失败：" + Reason(end.cloud->ErrorCode));
    }
  }
  if (end.isStored) btnServer2Local->SetInteractable(false);
  co_return std::move(end.line);
}

Task<CloudSaveFilePanel::UploadEnd> CloudSaveFilePanel::SendUpload(CloudSync::PackedSave packed,
                                                                   std::optional<SaveRecord> replaced, Cancellation ct,
                                                                   TransferProgress progress, Lifetime panel) {
  const std::string userId = CurrentUser();
  RunState<LeftUploads>().underWay.insert(userId);
  const auto hasEnded = [&] {
    std::multiset<std::string>& underWay = RunState<LeftUploads>().underWay;
    underWay.erase(underWay.find(userId));
  };
  std::optional<CloudSync::UploadOutcome> ended;
  try {
    ended = co_await CloudSync::Upload(std::move(packed), replaced, std::move(ct), std::move(progress));
  } catch (const std::exception&) {
    hasEnded();
    throw;
  }
  hasEnded();
  LeftUploads& left = RunState<LeftUploads>();
  const CloudSync::UploadOutcome& outcome = *ended;
  const ApiResult<SaveRecord>& stored = outcome.stored;
  UploadEnd end;
  if (outcome.isOutdated) {
    end = {kChangedLine, co_await NetworkManager::GetLatestSaveAsync()};
    if (end.cloud->Ok) ForgetUnlandedUnless(end.cloud->Data);
  } else if (outcome.wasHeldAlready) {
    end.line = HeldAlreadyLine(stored.ErrorCode);
  } else if (outcome.mayStillLand) {
    end.line = MayStillLandLine(stored.ErrorCode);
    left.unlanded = {userId, std::move(replaced)};
  } else if (IsCancelled(stored.ErrorCode)) {
    end.line = StoppedLine(true);
  } else if (!stored.Ok) {
    end.line = FailureLine(stored.ErrorCode);
  } else {
    end = {kDoneLine, stored, true};
    left.unlanded.reset();  // it named the save that the earlier one replaces, which it has now replaced itself
  }
  if (panel.IsOver()) {
    GameToastPanel::ShowToast(outcome.isOutdated ? "上一次上传的存档没有保存，\n云端已经是另一份存档了"
                                                 : Plain(end.line));
    if (CloudSaveFilePanel* open = Panels::Get<CloudSaveFilePanel>()) open->AfterEarlierUpload();
  }
  co_return end;
}

Task<std::string> CloudSaveFilePanel::Download(Cancellation ct, TransferProgress progress,
                                               std::shared_ptr<CloudSavePack::FileCount> written) {
  if (const auto failure =
          co_await CloudSync::Download(this, *_cloudLatest, ct, std::move(progress), std::move(written))) {
    co_return failure->code == NetworkManager::Cancelled().code ? StoppedLine(false) : FailureLine(failure->code);
  }
  if (HomeScreen* home = Panels::Get(Screens::LogIn)) home->UpdateView();
  RefreshLocalInfo();
  co_return "<color=#B77FC9>已成功将云端存档下载到本地！</color>";
}

}  // namespace QuilloryUI
