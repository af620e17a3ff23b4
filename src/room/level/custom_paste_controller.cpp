/*
 * Leads a room level from cleaning to unpacking and on to the win. `Init` builds the parts, loads
 * the room and connects the parts' events last; after that, taps and changes of the room come back
 * here as events, while `Update` steps the drag and `LateUpdate` refreshes what follows from it.
 * The saved `completedCleanMode` decides which stage a tap or the hint button serves. `_hasWin`
 * decides whether later changes also rewrite the finished layout.
 */
#include "room/level/custom_paste_controller.h"

#include <algorithm>

#include "engine/assets/loader.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/panels/panel.h"
#include "foundation/asset_name.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "guides/guide_manager.h"
#include "room/tray/room_item_solo.h"
#include "ui/rect_geometry.h"
#include "ui/touch/pass_event.h"

using GuideManager::UnpackModeGuide;

// Each part keeps to the order of declaration in `Parts`, since the later ones are handed the
// earlier: `cleaning` and `editor` need `room`, `box` and `area`, and `tutorials` needs `editor`.
// Moving a member in the struct changes what is already built when its neighbours are. The level's
// loader is dereferenced here, so it must be set.
CustomPasteController::Parts::Parts(CustomPasteController& owner, Node& panel,
                                    const CustomPasteInitializeParams& params)
    : room(owner, owner.GetNode(), Quillory::TbLevelMode2().Get(params.LevelId), *params.ResourceLoader),
      area(owner, panel),
      box(room, panel),
      cleaning(room, box, area, panel),
      editor(room, box, area, panel),
      tutorials(room, editor, panel),
      bars(owner, panel) {}

Task<> CustomPasteController::Init(CustomPasteInitializeParams params) {
  // A room without any mess goes on to the unpacking by itself.
  constexpr float kFirstCheckSeconds = 1.2f;

  // Stored before the parts are built and before the first wait, because the parts and the later
  // steps read `_params`.
  _params = std::move(params);
  _panel = &GetNode().GetComponentInParent<Panel>()->GetNode();
  _parts = std::make_unique<Parts>(*this, *_panel, _params);
  co_await Contents().Load();
  InitializeUIComponent();
  // Frames go by while the room loads, and `Update` and `LateUpdate` do nothing until this is set,
  // so they touch no half-loaded part.
  _isReady = true;
  co_await EndOfFrame();

  SyncLevelProgress();
  UpdateAllRoomItemHintView();
  // A room opened for adjustment counts as won already, so each change can rewrite the finished
  // layout without another tap on the win button.
  _hasWin = _params.openFrom == OpenGameMainMode2PanelFrom::Adjustment;
  _parts->cleaning.Begin();
  ConnectParts();
  After(this, kFirstCheckSeconds, [this] { TryCompleteCleanMode(false); });
}

void CustomPasteController::InitializeUIComponent() {
  _parts->box.InitializeView();
  View<Image>("ImgHint").SetSprite(
      _params.ResourceLoader->Load<Texture>("sectionhintinmode2", AssetName::SectionHintInMode2(_params.LevelId)));
  if (IsCleaning()) {
    _parts->bars.ShowCleaning(_parts->cleaning.Progress());
  } else {
    _parts->bars.ShowUnpacking(UnpackProgress());
  }
}

void CustomPasteController::ConnectParts() {
  RoomEditor& editor = _parts->editor;
  editor.isAdjustment = _params.openFrom == OpenGameMainMode2PanelFrom::Adjustment;
  editor.revertRoomItemCallback = _params.RevertRoomItemCallback;
  editor.magnifierMoveCallBack = _params.MagnifierMoveCallBack;
  editor.magnifierZoomCallBack = _params.MagnifierZoomCallBack;
  _parts->cleaning.showWholeRoom = _params.ShowWholeRoomCallBack;
  editor.onEditEnded.Register(this, [this] { _parts->bars.UpdateUnpackProgress(UnpackProgress()); });
  // The order matters: the placements are handed over and counted, then the box is reopened if
  // something came back, and only then is the layout considered. If a won room sends one item
  // back, the box holds 1 and the old layout stands; once that item is out and the box is empty,
  // the next change writes the new one.
  editor.onRoomChanged.Register(this, [this] {
    SyncLevelProgress();
    _parts->box.Refill();
    // The finished room is written only whole, once the box is empty again.
    if (_hasWin && !KeepsFinishedLayout()) SyncCompletedLevelData();
  });

  Contents().onItemClicked.Register(this,
                                    [this](const auto& event, RoomItem& item) { OnRoomItemClicked(event, item); });
  _parts->cleaning.onWorked.Register(this, [this] { TryCompleteCleanMode(false); });
  _parts->box.BtnNewRoomItemBox.onClick.Register(this, [this] { GenerateNewRoomItem(); });
  _parts->box.BtnCompleteUnpack.onClick.Register(this, [this] { Win(); });
  View<Button>("btnHint").onClick.Register(this, [this] { OnHintClicked(); });
  View<Button>("BtnHideHintArea").onClick.Register(this, [this] { View<Node>("BtnHideHintArea").SetActive(false); });
}

