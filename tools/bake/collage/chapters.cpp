/*
 * Turns the levels, chapters and decorate tabs of the content into table rows and bake jobs.
 * PlanCollage loads the level drawings first, lets a ChapterReader per chapter write into the
 * shared level map how its levels are shown, and plans the levels' jobs after that, as they need
 * this entrance. The readers also hand back the levels in play order, which decides the order of
 * the stickers in the decorate tabs. Jobs run once planning is over, so their functions hold their
 * own copies or shared pointers.
 */
#include "collage/chapters.h"

#include <fmt/core.h>

#include <algorithm>

#include "collage/level_baker.h"
#include "config/tables.h"
#include "engine/io/files.h"
#include "foundation/asset_name.h"
#include "plain_assets.h"

namespace bake {
namespace {

namespace mode1 = cfg::mode1;
using Kind = Level::Entrance::Kind;
using Levels = std::map<int, Level>;

// What a page has room for.
constexpr Vec2 kRegularCover{500, 550};
// The frame is painted around the cover, outside this size.
constexpr Vec2 kFramedCover{420, 440};
constexpr Vec2 kGroupScene{1000, 1400};
constexpr size_t kDefaultSlots = 7;
constexpr float kBackdropDensity = 0.6f;

// An absent attribute gives an empty result, so the caller decides what a missing point means.
std::optional<cfg::Vector2> PointOf(const Source& source, Element element, const char* attribute) {
  const std::optional<Vec2> point = source.Point(element, attribute);
  return point ? std::optional(ToRecord(*point)) : std::nullopt;
}

/// Turns one chapter's file into rows, and tells its levels how they are shown.
class ChapterReader {
 public:
  // Keeps references, so all three must outlive the reader. Read() appends to the members, so a
  // reader serves for one call.
  ChapterReader(const Source& source, Levels& levels, Workshop& workshop)
      : source_(source), levels_(levels), workshop_(workshop) {}

  /// Returns its levels, in the order of its pages.
  std::vector<const Level*> Read() {
    const Element root = source_.Root();
    const std::string_view type = root.attribute("type").as_string("regular");
    if (type != "regular" && type != "frame") source_.Fail(root, "\"type\" is regular or frame");
    row_.ChapterId = source_.Id();
    row_.ChapterName = workshop_.rows.AddText(source_.Text(root, "name"));
    row_.ChapterType = type == "frame" ? mode1::ChapterType::Frame : mode1::ChapterType::Normal;
    row_.AuthorName = root.attribute("author").value();
    row_.ChapterDisplayConfig.BottomCloudType = source_.Integer(root, "cloud", 0);
    row_.ChapterDisplayConfig.StagePosition = PointOf(source_, root, "stage");

    // Must be known before the first page is read, as it picks the list that the pages fill. The
    // search covers the whole tree, so a single group makes the chapter a grouped one, and a level
    // placed straight on a page then fails.
    isGrouped_ = static_cast<bool>(root.find_node([](Element element) { return Is(element, "group"); }));
    for (const Element page : root.children("page")) ReadPage(page);
    if (isGrouped_) PlanBackdrop();

    workshop_.rows.Add<mode1::TbChapter>(row_);
    cfg::ChapterListItem listed;
    listed.Mode1ChapterId = row_.ChapterId;
    workshop_.rows.Add<cfg::TbChapterList>(listed);
    return claimed_;
  }

 private:
  // Adds one entry to the clouds and one to the groups or levels even if the page is empty, so the
  // same index means the same page in both lists.
  void ReadPage(Element page) {
    auto& clouds = row_.ChapterDisplayConfig.TopCloudsWithPosition.emplace_back();
    if (isGrouped_) {
      row_.LevelGroupList.emplace_back();
    } else {
      row_.LevelList.emplace_back();
    }
    for (const Element entry : page.children()) {
      if (Is(entry, "cloud")) {
        mode1::ChapterTopCloudWithPosition& cloud = clouds.emplace_back();
        cloud.CloudType = source_.Integer(entry, "type");
        cloud.ZIndex = source_.Integer(entry, "z", 0);
        cloud.Position = PointOf(source_, entry, "pos").value_or(cfg::Vector2());
      } else if (Is(entry, "group")) {
        ReadGroup(entry);
      } else if (!isGrouped_ && (Is(entry, "level") || Is(entry, "empty"))) {
        ReadSlot(entry);
      } else {
        source_.Fail(entry, "a page holds clouds, and either groups or levels and empty slots");
      }
    }
  }

