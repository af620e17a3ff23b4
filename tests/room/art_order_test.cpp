#include <fmt/ranges.h>

#include <bit>
#include <cstdint>
#include <map>
#include <optional>

#include "room/rules/drop_matcher.h"
#include "room_test.h"

using namespace testing;

namespace {

/// In canvas units: outlines are drawn on the edges of the cells, so two items that touch share a line this wide.
constexpr int kSharedOutline = 3;

/// The opaque pixels of a picture as it stands in the room, one bit to a canvas unit, eroded by the width of an
/// outline.
class Footprint {
 public:
  /// Of the part where it stands now. Positions count from the projection of its cell, in units with y up.
  Footprint(const RoomItem& part, const RoomSpace& space, const Texture& picture) {
    const Node& node = part.GetNode();
    const float unit = space.GridSize() / 12;
    const Vec2 corner(space.CellToWorld(part.GetPositionInRoom()));
    const Rect bounds = node.WorldBounds();
    at_ = Vec2Int(glm::floor((bounds.min - corner) / unit));
    size_ = Vec2Int(glm::ceil((bounds.Max() - corner) / unit)) - at_;
    words_ = (size_.x + 63) / 64 + 1;
    std::vector<std::uint64_t> solid(static_cast<size_t>(words_ * size_.y));
    for (int y = 0; y < size_.y; ++y) {
      for (int x = 0; x < size_.x; ++x) {
        const Vec2 world = corner + (Vec2(at_ + Vec2Int(x, y)) + 0.5f) * unit;
        const Vec2 uv = (Vec2(node.InverseTransformPoint({world, 0})) - node.LocalRect().min) / node.Size();
        if (uv.x < 0 || uv.y < 0 || uv.x >= 1 || uv.y >= 1) continue;
        if (picture.AlphaAt(Vec2Int(uv * Vec2(picture.Size()))) >= 0.5f) solid[y * words_ + x / 64] |= 1ull << (x % 64);
      }
    }
    // A pixel stays when all within the outline's half width around it are solid.
    constexpr int kReach = kSharedOutline / 2;
    bits_.assign(solid.size(), 0);
    for (int y = kReach; y < size_.y - kReach; ++y) {
      for (int x = kReach; x < size_.x - kReach; ++x) {
        bool isCore = true;
        for (int dy = -kReach; dy <= kReach && isCore; ++dy) {
          for (int dx = -kReach; dx <= kReach && isCore; ++dx) isCore = Bit(solid, x + dx, y + dy);
        }
        if (isCore) bits_[y * words_ + x / 64] |= 1ull << (x % 64);
      }
    }
  }

  /// Calls `onShared(pixel)` for each pixel where the two meet, with this one's cell at `offset` units from the
  /// other's, until it returns false. The pixel counts from the other's cell.
  template <class OnShared>
  void ForEachShared(const Footprint& other, Vec2Int offset, OnShared onShared) const {
    const Vec2Int min = glm::max(at_ + offset, other.at_);
    const Vec2Int max = glm::min(at_ + offset + size_, other.at_ + other.size_);
    for (int y = min.y; y < max.y; ++y) {
      for (int x = min.x; x < max.x; x += 64) {
        const std::uint64_t mine = Word(x - at_.x - offset.x, y - at_.y - offset.y);
        const std::uint64_t theirs = other.Word(x - other.at_.x, y - other.at_.y);
        const int count = std::min(64, max.x - x);
        for (std::uint64_t shared = mine & theirs & (count == 64 ? ~0ull : (1ull << count) - 1); shared != 0;
             shared &= shared - 1) {
          if (!onShared(Vec2Int(x + std::countr_zero(shared), y))) return;
        }
      }
    }
  }

 private:
  bool Bit(const std::vector<std::uint64_t>& bits, int x, int y) const {
    return bits[y * words_ + x / 64] >> (x % 64) & 1;
  }
  /// The 64 pixels of a row from x on.
  std::uint64_t Word(int x, int y) const {
    const std::uint64_t* row = &bits_[y * words_];
    const int word = x / 64;
    const int shift = x % 64;
    const std::uint64_t low = row[word] >> shift;
    return shift == 0 || word + 1 >= words_ ? low : low | row[word + 1] << (64 - shift);
  }