void CustomPasteController::SyncLevelProgress() {
  _params.SyncLevelProgressCallback(RoomItemId2RoomItemDic());
  _parts->box.CountPlacedItems();
}

void CustomPasteController::Update() {
  if (!_isReady) return;
  if (Input::KeyDown("R")) GenerateNewRoomItem();
  _parts->area.OnDraggableAreaDragging();
}

void CustomPasteController::LateUpdate() {
  if (!_isReady) return;
  Contents().ResortQueue();
  _parts->cleaning.FollowMarkedItem();
  _parts->cleaning.ShowWrongToolToast();
  _parts->editor.FollowSelection();
}

// Called by the timer, by each piece of cleaning work and from outside. The first check makes
// repeated calls harmless, so the stage ends once. At a progress of 0.8 only the bar moves, unless
// the end is forced.
void CustomPasteController::TryCompleteCleanMode(bool forceComplete) {
  if (!IsCleaning()) return;
  const float progress = _parts->cleaning.Progress();
  _parts->bars.UpdateCleanProgress(progress);
  if (progress < 1 && !forceComplete) return;

  // Set before the callback and the change of tool, as `IsCleaning` reads it and whatever they
  // trigger must already find the room in unpacking.
  Contents().save.Progress().completedCleanMode = true;
  _parts->bars.ChangeToUnpacking();
  _params.CompleteCleanModeCallBack();
  View<Node>("btnHint").SetActive(true);
  Audio::PlaySound("SoundEffect_StageGoalCompleted");
  _parts->cleaning.usingCleanTool.Set(CleaningTool::None);
  PlayerDataManager::Save();
}

void CustomPasteController::OnRoomItemClicked(const PointerEventData& event, RoomItem& item) {
  if (IsCleaning()) {
    _parts->cleaning.OnAnyRoomItemClickedInCleanMode(event, item);
  } else if (!item.GetIsMoveableConfig()) {
    Utility::PassEvent(event, PointerEventKind::PointerClick, &item.GetNode());
  } else {
    _parts->editor.EnterEditMode(item, StickerOriginLocation::Scene);
    // Asked after the call, so the sound is heard only if an item is really in hand.
    if (IsDuringEditMode()) Audio::PlaySound("SoundEffect_DefaultButtonSound");
    if (GuideManager::InStep(UnpackModeGuide, 4) &&
        item.GetRootStickerIdConfig() == Contents().level.StickersInBox.front()) {
      GuideManager::RunNextStep(UnpackModeGuide);
    }
  }
}

// An open photo is closed first, whatever the stage. Otherwise unpacking opens the photo, and
// cleaning counts one use of the hint and marks a mess.
void CustomPasteController::OnHintClicked() {
  Node& photo = View<Node>("BtnHideHintArea");
  if (photo.IsActiveSelf()) {
    photo.SetActive(false);
  } else if (!IsCleaning()) {
    photo.SetActive(true);
    GuideManager::RunNextStepIfInStep(UnpackModeGuide, 5);
  } else {
    ++Contents().save.Counters().hint_count;
    PlayerDataManager::Save();
    _parts->cleaning.PointAtAnItem();
  }
}

void CustomPasteController::UpdateAllRoomItemHintView() {
  for (const auto& [id, item] : RoomItemId2RoomItemDic()) item->UpdateHintView(Contents().save.Progress().inHintMode);
}

// New items

void CustomPasteController::GenerateNewRoomItem(std::optional<std::string> newSoloId) {
  ItemBox& box = _parts->box;
  // With an item in hand the box gives out nothing, so items leave it one at a time.
  if (IsCleaning() || IsDuringEditMode()) return;
  // Must come before `NextItemId`, which throws on an empty box and is evaluated below even when
  // an id was given. It is also the way to the win: the tap after the last item folds the box, and
  // that brings up the complete button.
  if (box.IsEmpty()) return box.Fold();
  RegisterNewDraggingItem({newSoloId.value_or(box.NextItemId()), box.StartCell(), StickerOriginLocation::Box});
  _parts->editor.ShowHeldInView();
  box.PlayOpening();
  GuideManager::RunNextStepIfInStep(UnpackModeGuide, 1);
}

void CustomPasteController::RegisterNewDraggingItem(const NewDraggingItemParams& params) {
  // Whatever is in hand is dealt with first, since the editor holds a single item.
  TryExitEditMode();
  RoomItem& root = Contents().GenerateNewRoomItem(
      {.PositionInRoom = params.originalPositionInRoom, .StickerId = params.stickerId}, false);
  // The parts are tied to their root before the edit starts, so the editor meets the item as one
  // whole.
  for (RoomBody* part : root.GetChildRoomItems()) Contents().dependencies.AddRoomItemDependency(&root, part);
  _parts->editor.EnterEditMode(root, params.stickerOriginLocation, params.roomItemSolo);
}

