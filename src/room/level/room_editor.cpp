/*
 * Carries one held item, with what rests on it, from being picked up to being put down, returned
 * or discarded. EnterEditMode lifts the group out of the grid and the dependencies into
 * selection_, and the drag and button handlers do nothing while that is empty. During a drag the
 * group either jumps between cells that the matcher reports or, at the edge of the view, follows
 * the pointer while the room pans. The placed flag left by the last move decides whether letting
 * go keeps the item or sends it back. Each way out ends in ClearFieldsOnExitEditMode, so anything
 * still needed from the selection must be read before that.
 */
#include "room/level/room_editor.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/scene/screen.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_manager.h"
#include "room/tray/room_item_solo.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/feedback.h"
#include "ui/rect_geometry.h"
#include "ui/widgets/sticker_name_controller.h"

namespace {

std::vector<RoomItem*> AsItems(std::span<RoomBody* const> bodies) {
  std::vector<RoomItem*> items;
  for (RoomBody* body : bodies) items.push_back(&RoomItem::Of(body));
  return items;
}

// A rect of zero size adds a single point, which is how callers include origins and corners.
Rect Including(const Rect& rect, const Rect& other) {
  return Rect::FromCorners(glm::min(rect.min, other.min), glm::max(rect.Max(), other.Max()));
}

/// The least move along one axis that brings a span back between two limits. The upper limit comes first.
float ShiftInto(float low, float high, float lowerLimit, float upperLimit) {
  // For limits 0 to 10, a span of 8 to 12 gives -2, one of -3 to 2 gives 3, and one of 2 to 5
  // gives 0.
  return high > upperLimit ? upperLimit - high : std::max(lowerLimit - low, 0.f);
}

/// The fewest steps along one axis that bring a span between two limits; for a span too long for them, or one that no
/// whole number of steps brings between them, the number nearest to centring it.
int StepsInto(float low, float high, float lowerLimit, float upperLimit, float step) {
  const float centring = (lowerLimit + upperLimit - low - high) / 2;
  const float move = high - low > upperLimit - lowerLimit ? centring : ShiftInto(low, high, lowerLimit, upperLimit);
  // Rounds up, so that a partial step still clears the limit: 4 units at a step of 3 take 2 steps.
  // The sign comes from the move, so the step itself must be above zero.
  const int steps = static_cast<int>(std::ceil(std::abs(move) / step)) * (move < 0 ? -1 : 1);
  // Rounding up can overshoot the other limit. For limits 0 to 10, step 4 and a span of 2 to 11,
  // one step back gives -2 to 7, which does not fit; centring asks for -1.5, which rounds to 0
  // steps, and the span stays.
  const bool fits = low + steps * step >= lowerLimit && high + steps * step <= upperLimit;
  return fits ? steps : RoundToInt(centring / step);
}

}  // namespace

RoomEditor::RoomEditor(RoomContents& room, ItemBox& box, DraggableArea& area, Node& panel)
    : Object(PartOf{room}),
      room_(room),
      box_(box),
      area_(area),
      lines_(FindPart<DraggingLineDrawer>(panel, "DraggingLineDrawer")),
      nameLabel_(FindPart<StickerNameController>(panel, "StickerNameController")),
      StickerBehaviourArea(FindPart<Node>(panel, "StickerBehaviourArea")),
      MagnifierBoundary(FindPart<Node>(panel, "MagnifierBoundary")),
      ClearViewArea(FindPart<Node>(panel, "ClearViewArea")) {
  area_.onClick.Register(this, [this] { TryExitEditMode(); });
  area_.onBeginDrag.Register(this, [this] { OnBeginDrag(); });
  area_.onDragging.Register(this, [this](Vec2 position, Vec2 delta) { OnDragging(position, delta); });
  area_.onEndDrag.Register(this, [this] { OnEndDrag(); });
  FindPart<Button>(StickerBehaviourArea, "BtnRotate").onClick.Register(this, [this] { Flip(); });
  FindPart<Button>(StickerBehaviourArea, "BtnRevert").onClick.Register(this, [this] { ReturnSelection(); });
  // The tray and the name label keep to the edges of the window, so they move over the room as it changes shape.
  Screen::Resized().Register(this, [this] {
    // During a drag the item belongs to the pointer, and OnEndDrag lays it to rest anyway.
    if (!area_.IsDragging()) ShowHeldInView();
  });
}

