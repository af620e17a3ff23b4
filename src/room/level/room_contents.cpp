/*
 * Builds a level's room from its own items and the saved ones, and keeps the item map, the grid,
 * the dependencies and the draw order in step. Load goes in a fixed order: items are made, the
 * grid is filled with them, saved items that no longer stand are dropped, and dependencies are
 * worked out for the rest. Later changes enter through GenerateNewRoomItem and leave through
 * Release or TakeOut. World positions are computed from the room node as it is panned and zoomed
 * at that moment, so they hold only until the next pan or zoom.
 */
#include "room/level/room_contents.h"

#include <algorithm>
#include <limits>

#include "config/vectors.h"
#include "engine/assets/loader.h"
#include "engine/core/log.h"
#include "engine/scene/screen.h"
#include "foundation/asset_name.h"
#include "foundation/global_configuration.h"
#include "foundation/original_size_db.h"
#include "foundation/quillory.h"
#include "room/rules/draw_order.h"
#include "room/rules/placement_rules.h"

using namespace Extensions;
using GlobalConfiguration::StickerSizeRatio;

RoomContents::RoomContents(const Object& owner, Node& room, const cfg::mode2::LevelMode2& level, Loader& loader)
    : Object(PartOf{owner}),
      level(level),
      save(level.LevelId),
      _room(room),
      _resourceLoader(loader),
      ImgRoomBg(FindPart<Image>(room, "SelectedRoomBg")),
      RoomItemsRoot(FindPart<Node>(room, "RoomItemsRoot")),
      RoomItemPrefab(FindPart<RoomItem>(room, "RoomItemPrefab")) {}

Task<> RoomContents::Load() {
  ShowBackground();
  std::vector<RoomItem*> restored;
  for (const RoomItemPreinitializeParams& params : ItemsToLoad()) {
    RoomItem& root = GenerateNewRoomItem(params, true);
    // Only saved items are checked again; the level's own are taken as they come.
    if (!params.OriginInRoom) restored.push_back(&root);
    co_await EndOfFrame();
  }
  // Needs the items to exist already. The saved ones go in too, and KeepOnlyStandingItems takes
  // them out again before it tests them.
  grid.InitializeRoomSpace(ToEngineVector3Int(level.RoomSize), Bodies());
  KeepOnlyStandingItems(std::move(restored));
  // Comes after the rejected items are destroyed, so that no dependency leads to one of them.
  dependencies.InitializeRoomItemDependency(grid, Bodies());
  RequestResort();
}

void RoomContents::ShowBackground() {
  const std::string asset = AssetName::RoomBg(level.LevelId);
  ImgRoomBg.SetSprite(_resourceLoader.Load<Texture>("roombg", asset));
  ImageOriginalSizeEx::SetNativeSizeOriginal(&ImgRoomBg, "roombg", asset);
  // The background shrinks by the same ratio that GetWorldSpaceOriginPos applies to the room
  // centre. Changing one without the other shifts each item against the picture.
  ImgRoomBg.GetNode().SetSize(ImgRoomBg.GetNode().Size() / StickerSizeRatio);
}

std::vector<RoomItemPreinitializeParams> RoomContents::ItemsToLoad() const {
  const PlayerLevelProgressMode2Data& progress = save.Progress();
  std::vector<RoomItemPreinitializeParams> items;
  for (const cfg::mode2::StickerWithPosition& entry : level.InitialStickers) {
    const RoomItemRefTypeInLevel role = RoleOf(Quillory::TbStickerMode2().Get(entry.StickerId));
    // Anything but Scene counts as mess: it starts as not correctly placed, and stays away once
    // it, or the whole clean mode, is completed.
    const bool isMess = role != RoomItemRefTypeInLevel::Scene;
    if (isMess &&
        (progress.completedCleanMode || std::ranges::count(progress.cleanModeCompletedItemIds, entry.StickerId) > 0))
      continue;
    items.push_back({.PositionInRoom = ToEngineVector3Int(entry.Position),
                     .IsInCorrectPosition = !isMess,
                     .StickerId = entry.StickerId,
                     .OriginInRoom = true,
                     .RoomItemRefTypeInLevel = role});
  }
  for (const auto& [id, placement] : progress.stickerId2StickerInfoDic) {
    if (const char* reason = WhyNotRestorable(placement)) {
      Log::Warning("[CustomPasteController] saved item '{}' is skipped: {}", placement.StickerId, reason);
      continue;
    }
    items.push_back({.PositionInRoom = placement.PositionInRoom,
                     .RoomItemOrientation = placement.roomItemOrientation,
                     .IsInCorrectPosition = placement.IsInCorrectPosition,
                     .StickerId = placement.StickerId});
  }
  return items;
}