  // The entrance doubles as the mark that a level is taken. The chapters share the map, so a
  // second placement fails even from another chapter. The scale stays 1 until the caller sets it.
  // The pointers in `claimed_` remain valid because a std::map does not move its nodes.
  Level& Claim(Element entry, Kind kind) {
    const auto level = levels_.find(source_.Integer(entry, "id"));
    if (level == levels_.end()) source_.Fail(entry, "unknown level id");
    if (level->second.entrance) source_.Fail(entry, "duplicate level id");
    level->second.entrance = {.kind = kind, .label = source_.Point(entry, "label")};
    claimed_.push_back(&level->second);
    return level->second;
  }

  /// The entry's own scale, or else the one at which `size` just fits into `room`.
  float ScaleOf(Element entry, Vec2 size, Vec2 room) const {
    // A level of 1000 by 1000 in a room of 500 by 550 gets min(0.5, 0.55) = 0.5.
    const float scale = source_.Number(entry, "scale", std::min(room.x / size.x, room.y / size.y));
    if (scale <= 0) source_.Fail(entry, "the scale must be above 0");
    return scale;
  }

  void ReadSlot(Element entry) {
    mode1::LevelWithPos& slot = row_.LevelList.back().emplace_back();
    // Remains -1 for an empty slot, which returns below before it claims a level.
    slot.LevelId = -1;
    slot.Position = PointOf(source_, entry, "pos");
    // The slot is already in the list here, so the first seven of a page may go without a position
    // and the eighth may not.
    if (!slot.Position && row_.LevelList.back().size() > kDefaultSlots) source_.Fail(entry, "\"pos\" is missing");
    if (Is(entry, "empty")) return;

    const bool isFramed = row_.ChapterType == mode1::ChapterType::Frame;
    Level& level = Claim(entry, isFramed ? Kind::Framed : Kind::Regular);
    level.entrance->scale = ScaleOf(entry, level.area.size, isFramed ? kFramedCover : kRegularCover);
    slot.LevelId = level.id;
  }

  void ReadGroup(Element entry) {
    mode1::LevelGroup group;
    group.LevelGroupId = source_.Integer(entry, "id");
    if (entry.attribute("name")) group.Name = workshop_.rows.AddText(source_.Text(entry, "name"));
    // The scene stays centred on its origin, so it must fit as far as it reaches to either side.
    Vec2 reach{0};
    for (const Element member : entry.children("level")) {
      const Level& level = Claim(member, Kind::Grouped);
      const Vec2 position = source_.Point(member, "pos").value_or(Vec2(0));
      // A level of 400 by 600 at (-300, 100) reaches 300 + 200 = 500 sideways and 100 + 300 = 400
      // vertically. The maximum is taken per axis, so the two may come from different levels.
      reach = glm::max(reach, glm::abs(position) + level.area.size / 2.0f);
      mode1::LayerInLevelGroup layer;
      layer.LayerId = layer.LevelId = level.id;
      layer.Position = ToRecord(position);
      workshop_.rows.Add<mode1::TbLayerInLevelGroup>(layer);
      group.LevelIds.push_back(level.id);
    }
    // Must come before the scale is computed, as a reach of zero would be a divisor there.
    if (group.LevelIds.empty()) source_.Fail(entry, "the group has no levels");
    group.LayerIds = group.LevelIds;
    workshop_.rows.Add<mode1::TbLevelGroup>(group);

    // A reach of (500, 400) makes a scene of 1000 by 800, so the scale is min(1000 / 1000, 1400 /
    // 800) = 1.
    const float scale = ScaleOf(entry, 2.0f * reach, kGroupScene);
    // The members share one scale, which is known only after the last of them has been measured.
    for (const int id : group.LevelIds) levels_.at(id).entrance->scale = scale;
    mode1::LevelGroupWithPos& placed = row_.LevelGroupList.back().emplace_back();
    placed.LevelGroupId = group.LevelGroupId;
    // Stored in units of the unscaled scene: 300 at a scale of 0.5 becomes 600.
    if (const auto position = source_.Point(entry, "pos")) placed.Position = ToRecord(*position / scale);
  }

  void PlanBackdrop() {
    const auto path = std::filesystem::path(source_.Path()).replace_extension(".svg");
    if (!Files::Exists(path))
      source_.Fail(source_.Root(), "a chapter of groups needs the backdrop " + path.filename().string());
    const auto drawing = workshop_.OpenDrawing(path);
    // The reader is gone when the job runs, so the function captures the shared drawing and the id
    // by value, not `this`.
    workshop_.Add(path, ToXml(drawing->Root()), [drawing, id = row_.ChapterId](Output& output) {
      output.AddPicture({"chapterbg", AssetName::ChapterBg(id)},
                        RenderWhole(*drawing, drawing->Root(), kBackdropDensity), kArtScale);
    });
  }

