/*
 * Plays a room level through the screen: points are worked out from the scene's geometry and
 * raycasts, then handed to the player as taps and drags. Cleaning and unpacking ask the level what
 * is left instead of keeping a count of their own. A drag goes through `Grab`, which sets the
 * grip, then `CarryTo`, which adds that grip to its target, and then a release, so the order
 * matters. `SkipTutorials` and `SkipAhead` write to the save instead of touching the screen.
 */
#include "support/room_player.h"

#include <algorithm>
#include <stdexcept>

#include "config/vectors.h"
#include "engine/input/event_system.h"
#include "engine/scene/screen.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"

using namespace QuilloryUI;
using enum RoomItemRefTypeInLevel;

namespace {

Vec3Int ReferenceCell(const cfg::mode2::LevelMode2& level, const std::string& id) {
  const auto entry = std::ranges::find(level.Stage2Stickers, id, &cfg::mode2::StickerWithPosition::StickerId);
  if (entry == level.Stage2Stickers.end()) throw std::runtime_error(id + " is not in the reference picture");
  return Extensions::ToEngineVector3Int(entry->Position);
}

/// The points of a square grid about the origin, from the middle outward.
std::vector<Vec2> Around(int reach) {
  std::vector<Vec2> points;
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x) points.emplace_back(x, y);
  }
  // Sorted by squared distance, so that a search which stops at its first success ends near the
  // middle: for a reach of 1 that is (0, 0), then the four neighbours at 1, then the four corners
  // at 2.
  std::ranges::sort(points, {}, [](Vec2 point) { return glm::dot(point, point); });
  return points;
}

/// Past the sheets that hand touches down. Null where a button or nothing at all would take the tap.
RoomItem* ItemTakingTapAt(Vec2 point) {
  for (const Node* hit : EventSystem::Raycast(point)) {
    // The button is asked for before the item, so a button that sits inside an item still gives
    // null. A hit that belongs to neither is passed over.
    if (hit->GetComponentInParent<Button>()) return nullptr;
    if (auto* item = hit->GetComponentInParent<RoomItem>()) return item;
  }
  return nullptr;
}

}  // namespace

void RoomPlayer::SkipTutorials() {
  PlayerGameData& save = PlayerDataManager::playerGameData();
  save.completedCleanModeGuide = save.completedUnpackModeGuide = true;
}

void RoomPlayer::SkipAhead(int levelId, int unpackedCount) {
  const cfg::mode2::LevelMode2& level = Quillory::TbLevelMode2().Get(levelId);
  PlayerLevelProgressMode2Data& progress = RoomSave(levelId).Progress();
  // The whole progress is replaced, so items the save had already placed do not linger beside the
  // new ones.
  progress = {.beginCleanMode = true, .completedCleanMode = true};
  for (const std::string& id : level.StickersInBox) {
    // With a count of 2 the first two stickers of the box are placed, and the index stops at 2,
    // the next to come out. An index that counts up does not meet `kWholeBox`, -1, so the loop
    // then runs through the whole box.
    if (progress.nextGenerateRoomItemIndex == unpackedCount) break;
    progress.stickerId2StickerInfoDic.Add(id, {.StickerId = id,
                                               .PositionInRoom = ReferenceCell(level, id),
                                               .roomItemOrientation = RoomItemOrientation::Normal,
                                               .IsInCorrectPosition = true});
    ++progress.nextGenerateRoomItemIndex;
  }
}

CustomPasteController& RoomPlayer::Level() { return Player::Find<CustomPasteController>("GameMainMode2Panel/Room"); }

RoomItem& RoomPlayer::Held() {
  if (!Level().IsDuringEditMode()) throw std::runtime_error("no item is held");
  return *Level().SelectedRoomItem();
}

Vec3Int RoomPlayer::ReferenceCellOfHeld() { return ReferenceCell(Room().level, Held().GetStickerIdConfig()); }

Vec2 RoomPlayer::PointOn(RoomItem& item) {
  constexpr int kReach = 8;
  for (const RoomItem* part : item.GetAllPartOfItem()) {
    const Rect bounds = part->GetNode().WorldBounds();
    for (const Vec2 step : Around(kReach)) {
      // Steps run from -8 to 8 and are divided by 17, so the outermost points lie at 8/17, about
      // 0.47 of the size, from the centre: still inside the bounds.
      const Vec2 point = Screen::FromWorld({bounds.Center() + bounds.size * step / (2.f * kReach + 1), 0});
      const RoomItem* hit = ItemTakingTapAt(point);
      // Roots are compared, so a tap that lands on another part of the same item counts too.
      if (hit && &hit->Root() == &item.Root()) return point;
    }
  }
  throw std::runtime_error(item.GetStickerIdConfig() + " cannot be touched");
}

Vec2 RoomPlayer::PointOf(Vec3Int cell) { return Screen::FromWorld(Room().Space().CellToWorld(cell)); }

