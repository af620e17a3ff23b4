/*
 * Tries to load the asset that a check item names and turns each problem found into a line of
 * report_. ExecuteCheck queues and awaits the asset, then passes it to InspectSprite or
 * InspectSkeleton, which fetch it through Load. While capturing is on, errors logged during a
 * check gather in capturedErrorLogs and are reported at the end of a successful inspection. That
 * list is shared and cleared at the start of each check, so checks have to run one after another.
 */
#include "devtools/validator/asset_inspector.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/exception_text.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

// Without a line break, find gives npos and the whole text is returned.
std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

/// What is wrong with the skeleton's picture; empty when nothing is.
std::string FindAtlasDamage(Loader& loader, const std::string& bundle, const SkeletonData& data) {
  if (data.atlasName.empty()) return "atlas 为空";
  // A null result and an exception get different texts, so the report tells them apart.
  try {
    return loader.Load<Texture>(bundle, data.atlasName) ? "" : "atlas[0] 为 null";
  } catch (const std::exception&) {
    return "atlas[0].texture 为 null";
  }
}

std::string ListAnimations(const SkeletonData& data) {
  std::vector<std::string> names;
  for (const SkeletonData::Animation& animation : data.animations) {
    // Keeps the skeleton's order and skips unnamed and repeated animations: "walk", "", "walk",
    // "idle" is listed as "walk,idle".
    if (!animation.name.empty() && std::ranges::count(names, animation.name) == 0) names.push_back(animation.name);
  }
  return names.empty() ? "<空>" : fmt::to_string(fmt::join(names, ","));
}

}  // namespace

void AssetInspector::BeginCaptureLogs() {
  // A second call while capturing does nothing; another registration would record every error
  // twice.
  if (std::exchange(capturingLogs, true)) return;
  logSubscription_ =
      Log::Written().Register(this, [this](LogLevel level, const std::string& line) { OnLogMessage(line, level); });
}

void AssetInspector::EndCaptureLogs() {
  logSubscription_.Unregister();
  capturingLogs = false;
}

void AssetInspector::OnLogMessage(const std::string& condition, LogLevel type) {
  // The comparison relies on LogLevel rising with severity. Lines that begin with kLogTag are left
  // out of the capture.
  if (type >= LogLevel::Error && !condition.starts_with(kLogTag)) capturedErrorLogs.push_back(condition);
}

Task<> AssetInspector::ExecuteCheck(Loader& loader, CheckItem item) {
  // Counted before the load, so items that fail are part of the total too.
  ++report_.requirementCount;
  // Drops what the previous item left behind, so that its errors are not reported against this
  // one.
  capturedErrorLogs.clear();
  const bool isSkeleton = item.kind == CheckKind::Skeleton;
  try {
    // A skeleton is taken as its source and built by hand, so that the report can name the piece that is damaged.
    isSkeleton ? loader.Queue<TextAsset>(item.bundle, item.assetName)
               : loader.Queue<Texture>(item.bundle, item.assetName);
    co_await loader.LoadQueued();
  } catch (const std::exception& error) {
    co_return ReportLoadError(item, error);
  }

  // Catches what the inspectors do not handle themselves, so a bad item ends as a line in the
  // report and no exception leaves the task from here.
  try {
    isSkeleton ? InspectSkeleton(loader, item) : InspectSprite(loader, item);
  } catch (const std::exception& error) {
    Report(item, "inspect 异常", ": " + FirstLine(Exceptions::Describe(error)));
  }
}

template <class T>
std::shared_ptr<T> AssetInspector::Load(Loader& loader, const CheckItem& item) {
  // Null and an exception are both reported here, so a caller that gets null only has to return.
  try {
    if (auto asset = loader.Load<T>(item.bundle, item.assetName)) return asset;
    Report(item, "缺少资源", fmt::format(" ({})", item.ruleNote));
  } catch (const std::exception& error) {
    ReportLoadError(item, error);
  }
  return nullptr;
}

void AssetInspector::InspectSprite(Loader& loader, const CheckItem& item) {
  // When Load fails it has already reported the item, and the captured errors are then left out.
  if (Load<Texture>(loader, item)) FlushCapturedErrors(item);
}

void AssetInspector::InspectSkeleton(Loader& loader, const CheckItem& item) {
  const auto source = Load<TextAsset>(loader, item);
  if (!source) return;
  if (source->bytes.empty()) return Report(item, "依赖损坏", ": source 为空");

  SkeletonData data;
  try {
    data = SkeletonData::Parse(source->bytes, item.assetName);
  } catch (const std::exception& error) {
    return Report(item, "加载报错", ": SkeletonData::Parse 抛出 " + FirstLine(Exceptions::Describe(error)));
  }
  // The checks go from the source to the parsed data to the atlas. Each needs the one before it,
  // so the first damage ends the inspection.
  const std::string damage = FindAtlasDamage(loader, item.bundle, data);
  if (!damage.empty()) return Report(item, "依赖损坏", ": " + damage);

  // A missing animation does not end the inspection: if "idle" and "walk" are required and only
  // "run" exists, two lines are reported.
  for (const std::string& name : item.requiredAnims) {
    if (data.FindAnimation(name)) continue;
    Report(item, "动画",
           fmt::format(" 缺少片段 '{}'（必需 {}; 现有 {}）", name, fmt::join(item.requiredAnims, "/"),
                       ListAnimations(data)));
  }
  FlushCapturedErrors(item);
}

void AssetInspector::FlushCapturedErrors(const CheckItem& item) {
  // The list is only read here, so this must run at most once per check or the lines would be
  // reported again.
  for (const std::string& line : capturedErrorLogs) Report(item, "加载期报错", ": " + FirstLine(line));
}

void AssetInspector::ReportLoadError(const CheckItem& item, const std::exception& error) {
  Report(item, "加载报错", fmt::format(" ({}): {}", item.ruleNote, FirstLine(error.what())));
}

void AssetInspector::Report(const CheckItem& item, std::string_view problem, std::string_view details) {
  // Nothing separates the path from the details, so callers begin the details with their own space
  // or colon.
  report_.AppendIssue(fmt::format("{} {} {}{}", item.owner, problem, item.Path(), details));
}
