#include "baker.h"

#include <fmt/core.h>

#include "engine/io/files.h"
#include "oven.h"
#include "plain_assets.h"

namespace bake {
namespace {

constexpr const char* kRegularFont = "LXGWWenKai-Regular.ttf";
constexpr const char* kBoldFont = "LXGWWenKai-Bold.ttf";

/// A font is too large to read in every bake, so its size and date stand for its content.
Job FontJob(const std::filesystem::path& file, const std::string& name) {
  const auto written = std::filesystem::last_write_time(file).time_since_epoch().count();
  return {file.filename(), fmt::format("{} {}", std::filesystem::file_size(file), written),
          [=](Output& output) { output.AddFile({"fonts", name}, ".ttf", Files::Read(file)); }};
}

}  // namespace

int Bake(const Options& options) {
  if (!Files::IsFolder(options.content)) throw ContentError(options.content.string() + ": there is no such folder");
  Workshop workshop{options.content, Library(options.content / "library"), Typeface(options.fonts / kRegularFont), {}};
  PlanPlainAssets(workshop);
  workshop.jobs.push_back(FontJob(options.fonts / kRegularFont, "main"));
  workshop.jobs.push_back(FontJob(options.fonts / kBoldFont, "bold"));

  Oven oven(options);
  oven.Bake(workshop.jobs);
  oven.Publish();
  return oven.JobsRun();
}

}  // namespace bake