  Vec2Int at_{0};
  Vec2Int size_{0};
  int words_ = 0;
  std::vector<std::uint64_t> bits_;
};

struct Pictured {
  RoomItem* part;
  Footprint footprint;
};

class EveryRoomsArt : public RoomTest, public WithParamInterface<int> {
 protected:
  std::vector<Pictured> Footprints(std::span<RoomItem* const> parts) {
    std::vector<Pictured> result;
    for (RoomItem* part : parts) {
      const std::shared_ptr<Texture> picture = part->LoadPicture(loader_);
      if (!part->GetIsPlaced() || !picture) continue;
      Room().UpdateRoomItemWorldPositionAsPlaced(*part);
      result.push_back({part, Footprint(*part, Room().Space(), *picture)});
    }
    return result;
  }

  Loader loader_;
};

/// Where a cell lies from the room's corner, in canvas units with y up.
Vec2Int Projected(const RoomSpace& space, Vec3Int cell) {
  return glm::round(Vec2(space.CellToWorld(cell) - space.CellToWorld(Vec3(0))) / (space.GridSize() / 12));
}

/// In cells: how far a box is grown before a line of sight is tried on it, for the outline drawn on its edges.
constexpr float kOutlineMargin = 2.f / 12;

/// The lines of sight of a room: where they enter the boxes of items, in cells along them.
class Sight {
 public:
  explicit Sight(const RoomSpace& space)
      : space_(space),
        perStep_(1.f / space.VectorToRoom(RoomSpace::kForward)),
        acrossX_(space.VectorToRoom({space.GridSize() / 12, 0, 0}) / space.GridSize()),
        acrossY_(space.VectorToRoom({0, space.GridSize() / 12, 0}) / space.GridSize()) {
    // The margins of two boxes can bring the entry of either nearer by this much, at the steepest axis.
    tolerance_ = 2 * kOutlineMargin * Greatest(glm::abs(perStep_));
  }

  /// How much nearer one box must be entered than another to be judged in front.
  float Tolerance() const { return tolerance_; }

  /// In cells, where the line through the projection of a cell starts.
  Vec3 Start(Vec3Int cell) const {
    return space_.PointToRoom(Vec3(Vec2(space_.CellToWorld(cell)), 0)) / space_.GridSize();
  }
  /// Through the middle of a canvas unit counted from that start; none when the line misses the box.
  std::optional<float> Entry(Vec3 start, Vec2Int pixel, const DrawBox& box) const {
    const Vec3 origin = start + (pixel.x + 0.5f) * acrossX_ + (pixel.y + 0.5f) * acrossY_;
    const Vec3 toLow = (Vec3(box.min) - kOutlineMargin - origin) * perStep_;
    const Vec3 toHigh = (Vec3(box.max) + kOutlineMargin - origin) * perStep_;
    const float entry = Greatest(glm::min(toLow, toHigh));
    if (entry > Least(glm::max(toLow, toHigh))) return std::nullopt;
    return entry;
  }

 private:
  static float Greatest(Vec3 v) { return std::max({v.x, v.y, v.z}); }
  static float Least(Vec3 v) { return std::min({v.x, v.y, v.z}); }

