/*
 * Plans one job for each loose source under `bundles/` and `layouts/`, chosen by the file's
 * extension. Sources are read while planning, and their content is the input that decides whether
 * a job must run again. The functions given to the workshop hold copies of what they need, or
 * share the drawing, so they do not depend on the locals of the planning code. `RenderWhole` is
 * also there for other bakers.
 */
#include "plain_assets.h"

#include <algorithm>

#include "art/skeleton.h"
#include "engine/io/files.h"
#include "sound/score.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The element's own attribute goes before that of the root, and the fallback comes last.
float ResolutionOf(const Drawing& drawing, Element element, float fallback) {
  constexpr const char* kAttribute = "data-resolution";
  const float resolution = drawing.Number(element, kAttribute, drawing.Number(drawing.Root(), kAttribute, fallback));
  if (resolution <= 0) drawing.Fail(element, "the resolution must be above 0");
  return resolution;
}

void PlanCopy(Workshop& workshop, const fs::path& path, const Asset& asset) {
  // The check belongs to the planning, so it happens even if the cache already has the job's
  // result.
  if (path.extension() == ".xml") workshop.typeface.Check(Source(path));
  const std::string bytes = Files::Read(path);
  workshop.Add(path, bytes, [=](Output& output) { output.AddFile(asset, path.extension().native(), bytes); });
}

void PlanScore(Workshop& workshop, const fs::path& path, const Asset& asset) {
  const std::string score = Files::Read(path);
  workshop.Add(path, score, [=](Output& output) { output.AddFile(asset, ".wav", SynthesiseScore(score)); });
}

void PlanDrawing(Workshop& workshop, const fs::path& path, const std::string& bundle) {
  const auto drawing = workshop.OpenDrawing(path);
  // The input is the drawing's tree as text, so an edit of the file that leaves this text the same
  // runs nothing.
  workshop.Add(path, ToXml(drawing->Root()), [=](Output& output) {
    const Element root = drawing->Root();
    const fs::path name = path.stem();
    // The stem still holds the inner extension: `icons.sheet.svg` has the stem `icons.sheet`, and
    // this finds `.sheet`.
    if (name.extension() == ".sheet") {
      for (const Element symbol : root.children("symbol")) {
        output.AddPicture({bundle, drawing->Text(symbol, "id")}, RenderWhole(*drawing, symbol));
      }
    } else if (name.extension() == ".skeleton") {
      // The asset loses both extensions, so `cat.skeleton.svg` becomes `cat`. The skeleton covers
      // the whole `viewBox`, not just its painted part.
      const Rect bounds = drawing->ViewBox(root);
      BakeSkeleton(*drawing, root, bounds, {ResolutionOf(*drawing, root, 1), bounds.min}, {bundle, name.stem()},
                   output);
    } else {
      output.AddPicture({bundle, name}, RenderWhole(*drawing, root));
    }
  });
}

}  // namespace

Picture RenderWhole(const Drawing& drawing, Element element, float density) {
  const Rect area = drawing.ViewBox(element);
  // A `viewBox` of 100 by 50 at resolution 2 gets 200 by 100 pixels. Its area stays 100 by 50,
  // which is the size that `AddPicture` records by default.
  Picture picture(area, Vec2Int(glm::round(area.size * ResolutionOf(drawing, element, density))));
  drawing.Paint(PaintedChildren(element), picture);
  return picture;
}

void PlanPlainAssets(Workshop& workshop) {
  for (const std::string& bundle : Files::ListFolders(workshop.content / "bundles")) {
    for (const fs::path& path : FilesIn(workshop.content / "bundles" / bundle)) {
      const fs::path extension = path.extension();
      if (extension == ".svg") {
        PlanDrawing(workshop, path, bundle);
      } else if (extension == ".score") {
        PlanScore(workshop, path, {bundle, path.stem()});
      } else if (extension == ".xml" || extension == ".frag" || extension == ".json" || extension == ".txt" ||
                 extension == ".html" || extension == ".css") {
        PlanCopy(workshop, path, {bundle, path.stem()});
      } else {
        // An unexpected file stops the bake instead of being left out unnoticed.
        throw ContentError(path.string() + ": unknown kind of source");
      }
    }
  }
  for (const fs::path& path : FilesIn(workshop.content / "layouts", ".xml")) {
    // `MainMenu.xml` goes into the bundle `mainmenu_prefab`, while the asset keeps the name
    // `MainMenu`.
    std::string bundle = path.stem().string() + "_prefab";
    // The letter is taken as unsigned because `tolower` is undefined for negative values, which
    // bytes beyond ASCII can have.
    std::ranges::transform(bundle, bundle.begin(), [](unsigned char letter) { return std::tolower(letter); });
    PlanCopy(workshop, path, {bundle, path.stem()});
  }
}

}  // namespace bake