std::vector<RoomItem*> RoomPlayer::Mess(RoomItemRefTypeInLevel kind) {
  std::vector<RoomItem*> found;
  for (const auto& [id, item] : Room().Items()) {
    if (item->GetRoomItemRefTypeInLevel() == kind && !item->GetIsChildItem()) found.push_back(item);
  }
  return found;
}

void RoomPlayer::Open(int levelId, OpenGameMainMode2PanelFrom from) {
  PlayerDataManager::selectedLevelId() = levelId;
  const Task<> preload = Panels::Open(Screens::GameMainMode2, UILayer::BelowBackground, {from}).PreLoadAsync({});
  player_.WaitUntil([&] { return preload.IsDone(); });
  preload.Result();
  WaitUntilPlayable();
}

void RoomPlayer::WaitUntilPlayable() {
  // `TryFind` sees active nodes only, so an animation root or a mask that is merely inactive does
  // not hold up the wait.
  player_.WaitUntil([] {
    return Player::TryFind("GameMainMode2Panel") && PlayerDataManager::Mode2Data().beginCleanMode &&
           !Player::TryFind("ComeOutAnimRoot") && !Player::TryFind("BehaviourMaskPanel");
  });
}

void RoomPlayer::Wipe(const RoomItem& stain) {
  const Vec2 middle = Player::CenterOf(stain.GetNode());
  // The stroke is 60 units long and starts 40 before the middle, so the finger is already moving
  // when it crosses the stain.
  player_.Drag(middle - Vec2(40, 0), middle + Vec2(20, 0));
}

// Trash and misplaced items are listed afresh for every tap, so no pointer is kept across one.
// Those two loops end only because the taps take items off the lists.
void RoomPlayer::Clean() {
  player_.Tap("btnBroom");
  while (!Mess(Trash).empty()) TapItem(*Mess(Trash).front());
  player_.Tap("btnGloves");
  while (!Mess(Misplaced).empty()) TapItem(*Mess(Misplaced).front());
  if (!Mess(Stain).empty()) player_.Tap("btnRag");
  for (const RoomItem* stain : Mess(Stain)) {
    // The loop walks a list made before the first stroke. A stain that an earlier stroke took with
    // it is looked up by its pointer alone and skipped, without being dereferenced.
    if (std::ranges::count(Mess(Stain), stain) > 0) Wipe(*stain);
  }
  WaitUntilPlayable();
}

// Presses two drag thresholds to the left of the grip point and moves there within a frame, far
// enough to count as a drag. The finger ends at the item's origin plus `grip_`, the offset that
// `CarryTo` relies on afterwards.
void RoomPlayer::Grab() {
  const Vec2 origin = Screen::FromWorld(Held().GetWorldSpaceOriginPos());
  grip_ = {0, -30};
  player_.Press(origin + grip_ - Vec2(2 * EventSystem::kDragThreshold, 0));
  player_.MoveTo(origin + grip_, Player::kFrameSeconds);
}

void RoomPlayer::CarryTo(Vec2 point) {
  player_.MoveTo(point + grip_, 2 * Player::kFrameSeconds);
  player_.MoveTo(point + grip_ + Vec2(0.2f, 0), Player::kFrameSeconds);
}

void RoomPlayer::DragTo(Vec3Int cell) {
  constexpr float kNudge = 4;
  const auto hasArrived = [&] { return Held().GetIsPlaced() && Held().GetPositionInRoom() == cell; };
  Grab();
  // Tries the cell's own point first, then offsets in steps of 4 up to 28 units each way. The
  // finger stays down throughout and lifts only once the item is placed in exactly this cell.
  for (const Vec2 step : Around(7)) {
    CarryTo(PointOf(cell) + step * kNudge);
    if (hasArrived()) return player_.Release();
  }
  throw std::runtime_error(Held().GetStickerIdConfig() + " will not go to its cell");
}

void RoomPlayer::PutDown() {
  player_.TapAt({60, 420});
  player_.Wait(0.65);
}

void RoomPlayer::UnpackNext() {
  player_.Tap("btnGenerateNewRoomItem");
  // The tap before must leave the new item held, since both the look-up of its cell and the drag
  // throw otherwise.
  DragTo(ReferenceCellOfHeld());
  PutDown();
}

// Goes on from the saved index, so a room opened after `SkipAhead` with `kWholeBox` has nothing
// left to unpack, and the loop does not run.
Node& RoomPlayer::Finish() {
  while (Room().save.Progress().nextGenerateRoomItemIndex < std::ssize(Room().level.StickersInBox)) UnpackNext();
  // With the box empty, one more tap on it brings up the completing button, unless that is there
  // already.
  if (!Player::TryFind("BtnCompleteUnpack")) player_.Tap("btnGenerateNewRoomItem");
  player_.Tap(player_.WaitFor("BtnCompleteUnpack"));
  return player_.WaitFor("Button_GameWin");
}
