#include "baker.h"

#include <fmt/core.h>

#include "bundle_names.h"
#include "collage/chapters.h"
#include "engine/io/files.h"
#include "oven.h"
#include "plain_assets.h"
#include "rooms/room_chapters.h"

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

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  if (!Files::Exists(path) || Files::Read(path) != text) Files::Write(path, text);
}

}  // namespace

int Bake(const Options& options) {
  if (!Files::IsFolder(options.content)) throw ContentError(options.content.string() + ": there is no such folder");
  Workshop workshop{
      options.content, Library(options.content / "library"), Typeface(options.fonts / kRegularFont), {}, {}};
  // The longest jobs come first, so that no core is left with one at the end.
  PlanCollage(workshop);
  PlanRooms(workshop);
  PlanPlainAssets(workshop);
  workshop.jobs.push_back(FontJob(options.fonts / kRegularFont, "main"));
  workshop.jobs.push_back(FontJob(options.fonts / kBoldFont, "bold"));

  Oven oven(options);
  oven.Bake(workshop.jobs);
  oven.GatherRows(workshop.rows);
  oven.Bake({{"tables", workshop.rows.Encode(), [&](Output& output) { workshop.rows.Write(output); }}});
  oven.Publish();
  if (!options.header.empty()) WriteIfChanged(options.header, BundleNamesHeader(oven.FileNames()));
  return oven.JobsRun();
}

}  // namespace bake