const char* RoomContents::WhyNotRestorable(const PastedStickerMode2Info& placement) const {
  // GenerateNewRoomItem throws on an unknown id, so an outdated entry is dropped here and the load
  // goes on.
  if (std::ranges::count(level.StickersInBox, placement.StickerId) == 0 ||
      !Quillory::TbStickerMode2().GetOrDefault(placement.StickerId)) {
    return "the level's box has no such item";
  }
  // Tests the saved cell alone. Whether the whole item fits is left to TrySettle.
  if (!RoomGrid::IsWithinRoom(placement.PositionInRoom, ToEngineVector3Int(level.RoomSize)))
    return "it lies outside the room";
  return nullptr;
}

// A content update can move the furniture from under a saved item, and a damaged save can put one anywhere. Each
// saved item must stand by the same rules as a drop, on the level's own items or on saved ones that stand. Those that
// do not are left out, which puts them back into the box. Items that rest on each other may come in any order, so the
// rest are tried again as long as one more has found its footing.
void RoomContents::KeepOnlyStandingItems(std::vector<RoomItem*> restored) {
  // Every saved item leaves the grid before the first is tried, or an item would collide with its
  // own cells or with one that is rejected later.
  for (RoomItem* root : restored) {
    for (RoomItem* part : root->GetAllPartOfItem()) {
      grid.RemoveRoomItemFromGrid(*part);
      part->SetIsPlaced(false);
    }
  }
  // With a cup saved before the table it stands on, the first pass settles only the table, the
  // second the cup, and the third finds nothing and ends the loop. Each pass but the last settles
  // at least one item, so n items take at most n + 1 passes.
  for (bool hasSettledOne = true; hasSettledOne;) {
    hasSettledOne = std::erase_if(restored, [this](RoomItem* root) { return TrySettle(*root); }) > 0;
  }
  for (RoomItem* root : restored) {
    Log::Warning("[CustomPasteController] saved item '{}' is skipped: it does not fit where it was saved",
                 root->GetStickerIdConfig());
    for (RoomItem* part : root->GetAllPartOfItem()) {
      Release(*part);
      part->GetNode().Destroy();
    }
  }
}

// All or nothing: the parts enter the grid only after each check has passed, so a failed try
// leaves the grid and the placed flags as they were.
bool RoomContents::TrySettle(RoomItem& root) {
  const Vec3Int cell = root.GetPositionInRoom();
  const std::vector<RoomItem*> parts = root.GetAllPartOfItem();
  const auto isFree = [this](const RoomItem* part) {
    return IsPlacementCollisionSatisfied(grid, *part, part->GetPositionInRoom());
  };
  if (!IsPlacementConfigSatisfied(grid, root.GetPlaceableDirection(), root, cell) ||
      !std::ranges::all_of(parts, isFree)) {
    return false;
  }
  // The flags are set before the draw order is checked, so that the check sees the item as placed,
  // and are taken back if the order is not sound.
  for (RoomItem* part : parts) part->SetIsPlaced(true);
  if (!CheckCanResort(Bodies()).isSound) {
    for (RoomItem* part : parts) part->SetIsPlaced(false);
    return false;
  }
  for (RoomItem* part : parts) grid.AddRoomItemToGrid(*part);
  return true;
}

RoomItem& RoomContents::GenerateNewRoomItem(RoomItemPreinitializeParams params, bool isPlaced) {
  const cfg::mode2::StickerConfig& row = Quillory::TbStickerMode2().Get(params.StickerId);
  // Checked before anything is instantiated, so a refused id leaves no node behind.
  if (_roomItemId2RoomItemDic.contains(row.StickerId))
    throw std::invalid_argument(row.StickerId + " is in the room already");

  RoomItem& root = Instantiate(RoomItemPrefab, RoomItemsRoot);
  // Copied before the children are added to the list, so each part shares the root's cell,
  // orientation and flags but not that list.
  RoomItemPreinitializeParams partParams = params;
  for (const cfg::mode2::StickerWithPosition& child : row.Children) {
    RoomItem& part = Instantiate(RoomItemPrefab, RoomItemsRoot);
    partParams.StickerId = child.StickerId;
    part.PreInit(partParams);
    params.ChildItemsList.push_back(&part);
  }
  // The children must exist by now, because the root receives them in its parameters, which are
  // moved away here.
  root.PreInit(std::move(params));

  for (RoomItem* part : root.GetAllPartOfItem()) {
    if (!_roomItemId2RoomItemDic.contains(part->GetStickerIdConfig()))
      _roomItemId2RoomItemDic.Add(part->GetStickerIdConfig(), part);
    part->Init(
        {_resourceLoader, [this](const auto& event, RoomItem& item) { onItemClicked.Raise(event, item); }, isPlaced});
    part->DeferredInit();
    UpdateRoomItemWorldPositionAsPlaced(*part);
  }
  return root;
}

