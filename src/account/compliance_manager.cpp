/*
 * Turns the sign-in SDK's compliance callback into an answer that a caller can await. `Compliance`
 * raises a waiting flag, starts the SDK's check and sleeps until the callback registered in
 * `Init`, or a call to `Exit`, lowers the flag again. The two sides meet only in the run's
 * `State`, so `Init` has to come before the first check.
 */
#include "account/compliance_manager.h"

#include <fmt/core.h>

#include "account/taptap_manager.h"
#include "engine/core/run_state.h"
#include "ui/dialogs/common_tip_panel.h"

using QuilloryUI::CommonTipPanel;

namespace ComplianceManager {
namespace {

struct State {
  bool isDuringCompliance = false;
  bool hasCompliance = false;
  bool isStarted = false;
};

State& Current() { return RunState<State>(); }

struct Refusal {
  int code;
  const char* reason;
};

constexpr Refusal kRefusals[] = {
    {1000, "您已退出防沉迷验证，将返回登录页。"},
    {1001, "您选择了切换账号，将返回登录页。"},
    {1030, "当前时间段无法进行游戏，请在允许时间段再尝试。"},
    {1050, "今日可玩时长已用尽，无法继续游戏。"},
    {1100, "根据年龄限制，当前账号无法进入游戏。"},
    {1200, "网络异常或应用信息错误，请检查网络或重新启动游戏。"},
    {9002, "您关闭了实名认证窗口，可稍后重新进行实名认证。"},
};

// A code outside the table gets the general text; `ShowRefusal` prints the number below it, so the
// player can still report it.
const char* ReasonFor(int code) {
  for (const Refusal& refusal : kRefusals) {
    if (refusal.code == code) return refusal.reason;
  }
  return "发生未知情况，请稍后重试。";
}

void ShowRefusal(int code) {
  Panels::Close<CommonTipPanel>();
  Panels::Open<CommonTipPanel>(UILayer::PopUp, {.titleStr = "温馨提示",
                                                .contentStr = fmt::format("{}\n[code:{}]", ReasonFor(code), code),
                                                .confirmCallback = [] {}});
}

}  // namespace

void Init() {
  TapTapManager::Sdk().RegisterComplianceCallback([](int code, const std::string&) {
    const bool isPass = code == TapTapSdk::kCompliancePassed;
    // A pass counts only as the answer to the check that is running; a late one may be meant for an account that
    // has logged out since.
    if (isPass && !Current().isDuringCompliance) return;
    Current().hasCompliance = isPass;
    Current().isDuringCompliance = false;
    if (!isPass) ShowRefusal(code);
  });
}

Task<bool> Compliance(std::string userId) {
  Exit();
  // Raised before the SDK is called: a pass that arrived during that call would otherwise be
  // dropped by the callback as late.
  Current().isDuringCompliance = true;
  TapTapManager::Sdk().StartupCompliance(userId);
  Current().isStarted = true;
  co_await Until([] { return !Current().isDuringCompliance; });
  // A refusal leaves `isStarted` set, so the SDK's session is closed here. If `Exit` itself ended
  // the wait, this second call does not reach the SDK again.
  if (!IsPassed()) Exit();
  co_return IsPassed();
}

void Exit() {
  if (std::exchange(Current().isStarted, false)) TapTapManager::Sdk().ExitCompliance();
  Current().hasCompliance = false;
  Current().isDuringCompliance = false;  // a check that is still waiting ends without a pass
}

bool IsPassed() { return Current().hasCompliance; }
bool IsStarted() { return Current().isStarted; }

}  // namespace ComplianceManager