  RoomSpace space_;
  Vec3 perStep_;
  /// In cells, for a canvas unit to the right and one up.
  Vec3 acrossX_;
  Vec3 acrossY_;
  float tolerance_;
};

std::string Named(const RoomBody& body, Vec3Int cell) {
  return fmt::format("{} at ({}, {}, {})", body.GetStickerIdConfig(), cell.x, cell.y, cell.z);
}

// Where the pictures of two items meet, the one in front is the one whose box the line of sight through the shared
// pixels enters first, and it must be drawn later. Lines that miss either box, or enter both at about the same depth,
// as on an edge that two outlines share, do not judge.
TEST_P(EveryRoomsArt, ShowsInFrontWhatStandsInFrontWhereverAnItemGoes) {
  roomId = GetParam();
  OpenUnpacked(kWholeBox);
  RoomContents& room = Room();
  const RoomSpace space = room.Space();
  std::vector<RoomItem*> all;
  for (const auto& [id, item] : room.Items()) all.push_back(item);
  const std::vector<Pictured> standing = Footprints(all);
  const std::vector<RoomBody*> bodies = room.Bodies();

  // By the pair and what is wrong, the cells of the first.
  std::map<std::string, std::vector<std::string>> faults;
  const Sight sight(space);
  const auto check = [&](const Pictured& moved, Vec3Int cell, const Pictured& other) {
    const Vec3Int otherCell = other.part->GetPositionInRoom();
    RoomBody* pair[] = {moved.part, other.part};
    const DrawBox boxes[] = {{*moved.part, cell}, {*other.part, otherCell}};
    std::optional<DrawOrder> order;
    std::string fault;
    const Vec2Int offset = Projected(space, cell) - Projected(space, otherCell);
    const Vec3 start = sight.Start(otherCell);
    moved.footprint.ForEachShared(other.footprint, offset, [&](Vec2Int pixel) {
      if (!order) order = CheckCanResort(pair);
      if (order->sortedItems.size() != 2) {
        fault = "neither stands before the other";
        return false;
      }
      // A wrong order shows over an area, so one pixel in four is judged.
      if ((pixel.x | pixel.y) & 1) return true;
      const std::optional<float> entries[] = {sight.Entry(start, pixel, boxes[0]), sight.Entry(start, pixel, boxes[1])};
      if (!entries[0] || !entries[1] || std::abs(*entries[0] - *entries[1]) <= sight.Tolerance()) return true;
      const RoomBody* nearer = pair[*entries[0] < *entries[1] ? 0 : 1];
      if (nearer == order->sortedItems[1]) return true;
      fault = fmt::format("{} stands in front but is drawn behind", nearer->GetStickerIdConfig());
      return false;
    });
    if (!fault.empty())
      faults[fmt::format("{} and {}: {}", moved.part->GetStickerIdConfig(), Named(*other.part, otherCell), fault)]
          .push_back(fmt::format("({}, {}, {})", cell.x, cell.y, cell.z));
  };
  for (const Pictured& first : standing) {
    for (const Pictured& second : standing) {
      if (first.part < second.part) check(first, first.part->GetPositionInRoom(), second);
    }
  }

  const Vec3Int count = room.grid.GridCount();
  for (RoomItem* item : all) {
    if (item->GetIsChildItem() || !item->GetIsMoveableConfig()) continue;
    Selection selection(*item, room.dependencies);
    for (const SelectedRoomItemInfo& member : selection) room.grid.RemoveRoomItemFromGrid(*member.RoomItem);
    room.dependencies.RemoveRoomItemDependency(item);
    std::vector<RoomItem*> parts;
    for (const SelectedRoomItemInfo& member : selection) parts.push_back(&RoomItem::Of(member.RoomItem));
    const auto isMoving = [&](const RoomItem* part) { return std::ranges::find(parts, part) != parts.end(); };

    DropMatcher matcher(room.grid, bodies, selection);
    for (const bool flipped : {false, true}) {
      if (flipped) selection.FlipSelectedItemsAroundY();
      selection.MoveTo(selection.Held().RoomItemSelectedSnapshot.PositionInRoom, true, nullptr);
      const std::vector<Pictured> moving = Footprints(parts);
      Extensions::ForEachGridCell(count + Vec3Int(1), Vec3Int(-1), [&](Vec3Int cell) {
        if (!matcher.MatchAllPlaceCondition(space, item->GetPlaceableDirection(), cell)) return;
        selection.MoveTo(cell, true, nullptr);
        for (const Pictured& moved : moving) {
          for (const Pictured& other : standing) {
            if (!isMoving(other.part)) check(moved, moved.part->GetPositionInRoom(), other);
          }
        }
      });
    }

    selection.Restore();
    for (const SelectedRoomItemInfo& member : selection) {
      room.grid.AddRoomItemToGrid(*member.RoomItem);
      room.UpdateRoomItemWorldPositionAsPlaced(RoomItem::Of(member.RoomItem));
    }
    room.dependencies.AddRoomItemDependency(selection.Held().RoomItemSelectedSnapshot.ParentRoomItemOnSelected, item);
  }
  for (const auto& [pair, cells] : faults)
    ADD_FAILURE() << pair << ", with the first at " << fmt::format("{}", fmt::join(cells, " "));
}

INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoomsArt, Values(20001, 20002, 20003));

}  // namespace

namespace {

// Hung right above the edge of what stands below, each is drawn behind it.
TEST_F(RoomTest, AnItemHungAboveAnotherIsDrawnBehindIt) {
  const struct {
    int room;
    const char *hung, *below;
    Vec3Int cell;
  } cases[] = {{20003, "20003-44", "20003-4", {1, 35, 0}}, {20002, "20002-44", "20002-31", {0, 32, 21}}};
  for (const auto& [room, hung, below, cell] : cases) {
    roomId = room;
    OpenUnpacked(kWholeBox);
    TapItem(Item(hung));
    Grab();
    DragTo(cell);
    PutDown();
    EXPECT_EQ(Item(hung).GetPositionInRoom(), cell);
    EXPECT_LT(Item(hung).GetNode().SiblingIndex(), Item(below).GetNode().SiblingIndex()) << hung;
    Screenshot(fmt::format("room-{}-hung-above", room));
    // Each room opens on its own: leaving shows the chapter's menu, which would lie over a room opened straight after.
    Restart();
    SkipTutorials();
  }
}

}  // namespace
