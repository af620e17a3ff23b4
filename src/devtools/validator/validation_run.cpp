/*
 * Runs a validation as a coroutine. CheckCollector fills the list of checks, then AssetInspector
 * executes them in order, and both write to the same report. The public progress fields are kept
 * current for the window that draws them.
 */
#include "devtools/validator/validation_run.h"

#include "devtools/validator/asset_inspector.h"
#include "engine/core/exception_text.h"
#include "engine/core/time.h"

namespace {
constexpr size_t kUsualCheckCount = 4096;
// Twenty checks pause after the 6th, 12th and 18th, so the window can redraw in between.
constexpr int kChecksPerFrame = 6;
}  // namespace

Task<> ValidationRun::RunValidationCoroutine(ValidationQuery query) {
  running = true;
  report.ClearOutput();
  progressDone = progressTotal = 0;
  progressLabel = "收集校验项…";
  report.AppendLine(progressLabel);
  const double start = Time::UnscaledElapsed();

  CheckList checks;
  checks.reserve(kUsualCheckCount);
  try {
    CheckCollector(report).CollectChecks(query, checks);
  } catch (const std::exception& error) {
    report.AppendIssue("[扫描错误] 收集校验项异常: " + Exceptions::Describe(error));
    // Needed on this early way out too, or the start button would stay disabled.
    running = false;
    co_return;
  }
  progressTotal = static_cast<int>(checks.size());
  report.AppendLine(fmt::format("共 {} 项校验，开始执行…", progressTotal));
  // Lets the total be shown before the first check.
  co_await NextFrame();

  AssetInspector inspector(report);
  inspector.BeginCaptureLogs();
  Loader loader;  // one for the whole run, so that an asset with several owners is read once
  for (const CheckItem& item : checks) {
    progressLabel = item.Path();
    co_await inspector.ExecuteCheck(loader, item);
    if (++progressDone % kChecksPerFrame == 0) co_await NextFrame();
  }
  loader.Recycle();
  inspector.EndCaptureLogs();

  report.AppendLine("---");
  report.AppendLine(fmt::format("扫描完成: issues={}, requirements={}, 耗时={:.1f}s", report.issueCount,
                                report.requirementCount, Time::UnscaledElapsed() - start));
  progressLabel.clear();
  running = false;
}