// Taking hold

void RoomEditor::EnterEditMode(RoomItem& roomItem, StickerOriginLocation stickerOriginLocation,
                               RoomItemSolo* fromRoomItemSolo) {
  // A click on any part takes hold of the whole item. A call during an edit is ignored, so the
  // first selection has to end before another begins.
  RoomBody& held = roomItem.Root();
  if (selection_ || !held.GetIsMoveableConfig()) return;
  const std::vector<RoomItem*> items = AsItems(room_.dependencies.GetRoomItemsWithDependency(held));
  // Tested before anything is counted or changed, so a refused call leaves no trace.
  if (std::ranges::any_of(items, &RoomItem::GetIsDuringAnimation)) return;

  Count(&PlayerLevelLogData::edit_mode, &UnpackModeAdjustmentLogData::edit_mode);
  if (room_.save.Progress().inHintMode) Count(&PlayerLevelLogData::edit_mode_hint);

  // The selection is built from the dependencies, so it must come before the held item is taken
  // out of them below.
  selection_.emplace(held, room_.dependencies);
  for (RoomItem* item : items) {
    // Out of the grid, the group cannot be blocked by the cells it has just left.
    room_.grid.RemoveRoomItemFromGrid(*item);
    item->SetStickerOriginalLocation(stickerOriginLocation);
  }
  // Only the held item is unlinked here, and PutSelectionDown links only the held item again.
  room_.dependencies.RemoveRoomItemDependency(&held);
  fromRoomItemSolo_ = fromRoomItemSolo ? &fromRoomItemSolo->GetNode() : nullptr;

  nameLabel_.Appear(cfg::TextOf(held.Row().MetaData->Description_Ref));
  area_.UpdateDraggableArea(true);
  // An item taken from a tray by a drag follows the finger from there, and is brought into view only when let go.
  ShowSelectionAtRest(false);
}

std::vector<RoomItem*> RoomEditor::SelectedItems() const {
  std::vector<RoomItem*> items;
  for (const SelectedRoomItemInfo& member : *selection_) items.push_back(&RoomItem::Of(member.RoomItem));
  return items;
}

DropMatcher& RoomEditor::Matcher() {
  // Built at the first need and kept for the whole edit, because neither the bodies nor the
  // selection change their members meanwhile. The guide's cell is set anew at each call, since the
  // tutorial can move on while an item is held.
  if (!matcher_) matcher_.emplace(room_.grid, room_.Bodies(), *selection_);
  matcher_->guideTarget.reset();
  if (GuideManager::InStep(GuideManager::UnpackModeGuide, 2))
    matcher_->guideTarget = GlobalConfiguration::Mode2GuideStickerTargetPos;
  return *matcher_;
}

void RoomEditor::ShowHeldInView() {
  if (selection_) ShowSelectionAtRest(true);
}

// Positions come first, because BringIntoView measures the pictures where they are. It can change
// the cell, so the outline is drawn after it. The buttons must be active before FollowSelection,
// which otherwise returns at once.
void RoomEditor::ShowSelectionAtRest(bool bringIntoView) {
  for (RoomItem* item : SelectedItems()) room_.UpdateRoomItemWorldPositionAsPlaced(*item);
  const bool isPlaced = HeldItem()->GetIsPlaced();
  // An item that has nowhere to stand must not wait out of sight behind the tray or the buttons.
  if (!isPlaced && bringIntoView) BringIntoView();
  DrawLine(HeldItem()->PlaceableCornersGridPosition(),
           isPlaced ? DraggingLineType::Correct : DraggingLineType::UnCorrect, false);
  StickerBehaviourArea.SetActive(true);
  FollowSelection();
}

