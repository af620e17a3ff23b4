/*
 * Checks the undo history through the sticker list it changes, and the overlap of two pictures
 * through generated textures that lie close to the limits for sample count and alpha.
 */
#include <gmock/gmock.h>

#include "decorate/rules/pixel_overlap.h"
#include "decorate/rules/undo_history.h"
#include "engine/graphics/pixels.h"

using namespace DecorateMode;

namespace {

TEST(UndoHistoryTest, KeepsAHundredStepsAndANewChangeCutsOffTheRedo) {
  StickerList list;
  UndoHistory history(list);
  for (int i = 0; i < 101; ++i) history.PushOp(std::make_unique<CreateStickerOp>(i, DecorateStickerInstance()));
  // The last of the 101 undos finds nothing to take back: the first step has dropped out of the
  // history, so its sticker stays, 101 - 100 = 1.
  for (int i = 0; i < 101; ++i) history.Undo();
  EXPECT_EQ(list.Count(), 1);
  history.Redo();
  history.PushOp(std::make_unique<FlipStickerOp>(0, false, true));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(list.Count(), 2);
}

/// 100 pixels square, and opaque in a strip at its bottom left.
Pixels Strip(Vec2Int size, std::uint8_t alpha = 255) {
  Pixels pixels({100, 100});
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) pixels.At({x, y}).a = alpha;
  }
  return pixels;
}

TEST(PixelOverlapTest, TakesFiveSamplesThatAreOpaqueInBoth) {
  // The probes hold pointers to these textures, which must therefore outlive the table of cases.
  // One more column of pixels lifts four samples to five.
  const Texture solid(Strip({100, 100})), fourSamples(Strip({20, 5})), fiveSamples(Strip({21, 5}));
  const Texture faint(Strip({100, 100}, 25)), dim(Strip({100, 100}, 26));
  const auto at = [](const Texture& texture, Vec2 position, Vec2 scale = Vec2(1)) {
    return OverlapProbe{&texture, Affine::From({position, 0}, 0, {scale, 1})};
  };
  // In the damaged save a scale of 3e38 is still finite, but twice that passes the float limit of
  // about 3.4e38 and becomes infinite.
  const std::tuple<const char*, OverlapProbe, bool> cases[] = {
      {"four samples", at(fourSamples, {0, 0}), false},
      {"five samples", at(fiveSamples, {0, 0}), true},
      {"too faint", at(faint, {0, 0}), false},
      {"just visible", at(dim, {0, 0}), true},
      {"edge to edge", at(solid, {100, 0}), false},
      {"only its clear part lies over", at(fiveSamples, {-50, 0}), false},
      {"the same, flipped", at(fiveSamples, {50, 0}, {-1, 1}), true},
      {"from a damaged save", at(solid, {0, 0}, Vec2(3e38f)), false},
      {"without a picture", {}, false},
  };
  for (const auto& [name, probe, overlaps] : cases) EXPECT_EQ(PixelOverlap(probe, at(solid, {0, 0})), overlaps) << name;
}

}  // namespace
