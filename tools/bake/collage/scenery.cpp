/*
 * Paints the pictures that show a level as a whole, inside the room and at its entrance. They all
 * start from RoomPicture(), which maps the same area at a given density, so layers of one density
 * line up. The room's pictures have fixed densities, while those of the entrance use the scale
 * that the chapter has set.
 */
#include "collage/scenery.h"

#include "art/finish.h"
#include "foundation/asset_name.h"

namespace bake {
namespace {

using Kind = Level::Entrance::Kind;

// Pixels per unit.
constexpr float kBackgroundDensity = 1.3f;
constexpr float kBlueprintDensity = 0.7f;
constexpr float kLightDensity = 0.4f;

/// Shows exactly the room's area, so that it lines up with the stickers at any density.
Picture RoomPicture(const Level& level, const Elements& parts, float density) {
  // The pixel count is rounded but the area stays exact: 1001 units at 0.7 become 701 pixels.
  Picture picture(level.area, Vec2Int(glm::round(level.area.size * density)));
  level.drawing->Paint(parts, picture);
  return picture;
}

/// Lamplight that is strongest a little above the middle of the room, and falls on nothing but the room.
Picture WarmGlow(const Level& level) {
  constexpr float kStrength = 0.3f;
  Picture glow = RoomPicture(level, level.WholeScene(), kLightDensity);
  const Vec2 lamp = level.area.min + level.area.size * Vec2(0.5f, 0.4f);
  glow.Recolor([&](Color color, Vec2 point) {
    // Distance is measured in fractions of the room, so the glow is an ellipse in a room that is
    // not square. It is 1 at the lamp, 0.5 at a distance of 0.325 and 0 from 0.65 on.
    const float nearness = 1 - glm::smoothstep(0.0f, 0.65f, glm::length((point - lamp) / level.area.size));
    // Multiplying by the scene's own alpha keeps the glow off what is not painted.
    return Color(Vec3(kButter), color.a * kStrength * nearness);
  });
  return glow;
}

/// The section in colour, on what is already pasted in lilac.
Picture Blueprint(const Level& level, size_t section) {
  Elements earlier = level.WholeScene();
  // Keeps the background and the sections before this one: for index 2 that is three elements, the
  // background and sections 0 and 1.
  earlier.resize(section + 1);
  Picture picture = Uncolored(RoomPicture(level, earlier, kBlueprintDensity));
  level.drawing->Paint({level.sections[section].element}, picture);
  return picture;
}

Picture Framed(const Picture& picture) {
  // In pixels, from the picture outward.
  const std::pair<float, Color> bands[] = {{3, kPlum}, {15, kWood}, {18, kPlum}};
  const float pixel = picture.PixelSize().x;
  // The widest band is 18 pixels, and one more is left free around it.
  Picture framed = picture.Padded((std::end(bands)[-1].first + 1) * pixel);
  // Each band goes behind what is there, so it shows only beyond the narrower ones: plum up to 3,
  // wood up to 15, plum up to 18. In reverse order the widest would hide the others.
  for (const auto& [width, color] : bands) {
    Picture band = picture.Padded(width * pixel);
    band.Fill(color);
    framed.Draw(band, Blend::Behind);
  }
  return framed;
}

/// The still stickers between animated ones, the first run with the background.
std::vector<Elements> StillRuns(const Level& level) {
  std::vector<Elements> runs{{level.background}};
  bool isOpen = true;
  for (const Level::Section& section : level.sections) {
    for (const Level::Sticker& sticker : section.stickers) {
      const bool isStill = !HasBones(sticker.element);
      // A run opens only when a still sticker follows an animated one, so neighbouring animated
      // stickers leave no empty run. Still A, animated B and C, still D give {background, A} and
      // {D}. Runs may span sections.
      if (isStill && !isOpen) runs.emplace_back();
      if (isStill) runs.back().push_back(sticker.element);
      isOpen = isStill;
    }
  }
  return runs;
}

}  // namespace

void BakeRoomPictures(const Level& level, Output& output) {
  const auto add = [&](const Asset& asset, const Picture& picture) { output.AddPicture(asset, picture, kArtScale); };
  add({"roombg", AssetName::RoomBg(level.id)}, RoomPicture(level, {level.background}, kBackgroundDensity));
  if (level.foreground)
    add({"roombg", AssetName::RoomBgCover(level.id)}, RoomPicture(level, {level.foreground}, kBackgroundDensity));
  add({"levelcompletelight", AssetName::LevelCompleteLight(level.id)},
      level.light ? RoomPicture(level, {level.light}, kLightDensity) : WarmGlow(level));
  // Hints count from 1, like the section ids, while Blueprint() takes the index from 0.
  for (size_t i = 0; i < level.sections.size(); ++i)
    add({"sectionhint", AssetName::HardModeHintAsset(level.id, i + 1)}, Blueprint(level, i));
}

void BakeEntrancePictures(const Level& level, Output& output) {
  const float scale = level.entrance->scale;
  const Kind kind = level.entrance->kind;
  const auto add = [&](const Asset& asset, const Picture& picture) { output.AddPicture(asset, picture, scale); };
  const auto mounted = [&](const Picture& picture) { return kind == Kind::Framed ? Framed(picture) : picture; };

  const Picture cover = RoomPicture(level, level.WholeScene(), scale);
  add({"lockedlevelcover", AssetName::LockedLevelCover(level.id)}, mounted(Uncolored(cover)));
  const std::vector<Elements> runs = StillRuns(level);
  for (size_t i = 0; i < runs.size(); ++i) {
    const Picture layer = RoomPicture(level, runs[i], scale);
    // Only the bottom layer carries the frame, so it is not painted again over the layers below.
    add({"levelentrancelayer", AssetName::LevelEntranceLayer(level.id, i + 1)}, i == 0 ? mounted(layer) : layer);
  }
  if (kind != Kind::Grouped) return;

  constexpr const char* kEffects = "selectlevelcovereffect";
  add({"levelcover", AssetName::LevelCover(level.id)}, cover);
  // Dividing by the scale turns pixels of the cover into units of the drawing: at 0.5, a ring of 8
  // pixels is 16 units wide.
  add({kEffects, AssetName::SelectedLevelCoverOutline(level.id)}, Ring(cover, kWhite, 8 / scale));
  add({kEffects, AssetName::SelectedLevelCoverGlow(level.id)}, Ring(cover, kButter, 8 / scale, 40 / scale));
  add({kEffects, AssetName::SelectedLevelCoverBg(level.id)}, cover.Silhouette(kPaper, 14 / scale, 8 / scale));
}

}  // namespace bake