void RoomEditor::DrawLine(std::span<const Vec3Int> cells, DraggingLineType lineType, bool guideMode) {
  const RoomSpace space = room_.Space();
  std::vector<Vec3> points;
  for (const Vec3Int cell : cells) points.push_back(space.CellToWorld(cell));
  lines_.DrawLine(points, lineType, guideMode);
}

void RoomEditor::FollowSelection() {
  constexpr Vec3 kGap{0, 30, 0};
  if (!selection_ || !StickerBehaviourArea.IsActiveSelf()) return;
  Rect bounds = HeldItem()->GetNode().WorldBounds();
  for (const RoomItem* item : SelectedItems()) bounds = Including(bounds, item->GetNode().WorldBounds());
  const Vec2 above =
      Vec2(bounds.Center().x, bounds.Max().y) + Vec2(StickerBehaviourArea.Parent()->TransformVector(kGap));
  const Rect buttons = StickerBehaviourArea.LocalRect();
  const Rect view = MagnifierBoundary.WorldBounds();
  // Keeps the buttons wholly in view: in a view from 0 to 1000, buttons reaching from -100 to 100
  // around their node stay between 100 and 900.
  StickerBehaviourArea.SetPosition(glm::clamp(above, view.min - buttons.min, view.Max() - buttons.Max()));
}

// Dragging

void RoomEditor::OnBeginDrag() {
  if (!selection_) return;
  const Vec2 pointer = DraggableArea::Pointer();
  const Vec3 worldPointer = Screen::ToWorld(pointer);
  // The reference for the whole drag: HeldOriginAt uses the offset from the pointer, and a failed
  // match goes back to the orientation.
  for (SelectedRoomItemInfo& member : *selection_) {
    const RoomItem& item = RoomItem::Of(member.RoomItem);
    const Vec3 origin = item.GetWorldSpaceOriginPos();
    member.RoomItemBeginDragSnapshot = {RoomSpace(origin, room_.Space().GridSize()).CellBehind(worldPointer),
                                        pointer - Screen::FromWorld(origin), item.GetNode().Position() - worldPointer,
                                        item.GetOrientation()};
  }
  StickerBehaviourArea.SetActive(false);
  Audio::PlaySound("SoundEffect_PickUpSticker");
}

void RoomEditor::OnDragging(Vec2 position, Vec2 delta) {
  constexpr float kLeastSquaredStep = 0.01f;
  if (!selection_) return;

  Vec2 pressure(0);
  for (const SelectedRoomItemInfo& member : *selection_) {
    // Only the held item and its own parts press against the edge, not the items that rest on
    // them.
    if (&member.RoomItem->Root() != HeldItem()) continue;
    pressure += Extensions::GetPointDirection(MagnifierBoundary,
                                              position - member.RoomItemBeginDragSnapshot.ScreenSpaceDraggedOffset);
  }
  // Asked before the length of the step, so panning does not depend on how far the pointer has
  // just moved. Only the nodes move here; cell and placed flag stay as last matched, and the group
  // returns to that cell if the drag ends now.
  if (pressure != Vec2(0)) {
    if (magnifierMoveCallBack) magnifierMoveCallBack(-pressure);
    FollowPointerWithinBoundary();
    // Compared as squares, so the least step is 0.1 long. Shorter ones skip the matching.
    HideLine(false);
  } else if (glm::dot(delta, delta) >= kLeastSquaredStep) {
    if (!TrySnapToGuideTarget(position)) MatchAt(position);
    onDragMatched.Raise();
  }
}

// One cell is too small a mark for a finger or a mouse, so the tutorial's cell draws the item in from all around.
bool RoomEditor::TrySnapToGuideTarget(Vec2 pointer) {
  constexpr float kReachInCells = 8;
  const std::optional<Vec3Int> cell = Matcher().guideTarget;
  if (!cell) return false;

  const RoomSpace space = room_.Space();
  // Measured in world units, so the reach grows with the zoom: about 96 units at scale 1.
  if (glm::distance(HeldOriginAt(pointer), Vec2(space.CellToWorld(*cell))) > kReachInCells * space.GridSize())
    return false;
  const Placement placement = Matcher().MatchAllPlaceCondition(space, HeldItem()->GetPlaceableDirection(), *cell);
  if (placement) RoomItemCanPlaceOnDragging(*cell, placement.target);
  // False when the guide's cell does not accept the item either, and the caller then matches in
  // the ordinary way.
  return placement.isValid;
}

