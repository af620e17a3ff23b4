/*
 * Cuts the stickers of a collage level out of its drawing, writes their pictures and fills in
 * their table rows. `BakeSticker` handles one sticker and leaves its scene picture and tray size
 * in a `BakedSticker`. `LinkLayers` and `LayOutSheet` then complete the rows of a whole section
 * from these, so they need every sticker of the section baked first. The baked stickers must stand
 * in the same order as the stickers of the section, since both are reached by one index.
 */
#include "collage/stickers.h"

#include <algorithm>

#include "art/finish.h"
#include "art/shelves.h"
#include "art/skeleton.h"
#include "foundation/asset_name.h"

namespace bake {
namespace {

using cfg::mode1::StickerSize;

// In canvas units of the tray. Small stickers are enlarged for the finger, and large ones shrunk.
constexpr float kLeastTraySide = 130;
constexpr float kGreatestTraySide = 280;
constexpr float kEdgeWidth = 9;
constexpr float kClickMargin = 20;
constexpr float kSheetWidth = 1080;
constexpr float kSheetMargin = 50;
constexpr float kSheetGap = 28;

constexpr float kTrayDensity = 1.4f;
constexpr float kClickAreaDensity = 0.3f;
constexpr float kHintWidth = 3;
constexpr Color kSmallStickerEdge{1, 0.87f, 0.4f, 1};

/// Outlines that merely graze each other share fewer art pixels than this.
constexpr int kLeastOverlap = 16;
/// The game follows no longer chain of layers.
constexpr int kLongestChain = 10;

// A side on a boundary goes to the larger class: 70 is S, 150 is M and 300 is L.
StickerSize SizeClass(float side) {
  return side < 70 ? StickerSize::XS : side < 150 ? StickerSize::S : side < 300 ? StickerSize::M : StickerSize::L;
}

/// The solid point nearest to the bottom left corner, in shares of the picture from that corner.
Vec2 GripOf(const Picture& picture) {
  // The search starts from the centre, whose squared distance is 0.5. A picture with no solid
  // point nearer to the corner than that keeps the centre as its grip.
  Vec2 grip{0.5f};
  for (int y = 0; y < picture.Size().y; ++y) {
    for (int x = 0; x < picture.Size().x; ++x) {
      // Rows count from the top and the grip from the bottom, hence the flip. In a picture 100
      // pixels high the last row, y = 99, gives 0.01.
      const Vec2 point = Vec2(x, picture.Size().y - y) / Vec2(picture.Size());
      if (picture.IsSolid({x, y}) && glm::dot(point, point) < glm::dot(grip, grip)) grip = point;
    }
  }
  return grip;
}

void BakeTrayPictures(const Level& level, Element element, BakedSticker& baked, Output& output) {
  cfg::mode1::Sticker& row = baked.row;
  // The scale, the id and the size class must already be in the row, and the scene picture in
  // `baked`.
  const float scale = row.DefaultScale;
  // A dragged sticker grows to its size in the room, where it should still have a pixel for each unit.
  const Picture plain = level.drawing->CutOut({element}, level.GridOf(std::max(1.0f, kTrayDensity * scale)));
  // Dividing by the scale keeps the edge equally wide in the tray for all stickers. At scale 0.5
  // it is drawn 18 units wide and shrinks to 9.
  const Picture tray =
      WithEdge(plain, row.StickerSize == StickerSize::XS ? kSmallStickerEdge : kWhite, kEdgeWidth / scale);
  output.AddPicture({"stickersolo", AssetName::StickerSoloAsset(row.StickerId)}, tray, kArtScale * scale);

  // A finger goes by the sticker's outline, so a press between its legs or its drapes must lift it too. Beyond the
  // outline and its margin, the sheet is left for scrolling the tray.
  Picture small(tray.Area(), Grid{kClickAreaDensity * scale, tray.Area().Center()});
  small.Draw(tray);
  output.AddPicture({"stickersoloclickarea", AssetName::StickerSoloClickAreaAsset(row.StickerId)},
                    small.Hull(kWhite).Silhouette(kWhite, kClickMargin / scale), kArtScale * scale);

  baked.traySize = tray.Area().size * scale;
  // The tray picture has a grid of its own and an edge, so its centre may differ from that of the
  // scene picture. The row keeps the difference, in art pixels.
  row.SoloSceneOffset =
      ToRecord((level.ToRoom(baked.scene.Area().Center()) - level.ToRoom(tray.Area().Center())) * kArtScale);
  row.GripUV = ToRecord(GripOf(tray));
}

// Both pictures must have the same pixel size, because the shift between them is counted in pixels
// of `a`. The scene pictures do, as they are all cut out at `kArtScale`.
bool Overlap(const Picture& a, const Picture& b) {
  if (!a.Area().Overlaps(b.Area())) return false;
  // If `a` begins 10 pixels to the right of `b`, the shift is 10 and the first column of `a` meets
  // column 10 of `b`.
  const Vec2Int shift(glm::round((a.Area().min - b.Area().min) / a.PixelSize()));
  int shared = 0;
  // The count is tested after each row, so it may pass the limit, which does not change the
  // answer.
  for (Vec2Int pixel{0}; pixel.y < a.Size().y && shared < kLeastOverlap; ++pixel.y) {
    for (pixel.x = 0; pixel.x < a.Size().x; ++pixel.x) shared += a.IsSolid(pixel) && b.IsSolid(pixel + shift);
  }
  return shared >= kLeastOverlap;
}

}  // namespace

BakedSticker BakeSticker(const Level& level, const Level::Sticker& sticker, Output& output) {
  const Grid grid = level.GridOf(kArtScale);
  BakedSticker baked{.scene = level.drawing->CutOut({sticker.element}, grid)};
  const Picture& scene = baked.scene;
  // This is checked before `side` serves as a divisor below.
  if (scene.IsEmpty()) level.drawing->Fail(sticker.element, "the sticker is empty");
  const float side = std::max(scene.Area().size.x, scene.Area().size.y);

  cfg::mode1::Sticker& row = baked.row;
  row.StickerId = sticker.id;
  row.Description = output.rows.AddText(sticker.name);
  row.StickerSize = SizeClass(side);
  row.HasAnimation = HasBones(sticker.element);
  // A side of 65 is raised to 130, which gives scale 2. A side of 560 is cut to 280, which gives
  // 0.5, and one of 200 keeps scale 1.
  row.DefaultScale = std::clamp(side, kLeastTraySide, kGreatestTraySide) / side;
  row.TargetPos = ToRecord(level.ToRoom(scene.Area().Center()));
  // A sticker without the attribute has the hint.
  row.HasColorHint = sticker.element.attribute("data-hint").as_bool(true);

  output.AddPicture({"stickerinscene", AssetName::StickerInSceneAsset(sticker.id)}, scene, kArtScale);
  output.AddPicture({"stickersolowithoutoutline", AssetName::StickerSoloWithoutOutlineAsset(sticker.id)}, scene,
                    kArtScale);
  if (row.HasColorHint) {
    // One pixel for each unit is enough for the rim, however dense the scene picture is.
    Picture small(scene.Area(), Vec2Int(scene.Area().size));
    small.Draw(scene);
    output.AddPicture({"colorhint", AssetName::ColorHintAsset(sticker.id)}, ColoredRim(small, kHintWidth), kArtScale);
  }
  if (row.HasAnimation) {
    BakeSkeleton(*level.drawing, sticker.element, scene.Area(), grid,
                 {"anim", AssetName::StickerInSceneAnimAsset(sticker.id)}, output, {"idle", "loop"});
  }
  // This reads the row, so it follows the lines that set the id, the size class and the scale.
  BakeTrayPictures(level, sticker.element, baked, output);
  return baked;
}

// A later sticker counts as lying on each earlier one that it overlaps. `chain` holds the length
// of the longest pile that ends with a sticker, itself included.
void LinkLayers(const Level& level, const Level::Section& section, std::vector<BakedSticker>& stickers) {
  std::vector<int> chain(stickers.size(), 1);
  for (size_t upper = 0; upper < stickers.size(); ++upper) {
    for (size_t lower = 0; lower < upper; ++lower) {
      if (!Overlap(stickers[upper].scene, stickers[lower].scene)) continue;
      stickers[lower].row.PostIdList.push_back(stickers[upper].row.StickerId);
      // `chain[lower]` is final by now, because the outer loop has already passed it. Three
      // stickers, each on the one before, get 1, 2 and 3.
      chain[upper] = std::max(chain[upper], chain[lower] + 1);
    }
    if (chain[upper] > kLongestChain)
      level.drawing->Fail(section.stickers[upper].element, "too many stickers of the section lie on one another");
  }
}

void LayOutSheet(std::vector<BakedSticker>& stickers) {
  constexpr float kWidth = kSheetWidth - 2 * kSheetMargin;
  std::vector<Vec2> sizes;
  for (const BakedSticker& sticker : stickers) sizes.push_back(sticker.traySize);
  // One gap is held back from the 980 units of width, to be spread around the boxes below.
  const std::vector<Shelf> shelves = PackShelves(sizes, kWidth - kSheetGap, kSheetGap);

  float bottom = kSheetMargin;
  // Positions grow upwards from the bottom, so walking the shelves backwards puts the first one on
  // top.
  for (auto shelf = shelves.rbegin(); shelf != shelves.rend(); ++shelf) {
    // Each box gets an equal share of the free width, half of it on either side. With 180 units
    // free and 3 boxes the gap is 60, and the first box starts at 50 + 30 = 80.
    const float gap = (kWidth - shelf->size.x) / shelf->boxes.size();
    float left = kSheetMargin + gap / 2;
    for (const size_t box : shelf->boxes) {
      // The position is that of the sticker's centre, so lower stickers sit halfway up their
      // shelf.
      stickers[box].row.PosInSheet = cfg::Vector2(left + sizes[box].x / 2, bottom + shelf->size.y / 2);
      left += sizes[box].x + gap;
    }
    bottom += shelf->size.y + kSheetGap;
  }
}

}  // namespace bake