// Once the id is erased, Find returns null and ItemBox counts the item as its own again, even
// while its node is still on the screen.
void RoomContents::Release(RoomItem& item) {
  dependencies.Forget(item);
  _roomItemId2RoomItemDic.erase(item.GetStickerIdConfig());
  item.SetEnabled(false);
}

std::vector<RoomItem*> RoomContents::TakeOut(RoomItem& item) {
  std::vector<RoomItem*> parts = item.GetAllPartOfItem();
  for (RoomItem* part : parts) {
    grid.RemoveRoomItemFromGrid(*part);
    Release(*part);
  }
  return parts;
}

// A copy, so callers may release items while they walk through it.
std::vector<RoomBody*> RoomContents::Bodies() const {
  std::vector<RoomBody*> bodies;
  for (const auto& [id, item] : _roomItemId2RoomItemDic) bodies.push_back(item);
  return bodies;
}

std::vector<RoomItem*> RoomContents::SettledPictures() {
  // The pictures are read in the order of the nodes, so that order must be current first.
  ResortQueue();
  std::vector<RoomItem*> pictures = RoomItemsRoot.GetComponentsInChildren<RoomItem>();
  std::erase_if(pictures, [](const RoomItem* item) {
    return !item->GetEnabled() || !item->GetIsPlaced() || !item->GetSelfGraphic();
  });
  for (RoomItem* item : pictures) item->FinishAnimation();
  return pictures;
}

// Follows the zoom: about 12 world units for a cell at scale 1, about 18 at scale 1.5.
float RoomContents::GridSize() const {
  // The float just above 12.
  constexpr float kCellUnits = 12.000001f;
  return kCellUnits * _room.LocalScale().x;
}

Vec3 RoomContents::GetWorldSpaceOriginPos() const {
  const Node& background = ImgRoomBg.GetNode();
  return background.TransformPoint(
      {background.LocalRect().min + ToEngineVector2(level.RoomCenter) / StickerSizeRatio, 0});
}

Vec3 RoomContents::GetRoomItemWorldPositionIfPlaced(const RoomItem& item, Vec3Int cell) const {
  return Space().CellToWorld(cell) - item.GetWorldSpacePositionDiffByPivot();
}

void RoomContents::UpdateRoomItemWorldPositionAsPlaced(RoomItem& item) const {
  item.GetNode().SetPosition(GetRoomItemWorldPositionIfPlaced(item, item.GetPositionInRoom()));
}

// With the pointer at (300, 200) and an offset of (20, 10), the item's origin goes to screen point
// (280, 190).
void RoomContents::UpdateRoomItemWorldPositionAsDragging(Vec2 pointer, Vec2 screenSpaceDraggedOffset, RoomItem& item) {
  item.GetNode().SetPosition(Screen::ToWorld(pointer - screenSpaceDraggedOffset) -
                             item.GetWorldSpacePositionDiffByPivot());
}

// Takes the box around all cells, then its middle in x and z and its lowest y. Cells (0,0,0) to
// (2,1,2) and (2,3,0) to (4,4,4) give (2,0,2). Needs at least one item with a size.
Vec2 RoomContents::GetWorldSpacePivotPosition(std::span<RoomItem* const> items) const {
  Vec3 min(std::numeric_limits<float>::max());
  Vec3 max = -min;
  for (const RoomItem* item : items) {
    if (item->GetItemSize() == Vec3Int(0)) continue;
    min = glm::min(min, Vec3(item->GetPositionInRoom()));
    max = glm::max(max, Vec3(item->GetPositionInRoom() + item->GetItemSize()));
  }
  return Space().CellToWorld({(min.x + max.x) / 2, min.y, (min.z + max.z) / 2});
}

void RoomContents::ResortQueue() {
  // Clears the request as it reads it, so many changes between two calls cost a single sort.
  if (!std::exchange(_need2ResortQueue, false)) return;
  int index = 0;
  for (RoomBody* body : CheckCanResort(Bodies()).sortedItems) RoomItem::Of(body).GetNode().SetSiblingIndex(index++);
}