Vec2 RoomEditor::HeldOriginAt(Vec2 pointer) const {
  return Screen::ToWorld(pointer - selection_->Held().RoomItemBeginDragSnapshot.ScreenSpaceDraggedOffset);
}

void RoomEditor::MatchAt(Vec2 pointer) {
  Matcher().TryMatchAndPlaceRoomItem(
      {room_.Space(), Screen::ToWorld(pointer), HeldItem()->GetWorldSpacePositionDiffByPivot(),
       [this](Vec3Int cell, RoomBody* target) { RoomItemCanPlaceOnDragging(cell, target); },
       [this](Vec3Int cell) { RoomItemCannotPlaceOnDragging(cell); }});
}

void RoomEditor::RoomItemCanPlaceOnDragging(Vec3Int cell, RoomBody* target) {
  MoveSelection(cell, {true, target});
  HideLine(false);
}

void RoomEditor::RoomItemCannotPlaceOnDragging(Vec3Int cell) {
  // An item that fits nowhere shows as it was turned when the drag began.
  selection_->RestoreOrientationOfBeginDrag();
  MoveSelection(cell, {});
  DrawLine(HeldItem()->PlaceableCornersGridPosition(), DraggingLineType::UnCorrect, false);
}

// Drags, flips and BringIntoView all change the cell through here. MoveTo must come first, since
// the node positions and the correct mark are read from what it sets. An empty placement means not
// placed and resting on nothing.
void RoomEditor::MoveSelection(Vec3Int cell, Placement placement) {
  selection_->MoveTo(cell, placement.isValid, placement ? placement.target : nullptr);
  for (RoomItem* item : SelectedItems()) room_.UpdateRoomItemWorldPositionAsPlaced(*item);
  UpdateRoomItemInCorrectPosition(*HeldItem());
  room_.RequestResort();
}

// Wherever an item fits is a correct place for it.
void RoomEditor::UpdateRoomItemInCorrectPosition(RoomItem& item) const {
  // This is also what spares an item in RevertAllIncorrectPosStickers.
  item.SetIsInCorrectPosition(item.GetIsPlaced());
  item.UpdateHintView(room_.save.Progress().inHintMode);
}

void RoomEditor::FollowPointerWithinBoundary() {
  const Vec2 wanted = HeldOriginAt(DraggableArea::Pointer());
  const Vec2 move = wanted - Vec2(HeldItem()->GetNode().Position());

  Rect span{wanted, {0, 0}};
  for (const RoomItem* item : SelectedItems())
    span = Including(span, {Vec2(item->GetNode().Position()) + move, {0, 0}});
  const Rect limits = MagnifierBoundary.WorldBounds();
  // One shift for the whole group, so it keeps its shape. With limits 0 to 100 and origins that
  // would land at 90 and 110, both move by -10, to 80 and 100.
  const Vec2 shift{ShiftInto(span.min.x, span.Max().x, limits.min.x, limits.Max().x),
                   ShiftInto(span.min.y, span.Max().y, limits.min.y, limits.Max().y)};
  for (RoomItem* item : SelectedItems())
    item->GetNode().SetPosition(Vec3(Vec2(item->GetNode().Position()) + move + shift, 0));
}

