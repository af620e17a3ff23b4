#pragma once

#include <optional>

#include "account/api_result.h"
#include "account/cloud_save_pack.h"
#include "account/cloud_sync.h"
#include "engine/canvas/text.h"
#include "engine/core/task.h"
#include "engine/panels/panels.h"
#include "engine/widgets/button.h"
#include "standins/api_records.h"

namespace QuilloryUI {

struct CloudSaveFilePanelData {};

/// Shows the local save and the latest one in the cloud, and after a question copies one over the other.
///
/// An upload names the cloud save that it replaces, as the card showed it, so that the server stores it only over that
/// one. Once the server's machine holds all of it, leaving the panel leaves it to run on; its end is then told by a
/// toast, and one that may still land is named on the panel's later openings.
class CloudSaveFilePanel : public PanelOf<CloudSaveFilePanelData> {
 private:
  enum class AreaMode { Sync, DoubleCheck, InProgress };
  enum class SyncDirection { Local2Server, Server2Local };

  /// The line that tells how an upload ended, and the cloud as it now is when that is known.
  struct UploadEnd {
    std::string line;
    std::optional<ApiResult<SaveRecord>> cloud;
    /// Whether the cloud now holds this upload.
    bool isStored = false;
  };

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;

  void SwitchTo(AreaMode mode);
  void RefreshLocalInfo();
  Task<> RefreshCloudInfo();
  /// Shows the cloud's latest save, as the server has just told it.
  void ShowCloud(std::optional<SaveRecord> latest);
  void RenderCloudInfo();
  bool CanDownload() const;

  void Ask(SyncDirection direction);
  void Confirm();
  /// Runs the pending transfer, and shows how it went.
  Task<> Transfer();
  /// Each gives the result line.
  Task<std::string> Upload(Cancellation ct, TransferProgress progress);
  /// Sends the upload in the run's name, so that it goes on once `panel` has closed, and then tells its end with a
  /// toast, unless the panel is still there to tell it.
  static Task<UploadEnd> SendUpload(CloudSync::PackedSave packed, std::optional<SaveRecord> replaced, Cancellation ct,
                                    TransferProgress progress, Lifetime panel);
  /// After an upload that an earlier opening left has ended.
  void AfterEarlierUpload();
  /// Tells of them in the result line, unless it tells of something else.
  void ShowEarlierUploads();
  /// What the panel tells of uploads that its earlier openings left, if anything.
  static std::string EarlierUploadLine();
  Task<std::string> Download(Cancellation ct, TransferProgress progress,
                             std::shared_ptr<CloudSavePack::FileCount> written);
  /// Shows how far a transfer has come, and the way to stop it, once it has run a while.
  Task<> ShowProgress(bool isUpload, TransferProgress progress,
                      std::shared_ptr<const CloudSavePack::FileCount> written);
  /// Once the server's machine holds the whole upload, ending it could no longer keep it from the cloud: the panel
  /// waits for the answer, with nothing left to stop.
  void AwaitTheCloud();
  /// Ends the transfer under way, while it can still be stopped; it then says so in the result line.
  void StopTransfer();
  /// The back key steps back: from the question, out of a transfer, and then out of the panel.
  void GoBack();

  Part<Button> btnClose{this, "btnClose"};
  Part<Text> txtLocalInfo{this, "txtLocalInfo"};
  Part<Text> txtCloudInfo{this, "txtCloudInfo"};

  Part<Node> SyncArea{this, "SyncArea"};
  Part<Button> btnLocal2Server{this, "btnLocal2Server"};
  Part<Button> btnServer2Local{this, "btnServer2Local"};
  Part<Text> txtSyncResult{this, "txtSyncResult"};

  Part<Node> DoubleCheckArea{this, "DoubleCheckArea"};
  Part<Text> txtDoubleCheck{this, "txtDoubleCheck"};
  Part<Button> btnConfirm{this, "btnConfirm"};
  Part<Button> btnCancel{this, "btnCancel"};
  Part<Node> imgLocal2Server{this, "imgLocal2Server"};
  Part<Node> imgServer2Local{this, "imgServer2Local"};

  Part<Node> InProgressArea{this, "InProgressArea"};
  Part<Text> txtProgress{this, "txtProgress"};
  Part<Node> TransferDetail{this, "TransferDetail"};
  Part<Node> imgProgressFill{this, "imgProgressFill"};
  Part<Text> txtTransferred{this, "txtTransferred"};
  Part<Button> btnCancelTransfer{this, "btnCancelTransfer"};

  std::optional<SaveRecord> _cloudLatest;
  /// Whether the card shows what the server last told of the cloud, rather than that it is loading or unreadable.
  bool _isCloudRead = false;
  Task<> _cloudRefresh;
  SyncDirection _pendingDirection = SyncDirection::Local2Server;
  AreaMode _mode = AreaMode::Sync;
  /// Set by the player to stop the transfer under way. Each transfer has its own.
  std::shared_ptr<bool> _isStopped = std::make_shared<bool>(false);
  /// Whether the transfer under way may still be stopped, by the cancel button or the back key.
  bool _canStop = false;
  /// Whether the upload under way goes on when the panel closes, as the server's machine holds all of it.
  bool _isLetGo = false;
  /// Whether the upload under way asks the cloud before it is sent.
  bool _isChecking = false;
  /// Whether the result line tells of the uploads that earlier openings left.
  bool _showsEarlierUploads = false;
};

}  // namespace QuilloryUI
