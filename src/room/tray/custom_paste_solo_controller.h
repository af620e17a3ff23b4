#pragma once

#include <utility>

#include "engine/core/ordered_map.h"
#include "engine/widgets/scroll_view.h"
#include "room/tray/room_item_solo.h"
#include "ui/widgets/custom_size_fitter.h"

class RoomItem;

struct CustomPasteSoloInitializeParams {
  const cfg::mode2::LevelMode2& LevelConfig;
  Loader& ResourceLoader;
  RoomItemSoloEvents events;
};

/// The item tray: a list with a cell for each item of a room's box, and two arrows that point to cells out of view.
/// Its layout is "roomlevel/ItemTray". The game's rooms do without it, and hand their items out of the box.
class CustomPasteSoloController : public Component {
 public:
  void Init(const CustomPasteSoloInitializeParams& params);

  /// Shows the cell of an item that has left the room. Throws when there is none.
  void RevertRoomItem(const RoomItem& item);
  void UpdateDragArrow();
  /// Whether the target lies wholly above the area in which a cell may fly, and the flight from the cell towards it.
  std::pair<bool, Vec3> CalculateDestFlyVector(const Node& cell, const Node& target) const;

 private:
  void ShowArrows(bool up, bool down);

  Part<Node> ArrowUpAnim{this, "ArrowUpAnim"};
  Part<Node> ArrowDownAnim{this, "ArrowDownAnim"};
  Part<ScrollView> StickerSoloSV{this, "TrayScrollView"};
  Part<Node> StickerSoloRoot{this, "StickerSoloRoot"};
  Part<CustomSizeFitter> StickersizeFitter{this, "StickerSoloContent"};
  Part<Node> StickerSoloArrowArea{this, "StickerSoloArrowArea"};
  Part<Node> FlyVaildArea{this, "FlyVaildArea"};
  Part<RoomItemSolo> RoomItemSoloPrefab{this, "RoomItemSoloPrefab"};
  OrderedMap<std::string, Handle<RoomItemSolo>> _soloId2SoloItemDic;
};
