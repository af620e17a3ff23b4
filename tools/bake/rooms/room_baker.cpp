/*
 * Bakes one room: its pictures, the table rows of its stickers and the row of the level. `Bake`
 * paints the background first, then lets `BakeItem` cut out each body and keep its picture in
 * `pictures_`. The cover and the reference picture are composed from these, so they must come
 * after all items. A body's picture is placed relative to the body's own cells, and `AreaOf` moves
 * it to its place in the room. Pictures are found by the address of their body, so the room must
 * stay unchanged while it is baked.
 */
#include "rooms/room_baker.h"

#include <fmt/core.h>

#include <algorithm>

#include "art/finish.h"
#include "art/skeleton.h"
#include "config/tables.h"
#include "foundation/asset_name.h"
#include "rooms/room_rules.h"
#include "rooms/solids.h"

namespace bake {
namespace {

namespace mode2 = cfg::mode2;
using Body = Room::Body;
using Item = Room::Item;
using Role = Room::Role;

constexpr Vec2 kBackgroundSize{GlobalConfiguration::RoomSizeX, GlobalConfiguration::RoomSizeY};
constexpr Vec2Int kCoverSize{546, 772};
constexpr float kBackgroundDensity = 1.25f;
constexpr Grid kItemGrid{kArtScale};
/// In units: how far art may reach beyond the outline of its cells. The outline drawn on their edge takes half of it.
constexpr float kOverhang = 5;

constexpr float kInitialZoom = 1;
constexpr float kLeastZoom = 0.8f;
constexpr float kGreatestZoom = 2;
/// Lets the corners of an enlarged room be pulled clear of the buttons.
constexpr Vec2 kPadding{60, 360};

constexpr Vec2 kReferenceShape{1, 4 / 3.0f};
constexpr float kReferenceMargin = 30;
constexpr Color kReferenceGround{0.84f, 0.92f, 0.97f, 1};
constexpr float kNameSize = 44;

// In canvas units of the tray.
constexpr float kTraySide = 160;
constexpr float kTrayEdge = 8;

cfg::Vector3Int CellRecord(Vec3Int cell) { return {cell.x, cell.y, cell.z}; }

mode2::StickerWithPosition Placed(const std::string& id, Vec3Int cell) {
  mode2::StickerWithPosition placed;
  placed.StickerId = id;
  placed.Position = CellRecord(cell);
  return placed;
}

// Sides without a rule keep the default. A table gets `PLACEABLE` below and `PLACE_TARGET` on top,
// while the floor and the walls have just the latter.
mode2::StickerItemData BlockOf(const Body& body) {
  mode2::StickerItemData block;
  block.Size = CellRecord(body.size);
  mode2::StickerPlacementConfig& rule = block.PlacementRule;
  // The addresses stand in the order x, y, z, so the number of the axis picks the field.
  if (body.restsAlong)
    *std::array{&rule.XNeg, &rule.YNeg, &rule.ZNeg}[*body.restsAlong] = mode2::PlacementType::PLACEABLE;
  if (body.carriesAlong)
    *std::array{&rule.XPos, &rule.YPos, &rule.ZPos}[*body.carriesAlong] = mode2::PlacementType::PLACE_TARGET;
  return block;
}

// The shell, the furniture and what comes from the box all end up as normal items.
std::shared_ptr<mode2::ItemType> TypeOf(Role role) {
  if (role == Role::Garbage) return std::make_shared<mode2::GarbageItem>();
  if (role == Role::Misplaced) return std::make_shared<mode2::MisplacedItem>();
  if (role == Role::Stain) return std::make_shared<mode2::StainItem>();
  return std::make_shared<mode2::NormalItem>();
}

/// Bakes one room. It keeps the picture of each body, from which the pictures of the whole room are put together.
class RoomBaker {
 public:
  RoomBaker(const Room& room, Output& output)
      : room_(room),
        drawing_(*room.drawing),
        output_(output),
        area_{ProjectBlock(room.size).Center() - kBackgroundSize / 2.0f, kBackgroundSize},
        background_(area_, Vec2Int(glm::round(kBackgroundSize * kBackgroundDensity))) {}

  void Bake(const Typeface& typeface) {
    drawing_.Paint({room_.background}, background_);
    // The part of the background that really has paint. The margins of the level row and the frame
    // of the reference picture are measured from it.
    const Rect painted = background_.Trimmed().Area();
    if (painted.size.x == 0) drawing_.Fail(room_.background, "the background is empty");
    // The recorded size follows from the area and `kArtScale`, so the lower density of the
    // background does not make it smaller in the game.
    output_.AddPicture({"roombg", AssetName::RoomBg(room_.id)}, background_, kArtScale);
    for (const Item& item : room_.items) BakeItem(item);
    AddLevelRow(painted);

    output_.AddPicture({"sectionhintinmode2", AssetName::SectionHintInMode2(room_.id)}, ReferencePicture(painted));
    // The cover is composed at its own small size from the start. The scale turns the width of the
    // background's area into the 546 pixels of the cover.
    output_.AddPicture({"lockedlevelcover", AssetName::LockedLevelCover(room_.id)},
                       Uncolored(Compose(Picture(area_, kCoverSize), MessyArrangement(room_))),
                       kCoverSize.x / kBackgroundSize.x);
    output_.AddPicture({"templevelname", fmt::format("TempLevelName{}", room_.id)}, NamePlate(typeface));
  }