  const Source& source_;
  Levels& levels_;
  Workshop& workshop_;
  mode1::Chapter row_;
  std::vector<const Level*> claimed_;
  bool isGrouped_ = false;
};

/// With the levels in the order of play, the stickers that are unlocked first lead each sub-tab.
void ReadDecorateTabs(const Source& source, const std::vector<const Level*>& levels, Rows& rows) {
  std::map<std::string, std::vector<std::string>> idsByTag;
  for (const Element tab : source.Root().children("tab")) {
    for (const std::string& tag : SplitWords(source.Text(tab, "tags"))) {
      // All tags are registered before any sticker is looked at. That catches a tag listed twice,
      // even in two tabs, and lets the next loop tell an unknown tag from an empty one.
      if (!idsByTag.try_emplace(tag).second) source.Fail(tab, fmt::format("duplicate tag \"{}\"", tag));
    }
  }
  for (const Level* level : levels) {
    for (const Level::Section& section : level->sections) {
      for (const Level::Sticker& sticker : section.stickers) {
        if (!idsByTag.contains(sticker.tag))
          level->drawing->Fail(sticker.element, fmt::format("unknown tag \"{}\"", sticker.tag));
        idsByTag[sticker.tag].push_back(sticker.id);
      }
    }
  }
  for (const Element tab : source.Root().children("tab")) {
    cfg::mode3::StickerCategoryList row;
    row.CategoryId = source.Integer(tab, "id");
    for (const std::string& tag : SplitWords(source.Text(tab, "tags"))) {
      // A tag without stickers gets no sub-tab, though its tab still gets a row.
      if (!idsByTag[tag].empty()) {
        cfg::mode3::SecondaryCategory& subTab = row.SecondaryCategories.emplace_back();
        subTab.CategoryName = tag;
        subTab.StickerIds = idsByTag[tag];
      }
    }
    rows.Add<cfg::mode3::TbStickerCategoryList>(row);
  }
}

void PlanLevel(const Level& level, Workshop& workshop) {
  const Drawing& drawing = *level.drawing;
  // Holds only once all chapters have been read, since they set the entrance.
  if (!level.entrance) drawing.Fail(drawing.Root(), "no chapter holds this level");
  if (!Files::Exists(workshop.content / "bundles/levelbgm" / (MusicOf(level) + ".score"))) {
    drawing.Fail(drawing.Root(), fmt::format("unknown music \"{}\"", MusicOf(level)));
  }
  const auto& [kind, scale, label] = *level.entrance;
  // Kind, scale and label come from the chapter's file. They belong to the input because the
  // drawing's own text does not change when the chapter shows the level differently.
  const std::string input = fmt::format("{} {} {} {}", static_cast<int>(kind), scale,
                                        label ? ToRecord(*label).ToString() : "", ToXml(drawing.Root()));
  // The level is captured by copy, as the map it comes from ends with PlanCollage. The copy shares
  // ownership of the drawing, which its elements point into.
  workshop.Add(drawing.Path(), input, [level](Output& output) { BakeLevel(level, output); });
}

}  // namespace

void PlanCollage(Workshop& workshop) {
  Levels levels;
  for (const auto& path : FilesIn(workshop.content / "levels", ".svg")) {
    const Level level(workshop.OpenDrawing(path));
    workshop.typeface.Check(*level.drawing);
    if (!levels.emplace(level.id, level).second) level.drawing->Fail(level.drawing->Root(), "duplicate level id");
  }

  std::list<Source> chapters;
  for (const auto& path : FilesIn(workshop.content / "chapters", ".xml"))
    workshop.typeface.Check(chapters.emplace_back(path));
  // Ascending ids are the order of play. Sorting a std::list relinks its nodes, so no Source is
  // moved or copied.
  chapters.sort([](const Source& a, const Source& b) { return a.Id() < b.Id(); });
  std::vector<const Level*> inPlayOrder;
  for (const Source& chapter : chapters)
    std::ranges::copy(ChapterReader(chapter, levels, workshop).Read(), std::back_inserter(inPlayOrder));

  for (const auto& [id, level] : levels) PlanLevel(level, workshop);
  // Without levels there are no stickers to list, and `decorate.xml` need not exist.
  if (levels.empty()) return;
  const Source tabs(workshop.content / "decorate.xml");
  workshop.typeface.Check(tabs);
  ReadDecorateTabs(tabs, inPlayOrder, workshop.rows);
}

}  // namespace bake