void CustomPasteController::OnAnyNewRoomItemClick(RoomItemSolo& cell, const PointerEventData&) {
  RegisterNewDraggingItem({cell.StickerId(), Vec3Int(0), StickerOriginLocation::BaseBoard, &cell});
  _parts->editor.ShowHeldInView();
}

void CustomPasteController::OnAnyNewRoomItemBeginDrag(RoomItemSolo& cell, const PointerEventData&) {
  // The starting cell is the one behind a point one unit above the tray cell.
  const Vec3Int start = Contents().Space().CellBehind(cell.GetNode().Position() + Vec3(0, 1, 0));
  RegisterNewDraggingItem({cell.StickerId(), start, StickerOriginLocation::BaseBoard, &cell});
  // This drag began on the tray and not on the sheet, so the sheet is told of it by hand. From
  // then on `Update` steps it like any other.
  _parts->area.OnDraggableAreaBeginDrag();
}

bool CustomPasteController::OnAnyNewRoomItemEndDrag(const PointerEventData&) {
  // Judged by the cell that the finger let go over, before an item that cannot stand there is brought into view.
  const RoomItem* item = SelectedRoomItem();
  // With nothing in hand this is false, and the drop counts as outside the room.
  const bool isInRoom = item && Extensions::ContainsWorldPos(
                                    &View<Node>("StickerSoloEndDragVaildArea"),
                                    Contents().GetRoomItemWorldPositionIfPlaced(*item, item->GetPositionInRoom()));
  _parts->area.OnDraggableAreaEndDrag();
  if (isInRoom) return true;
  _parts->editor.Discard();
  GuideManager::RunPrevStepIfInStep(UnpackModeGuide, 2);
  return false;
}

// The end

float CustomPasteController::UnpackProgress() const {
  const auto& box = Contents().level.StickersInBox;
  // An item counts as soon as it is in the room, even while it is still in hand, whereas
  // `CountPlacedItems` also asks that it is placed.
  const auto present = std::ranges::count_if(box, [this](const std::string& id) { return Contents().Find(id); });
  return ShareDone(present + clickedEmptyBox, box.size());
}

void CustomPasteController::Win() {
  TryExitEditMode();
  // Asked only after the edit has ended, so that it takes in whatever became of the item in hand.
  if (!_parts->box.IsEmpty()) return;
  _parts->box.BtnCompleteUnpack.GetNode().SetActive(false);
  _hasWin = true;
  SyncCompletedLevelData();
  // Only the first win moves the bar; the flag stays set for later ones.
  if (!std::exchange(clickedEmptyBox, true)) _parts->bars.UpdateUnpackProgress(UnpackProgress());
  _params.GameoverCallback(true);
  _parts->bars.Leave();
}

void CustomPasteController::SyncCompletedLevelData() {
  auto& layout = Contents().save.Level().playerCompletedLevelProgressMode2Data.completedRoomItemInfos;
  // The list is rebuilt from the items now in the room, with the old one kept aside just to look
  // up `unknownKeys`. Entries whose item has gone are dropped.
  std::vector<CompletedRoomItemInfo> stored = std::exchange(layout, {});
  for (const RoomItem* item : Contents().SettledPictures()) {
    CompletedRoomItemInfo info{.stickerId = item->GetStickerIdConfig(),
                               .stickerMetadataId = item->GetStickerMetadataId(),
                               .stickerResId = item->GetResId(),
                               .orientation = item->GetOrientation(),
                               .position = item->GetNode().LocalPosition()};
    // What a newer build noted on an item of an earlier finish stays with it.
    const auto same = std::ranges::find(stored, info.stickerId, &CompletedRoomItemInfo::stickerId);
    if (same != stored.end()) info.unknownKeys = std::move(same->unknownKeys);
    layout.push_back(std::move(info));
  }
  PlayerDataManager::Save();
}

bool CustomPasteController::AllStickerPasted() const {
  // Parts of an item have entries of their own in the map, so only roots are counted. With 4
  // initial items and 6 from the box, 10 roots are needed, however many parts they have.
  const size_t roots = std::ranges::count_if(RoomItemId2RoomItemDic(),
                                             [](const auto& entry) { return !entry.second->GetIsChildItem(); });
  return !IsCleaning() && roots == Contents().level.InitialStickers.size() + Contents().level.StickersInBox.size();
}

// Unlike `Win`, this records the finish without calling `GameoverCallback` or sending the bars
// away.
void CustomPasteController::CheckIfGameOver() {
  if (!AllStickerPasted()) return;
  _hasWin = true;
  SyncCompletedLevelData();
}

bool CustomPasteController::AllStickerPasteCorrectly(std::vector<RoomItem*>& incorrectItems) const {
  incorrectItems.clear();
  for (const std::string& id : Contents().level.StickersInBox) {
    RoomItem* item = Contents().Find(id);
    // Items not in the room, or resting on nothing, are passed over, so true does not mean that
    // everything is placed. Of three items, one still in the box, one without support and one
    // wrongly supported, only the last is listed.
    if (item && Contents().dependencies.SupportOf(*item) && !item->GetIsInCorrectPosition())
      incorrectItems.push_back(item);
  }
  return incorrectItems.empty();
}