 private:
  // An item of one body gives one row. A composite one gives a row for each part, which names the
  // item as its parent, and one for the item itself.
  void BakeItem(const Item& item) {
    for (const Body& body : item.bodies) {
      mode2::StickerConfig row = RowOf(item, body.id);
      row.ItemData = BlockOf(body);
      // The floor and the walls have no element, so their rows go without art.
      if (body.element) row.AssetData = BakeArt(item, body);
      if (item.IsComposite()) row.ParentId = item.id;
      output_.rows.Add<mode2::TbStickerMode2>(row);
    }
    if (item.IsComposite()) {
      mode2::StickerConfig row = RowOf(item, item.id);
      // Children are placed relative to the first part, which is itself listed at 0 0 0.
      for (const Body& part : item.bodies) row.Children.push_back(Placed(part.id, part.at - item.bodies[0].at));
      // This picture lies in room coordinates, unlike that of a single body, so the pivot is the
      // projected place of the first part.
      row.AssetData = AddPicture(item, item.id, WholePicture(item), Project(item.bodies[0].at));
      output_.rows.Add<mode2::TbStickerMode2>(row);
    }
    if (item.role == Role::Boxed) {
      const Picture whole = WholePicture(item);
      // The longer side becomes 160 units. A picture 320 units long gets scale 0.5, and its edge
      // is drawn 16 units wide to appear as 8.
      const float scale = kTraySide / std::max(whole.Area().size.x, whole.Area().size.y);
      output_.AddPicture({"stickercreatesticker", AssetName::StickerInCreateStickerAsset(item.id)},
                         WithEdge(whole, kWhite, kTrayEdge / scale), scale);
    }
  }

  // Fills in what all rows of an item have in common. The caller adds the block, the art and the
  // links between item and parts.
  mode2::StickerConfig RowOf(const Item& item, const std::string& id) {
    mode2::StickerConfig row;
    row.StickerId = id;
    row.ItemType = TypeOf(item.role);
    row.MetaData = mode2::StickerMetaData();
    row.MetaData->Description = output_.rows.AddText(item.name);
    // Parts cannot be flat, so the first body can speak for the whole item.
    row.MetaData->ItemType = item.bodies[0].isFlat ? mode2::StickerItemType::FLAT : mode2::StickerItemType::NORMAL;
    // Only what came from the box is saved, so nothing else may move.
    row.MetaData->IsMoveable = item.role == Role::Boxed;
    return row;
  }

  mode2::StickerAssetData BakeArt(const Item& item, const Body& body) {
    // The reference stays valid as more bodies are added, since a map does not move its entries.
    const Picture& picture = pictures_[&body] = drawing_.CutOut({body.element}, kItemGrid);
    if (picture.IsEmpty()) drawing_.Fail(body.element, "it has no art");
    // The draw order goes by cells, so art beyond them would be drawn over what stands in front of it.
    if (StrayBeyond(picture, body.size) > kOverhang) drawing_.Fail(body.element, "the art does not fit its cells");
    // The parts of an item are either all skeletons or all pictures.
    if (HasBones(item.element)) {
      // The skeleton gets the area and the grid of the still picture, so that the two cover the
      // same place.
      BakeSkeleton(drawing_, body.element, picture.Area(), kItemGrid,
                   {"anim", AssetName::StickerInSceneAnimAsset(body.id)}, output_, {"loop"});
    }
    // For most bodies the difference is 0 0 0. A flat one is kept one cell behind where it is
    // seen, and its pivot moves by that cell.
    return AddPicture(item, body.id, picture, Project(body.Cell() - body.at));
  }

  /// `pivot` is the point of the picture that the game puts on the corner of the item's cell.
  mode2::StickerAssetData AddPicture(const Item& item, const std::string& id, const Picture& picture, Vec2 pivot) {
    output_.AddPicture({"stickercreate", AssetName::StickerInCreateAsset(id)}, picture, kArtScale);
    // A picture that starts at -50 -80 and measures 100 by 100 has the point 0 0 at 0.5 and 0.8 of
    // its size. The row stores 0.5 and 0.2, because its y counts from the bottom.
    const Vec2 share = (pivot - picture.Area().min) / picture.Area().size;
    mode2::StickerAssetData art;
    art.AssetId = id;
    art.HasAnimation = HasBones(item.element);
    art.PivotPos = ToRecord({share.x, 1 - share.y});
    return art;
  }

  /// Where the body's picture lies in the room.
  Rect AreaOf(const Body& body) const {
    const Rect& area = pictures_.at(&body).Area();
    return {area.min + Project(body.at), area.size};
  }

