/*
 * Bakes one placed level: its stickers section by section, then the bonus stickers, then the
 * pictures of the room and its entrance. Rows are linked by ids, so a section's row names its
 * stickers and the level's row names its sections. Bad references and settings in the drawing fail
 * on the way.
 */
#include "collage/level_baker.h"

#include <fmt/core.h>

#include <algorithm>

#include "collage/scenery.h"
#include "collage/stickers.h"
#include "config/tables.h"

namespace bake {
namespace {

namespace mode1 = cfg::mode1;

// Level 13 gets track 13 % 6 + 1 = 2, and level 6 wraps round to track 1.
constexpr int kLevelTracks = 6;
/// What the screen has free for a room above the tray, and the gap that a larger room may leave at its edges.
constexpr Vec2 kRoomView{1040, 1400};
constexpr Vec2 kPadding{40, 220};

/// The ids of the section's stickers that have the same word in an attribute.
std::vector<std::vector<std::string>> GroupsBy(const Level& level, const Level::Section& section,
                                               const char* attribute) {
  // The map sorts the groups by their word, and each group keeps the section's order, so the same
  // drawing gives the same rows.
  std::map<std::string, std::vector<const Level::Sticker*>> members;
  for (const Level::Sticker& sticker : section.stickers) {
    if (const auto word = sticker.element.attribute(attribute)) members[word.value()].push_back(&sticker);
  }
  std::vector<std::vector<std::string>> groups;
  for (const auto& [word, stickers] : members) {
    // A group of one has no effect to describe, so it is taken for a mistake such as a misspelt
    // word.
    if (stickers.size() < 2)
      level.drawing->Fail(stickers[0]->element,
                          fmt::format("no other sticker of the section has {}=\"{}\"", attribute, word));
    groups.emplace_back();
    for (const Level::Sticker* sticker : stickers) groups.back().push_back(sticker->id);
  }
  return groups;
}

std::string BakeSection(const Level& level, size_t index, Output& output) {
  const Level::Section& section = level.sections[index];
  std::vector<BakedSticker> stickers;
  for (const Level::Sticker& sticker : section.stickers) {
    stickers.push_back(BakeSticker(level, sticker, output));
    for (const Level::Sticker& bonus : level.bonuses) {
      // StickerNamedBy() returns a reference into this same level, so comparing addresses is
      // enough to find the sticker that the bonus belongs to.
      if (&level.StickerNamedBy(bonus.element, "data-bonus") == &sticker)
        stickers.back().row.SurpriseInteractableIds.push_back(bonus.id);
    }
  }
  // Both steps get all stickers of the section at once, so they wait for the loop to end, and the
  // rows are added after them.
  LinkLayers(level, section, stickers);
  LayOutSheet(stickers);

  mode1::Section row;
  row.SectionId = fmt::format("{}-{}", level.id, index + 1);
  row.Name = output.rows.AddText(level.drawing->Text(section.element, "data-section"));
  // The first sticker exists, as the constructor of Level rejects an empty section.
  Rect extent = stickers[0].scene.Area();
  for (const BakedSticker& sticker : stickers) {
    output.rows.Add<mode1::TbSticker>(sticker.row);
    row.StickerIds.push_back(sticker.row.StickerId);
    extent = Union(extent, sticker.scene.Area());
  }
  // A fraction of the room, from its centre and with y up. In a room of 1000 by 1400 from the
  // origin, an extent centred on (750, 350) gives (250, 350) / (1000, 1400) = (0.25, 0.25).
  row.Position = ToRecord(level.ToRoom(extent.Center()) / level.area.size);
  row.StickerTwinGroups = GroupsBy(level, section, "data-twin");
  row.StickerAnimationSyncGroups = GroupsBy(level, section, "data-sync");
  row.StickerAnimationGroups = GroupsBy(level, section, "data-together");
  output.rows.Add<mode1::TbSection>(row);
  return row.SectionId;
}

// The interactable and its sticker share one id, the same that BakeSection() lists with the
// sticker that the bonus belongs to.
void BakeBonus(const Level& level, const Level::Sticker& bonus, Output& output) {
  output.rows.Add<mode1::TbSticker>(BakeSticker(level, bonus, output).row);
  mode1::SurpriseInteractable row;
  row.InteractableId = row.StickerId = bonus.id;
  output.rows.Add<mode1::TbSurpriseInteractable>(row);
}

cfg::MagnifierSettings ZoomOf(const Level& level) {
  const Vec2 fits = kRoomView / level.area.size;
  const float greatestFit = level.entrance->kind == Level::Entrance::Kind::Grouped ? 1.3f : 1;
  // A room of 2080 by 1400 fits at min(0.5, 1) = 0.5, and its default zoom is 0.5 at first, 0.5 at
  // least and 1 at most.
  const float fit = std::min({fits.x, fits.y, greatestFit});
  std::vector<float> zoom = level.drawing->Numbers(level.drawing->Root(), "data-zoom", 3);
  if (zoom.empty()) zoom = {fit, fit, 2 * fit};
  if (zoom[1] <= 0 || zoom[0] < zoom[1] || zoom[0] > zoom[2])
    level.drawing->Fail(level.drawing->Root(), "the initial zoom must lie between the least and the greatest");
  cfg::MagnifierSettings settings;
  settings.Fields() = std::tie(zoom[0], zoom[1], zoom[2]);
  return settings;
}

std::vector<mode1::DialogMessage> DialogueOf(const Level& level, Rows& rows) {
  std::vector<mode1::DialogMessage> lines;
  // A drawing without metadata yields no lines, as a missing node has no children.
  for (const Element say : level.drawing->Root().child("metadata").children("say")) {
    const Level::Sticker& speaker = level.StickerNamedBy(say, "by");
    if (say.text().empty()) level.drawing->Fail(say, "the text is missing");
    mode1::DialogMessage& line = lines.emplace_back();
    line.StickerId = speaker.id;
    // The speaker goes by the sticker's name unless `as` gives another.
    line.Name = rows.AddText(say.attribute("as").as_string(speaker.name.c_str()));
    line.Content = rows.AddText(say.child_value());
  }
  return lines;
}

}  // namespace

std::string MusicOf(const Level& level) {
  const std::string byId = fmt::format("BGM_Level{}", level.id % kLevelTracks + 1);
  return level.drawing->Root().attribute("data-music").as_string(byId.c_str());
}

// The entrance must be set, which PlanLevel() checks before it plans the job.
void BakeLevel(const Level& level, Output& output) {
  const Level::Entrance& entrance = *level.entrance;
  mode1::Level row;
  row.LevelId = level.id;
  row.Name = output.rows.AddText(level.drawing->Text(level.drawing->Root(), "data-name"));
  row.Music = MusicOf(level);
  // A grouped level has the light only if one is drawn. The others can fall back on the glow made
  // in its place.
  row.HasPassLight = level.light || entrance.kind != Level::Entrance::Kind::Grouped;
  row.MagnifierSettings = ZoomOf(level);
  // A grouped level is bounded by its chapter's backdrop, which must never leave a gap.
  if (entrance.kind != Level::Entrance::Kind::Grouped) row.Padding = ToRecord(kPadding);
  row.HasForegroundCover = static_cast<bool>(level.foreground);
  row.EndingDialogue = DialogueOf(level, output.rows);
  row.CoverBgRatio = entrance.scale / kArtScale;
  if (entrance.label) row.CoverNamePos = ToRecord(*entrance.label);
  for (size_t i = 0; i < level.sections.size(); ++i) row.SectionIds.push_back(BakeSection(level, i, output));
  output.rows.Add<mode1::TbLevel>(row);

  for (const Level::Sticker& bonus : level.bonuses) BakeBonus(level, bonus, output);
  BakeRoomPictures(level, output);
  BakeEntrancePictures(level, output);
}

}  // namespace bake
