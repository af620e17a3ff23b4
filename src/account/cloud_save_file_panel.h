#pragma once

#include <optional>

#include "engine/canvas/text.h"
#include "engine/core/task.h"
#include "engine/panels/panels.h"
#include "engine/widgets/button.h"
#include "standins/api_records.h"

namespace QuilloryUI {

struct CloudSaveFilePanelData {};

/// Shows the local save and the latest one in the cloud, and after a question copies one over the other.
class CloudSaveFilePanel : public PanelOf<CloudSaveFilePanelData> {
 private:
  enum class AreaMode { Sync, DoubleCheck, InProgress };
  enum class SyncDirection { Local2Server, Server2Local };

  void OnInit() override;
  void OnOpen() override;

  void SwitchTo(AreaMode mode);
  void RefreshLocalInfo();
  Task<> RefreshCloudInfo();
  void RenderCloudInfo();
  bool CanDownload() const;

  void Ask(SyncDirection direction);
  void Confirm();
  /// Runs the pending transfer with the input blocked, and shows how it went.
  Task<> Transfer();
  /// Each gives the result line.
  Task<std::string> Upload();
  Task<std::string> Download();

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

  std::optional<SaveRecord> _cloudLatest;
  Task<> _cloudRefresh;
  SyncDirection _pendingDirection = SyncDirection::Local2Server;
};

}  // namespace QuilloryUI