  Picture WholePicture(const Item& item) const {
    Rect area = AreaOf(item.bodies[0]);
    for (const Body& body : item.bodies) area = Union(area, AreaOf(body));
    Picture whole(area, kItemGrid);
    // Later parts are drawn over earlier ones, so their order in the drawing matters.
    for (const Body& body : item.bodies) whole.DrawAt(pictures_.at(&body), AreaOf(body));
    return whole;
  }

  // The picture passed in decides the area and the density of the result. The background goes
  // first and covers whatever ground was filled in, and the bodies follow in the order of the
  // arrangement.
  Picture Compose(Picture picture, const Arrangement& bodies) const {
    picture.Draw(background_);
    for (const Body* body : bodies) {
      // The floor and the walls have no entry in `pictures_`, and `at` would throw for them. The
      // background already shows them.
      if (body->element) picture.DrawAt(pictures_.at(body), AreaOf(*body));
    }
    return picture;
  }

  Picture ReferencePicture(Rect painted) const {
    // The width decides and the height follows from the shape. Paint 940 units wide gives 1000
    // with its margins, and a height of about 1333.
    const Vec2 size = (painted.size.x + 2 * kReferenceMargin) * kReferenceShape;
    Picture ground({painted.Center() - size / 2.0f, size}, Grid{});
    ground.Fill(kReferenceGround);
    return Compose(std::move(ground), FinishedArrangement(room_));
  }

  void AddLevelRow(Rect painted) {
    mode2::LevelMode2 row;
    row.LevelId = room_.id;
    row.Name = output_.rows.AddText(room_.name);
    row.Music = room_.music;
    // The values are assigned by position, so their order must match that of the record's fields.
    row.MagnifierSettings.Fields() = std::tie(kInitialZoom, kLeastZoom, kGreatestZoom);
    row.Resoltion = ToRecord(kBackgroundSize);
    row.Padding = ToRecord(kPadding);
    // Both margins are shares of the background. If it is 1000 units wide and the paint starts 100
    // units in, `before.x` is 0.1.
    const Vec2 before = (painted.min - area_.min) / kBackgroundSize;
    const Vec2 after = (area_.Max() - painted.Max()) / kBackgroundSize;
    row.SidesClearPixelsPercentage = cfg::TransformTBLR();
    // The order is top, bottom, left, right. The smaller y is the top here.
    row.SidesClearPixelsPercentage->Fields() = std::tie(before.y, after.y, before.x, after.x);
    // This is the point 0 0 of the drawing, measured from the lower left corner of the background.
    // For an area from -500 -900 to 500 300 it is 500 300 before scaling.
    row.RoomCenter = ToRecord(Vec2(-area_.min.x, area_.Max().y) * kArtScale);
    row.RoomSize = CellRecord(room_.size);
    for (const Item& item : room_.items) {
      // An item from the box is listed twice: with its cell among the stickers of the second
      // stage, and by its id as part of the box. A composite item has one entry, at the cell of
      // its first part.
      const bool isBoxed = item.role == Role::Boxed;
      (isBoxed ? row.Stage2Stickers : row.InitialStickers).push_back(Placed(item.id, item.bodies[0].Cell()));
      if (isBoxed) row.StickersInBox.push_back(item.id);
    }
    output_.rows.Add<mode2::TbLevelMode2>(row);
  }

  /// A paper label, taped up at both ends.
  Picture NamePlate(const Typeface& typeface) const {
    const Lettering name = typeface.Letter(room_.name, kNameSize);
    // The plate is centred on 0 and grows with the name. A name 200 units wide gives a plate from
    // -144 to 144, and the letters move left by 100. They go in as outlines, so no character of
    // the name can upset the markup.
    const std::string svg =
        fmt::format(R"svg(<g stroke="#6B4F6E" stroke-width="3" stroke-linejoin="round">
        <rect x="-{0}" y="-40" width="{1}" height="80" rx="26" fill="#FFF7EC" stroke-width="4"/>
        <path d="M-{0}-44l30 8l-14 44l-30-8zM{0} 44l-30-8l14-44l30 8z" fill="#EFC1CF"/>
        <path d="{2}" transform="translate(-{3} 16)" fill="#6B4F6E" stroke-width="1.2"/></g>)svg",
                    name.width / 2 + kNameSize, name.width + 2 * kNameSize, name.path, name.width / 2);
    // The element refers to this document, which must therefore live until the picture has been
    // cut out.
    pugi::xml_document plate;
    plate.load_string(svg.c_str());
    return drawing_.CutOut({plate.first_child()}, kItemGrid);
  }

  const Room& room_;
  const Drawing& drawing_;
  Output& output_;
  /// What the background shows of the drawing.
  Rect area_;
  // Declared after `area_`, because the constructor builds it from that.
  Picture background_;
  std::map<const Body*, Picture> pictures_;
};

}  // namespace

void BakeRoom(const Room& room, const Typeface& typeface, Output& output) { RoomBaker(room, output).Bake(typeface); }

}  // namespace bake