void RoomEditor::BringIntoView() {
  // The selection moves by whole cells: across without rising, and straight up.
  constexpr Vec3Int kAcross{-1, 0, 1};
  constexpr Vec3Int kUp{0, 1, 0};
  // Of the view, what a selection that the room zooms out for may take, leaving it room to move by whole cells.
  constexpr float kZoomedShare = 0.95f;

  const Rect view = ClearViewArea.WorldBounds();
  const Rect picture = SelectionPicture();
  // A view of 400 by 300 and a picture of 500 by 200 give a fit of 0.8, so the room is asked to
  // zoom by 0.76.
  const float fit = std::min(view.size.x / picture.size.x, view.size.y / picture.size.y);
  if (fit < 1 && magnifierZoomCallBack) magnifierZoomCallBack(fit * kZoomedShare, picture.Center());

  // Space and picture are taken again after the zoom, or the steps would be counted in cells of
  // the old size.
  const RoomSpace space = room_.Space();
  const Vec3Int cell = HeldItem()->GetPositionInRoom();
  const Rect shown = SelectionPicture();
  const Vec3 origin = space.CellToWorld(cell);
  const float across = space.CellToWorld(cell + kAcross).x - origin.x;
  const float up = space.CellToWorld(cell + kUp).y - origin.y;
  const Vec3Int move = StepsInto(shown.min.x, shown.Max().x, view.min.x, view.Max().x, across) * kAcross +
                       StepsInto(shown.min.y, shown.Max().y, view.min.y, view.Max().y, up) * kUp;
  // Stays not placed, even if the new cell would accept it, until a drag or a flip matches it
  // again.
  if (move != Vec3Int(0)) MoveSelection(cell + move, {});
}

Rect RoomEditor::SelectionPicture() const {
  // The outline of the held item's cells is drawn too, and can reach beyond the pictures.
  const RoomSpace space = room_.Space();
  // Starts at the held item's own cell, so the rect has a true point to grow from even when no
  // part has a picture.
  Rect picture{Vec2(space.CellToWorld(HeldItem()->GetPositionInRoom())), {0, 0}};
  for (const Vec3Int corner : HeldItem()->PlaceableCornersGridPosition())
    picture = Including(picture, {Vec2(space.CellToWorld(corner)), {0, 0}});
  for (const RoomItem* item : SelectedItems()) {
    if (item->GetSelfGraphic()) picture = Including(picture, item->GetNode().WorldBounds());
  }
  return picture;
}

// The item is not put down yet: it stays selected until it is let go, returned or discarded.
void RoomEditor::OnEndDrag() {
  if (!selection_) return;
  ShowSelectionAtRest();
  onDragEnded.Raise();
}

// Letting go

void RoomEditor::TryExitEditMode() {
  if (!selection_) return;
  HeldItem()->GetIsPlaced() ? ExitEditModeAsPasteSucc() : ExitEditModeAsRevert();
  // Raised when the selection is already gone, so a listener may start a new edit.
  onEditEnded.Raise();
}

void RoomEditor::PutSelectionDown() {
  for (RoomItem* item : SelectedItems()) {
    room_.grid.AddRoomItemToGrid(*item);
    room_.UpdateRoomItemWorldPositionAsPlaced(*item);
  }
  // Reads the target from the selection, so it must come before the clearing.
  room_.dependencies.AddRoomItemDependency(selection_->Held().PasteTargetIfExisted, HeldItem());
  ClearFieldsOnExitEditMode();
}

void RoomEditor::ExitEditModeAsPasteSucc() {
  constexpr float kLandingSeconds = 0.2f;

  // Copied now, because PutSelectionDown empties the selection that this is read from.
  const std::vector<RoomItem*> items = SelectedItems();
  PutSelectionDown();
  Count(&PlayerLevelLogData::sticker_placement, &UnpackModeAdjustmentLogData::sticker_placement);
  // Raised once the grid and the dependencies hold the group again, so listeners see the finished
  // room.
  onRoomChanged.Raise();

  Audio::PlaySound("SoundEffect_PlaceStickerWithScaleAnim");
  After(this, kLandingSeconds, VibrateIfOn);
  const Vec2 pivot = room_.GetWorldSpacePivotPosition(items);
  for (RoomItem* item : items) item->PlayPlaceAnimation(pivot);
}

