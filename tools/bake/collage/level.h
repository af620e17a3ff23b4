#pragma once

#include <memory>

#include "art/drawing.h"
#include "job.h"

namespace bake {

/// What a level's drawing says, before anything is painted.
struct Level {
  struct Sticker {
    Element element;
    std::string id;
    std::string name;
    /// Its sub-tab in the decorate mode. A bonus sticker has none.
    std::string tag;
  };

  struct Section {
    Element element;
    std::vector<Sticker> stickers;
  };

  /// How the level's chapter shows it.
  struct Entrance {
    enum class Kind { Regular, Framed, Grouped };
    Kind kind = Kind::Regular;
    /// The size of the cover over that of the room.
    float scale = 1;
    std::optional<Vec2> label;
  };

  explicit Level(std::shared_ptr<const Drawing> source);

  /// The sticker of a section whose `id` is the value of an attribute.
  const Sticker& StickerNamedBy(Element element, const char* attribute) const;
  /// The background, the stickers and the foreground.
  Elements WholeScene() const;
  /// From the drawing to the game's coordinates: from the centre, with y up.
  Vec2 ToRoom(Vec2 point) const { return (point - area.Center()) * Vec2(1, -1); }
  /// Every picture of the level is on such a grid, so those of the whole room are centred on it.
  Grid GridOf(float density) const { return {density, area.Center()}; }

  std::shared_ptr<const Drawing> drawing;
  int id = 0;
  /// The `viewBox`, widened to a whole number of art pixels.
  Rect area;
  Element background;
  /// These two may be null.
  Element foreground;
  Element light;
  std::vector<Section> sections;
  std::vector<Sticker> bonuses;
  std::optional<Entrance> entrance;
};

}  // namespace bake