// Goes by where the item came from. From the box, it flies back in; from a tray, its entry there
// reappears and the copy in the room is destroyed; from the room, it returns to where it stood,
// with its old target.
void RoomEditor::ExitEditModeAsRevert() {
  switch (HeldItem()->GetStickerOriginalLocation()) {
    case StickerOriginLocation::Box:
      box_.RevertRoomItem2Box(*HeldItem());
      ClearFieldsOnExitEditMode();
      break;
    case StickerOriginLocation::BaseBoard:
      if (fromRoomItemSolo_) FindPart<RoomItemSolo>(*fromRoomItemSolo_).UpdateViewAsAppear();
      Discard();
      break;
    case StickerOriginLocation::Scene:
      selection_->Restore();
      PutSelectionDown();
      break;
  }
  QuilloryUI::GameToastPanel::ShowToast("这个位置无法放置");
  Audio::PlaySound("SoundEffect_StickerLayerWrong");
}

void RoomEditor::Discard() {
  if (!selection_) return;
  // No call to the grid is needed, as the group left it in EnterEditMode.
  for (RoomItem* item : SelectedItems()) {
    room_.Release(*item);
    item->GetNode().Destroy();
  }
  ClearFieldsOnExitEditMode();
}

void RoomEditor::ClearFieldsOnExitEditMode() {
  // The matcher was built on the selection, so it goes first.
  matcher_.reset();
  selection_.reset();
  HideLine(false);
  StickerBehaviourArea.SetActive(false);
  nameLabel_.Disappear();
  room_.RequestResort();
  area_.UpdateDraggableArea(false);
}

// The two buttons

void RoomEditor::Flip() {
  if (!selection_) return;
  selection_->FlipSelectedItemsAroundY();
  const Vec3Int cell = HeldItem()->GetPositionInRoom();
  // Tries the turned group at the same cell. If it does not fit, it stays turned there as not
  // placed, unlike a failed drag, which restores the orientation.
  MoveSelection(cell, Matcher().MatchAllPlaceCondition(room_.Space(), HeldItem()->GetPlaceableDirection(), cell));
  ShowSelectionAtRest();
  Count(&PlayerLevelLogData::sticker_rotate, &UnpackModeAdjustmentLogData::sticker_rotate);
}

// Takes the item out whether or not it fits where it is. The group must be popped before the
// selection is cleared.
void RoomEditor::ReturnSelection() {
  if (!selection_) return;
  PopOutOfRoom(SelectedItems());
  ClearFieldsOnExitEditMode();
  onRoomChanged.Raise();
  Count(&PlayerLevelLogData::sticker_remove);
}

// The items must have left the grid already. They are released at once, so the box holds them
// again while their nodes still play the animation.
void RoomEditor::PopOutOfRoom(std::span<RoomItem* const> items) {
  const Vec2 pivot = room_.GetWorldSpacePivotPosition(items);
  for (RoomItem* item : items) {
    room_.Release(*item);
    item->FinishAnimation();
    item->PlayRevertAnimation(pivot, revertRoomItemCallback);
  }
}

void RoomEditor::RevertAllIncorrectPosStickers() {
  // Ends the edit first, so that a held group is either back in the grid or out of the room before
  // the search.
  TryExitEditMode();
  for (RoomBody* body : room_.Bodies()) {
    // A body can leave with the group of an earlier one while this list still has it. Find is then
    // null, and it is not removed a second time.
    if (body->GetIsChildItem() || body->GetIsInCorrectPosition() || !room_.Find(body->GetStickerIdConfig())) continue;
    // What rests on a misplaced item goes with it, even if correct itself: a cup leaves with its
    // table.
    const std::vector<RoomItem*> group = AsItems(room_.dependencies.GetRoomItemsWithDependency(*body));
    for (const RoomItem* item : group) room_.grid.RemoveRoomItemFromGrid(*item);
    PopOutOfRoom(group);
  }
  onRoomChanged.Raise();
}

void RoomEditor::Count(int PlayerLevelLogData::* counter, int UnpackModeAdjustmentLogData::* adjustmentCounter) const {
  PlayerLevelLogData& log = room_.save.Counters();
  ++(log.*counter);
  // An adjustment adds to both the total and its own counter; an event without an adjustment
  // counter adds to the total alone.
  if (isAdjustment && adjustmentCounter) ++(log.unpackModeAdjustmentLogData.*adjustmentCounter);
  PlayerDataManager::Save();
}
