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

  params_ = std::move(params);
  panel_ = &GetNode().GetComponentInParent<Panel>()->GetNode();
  parts_ = std::make_unique<Parts>(*this, *panel_, params_);
  co_await Contents().Load();
  InitializeUIComponent();
  isReady_ = true;
  co_await EndOfFrame();

  params_.SyncLevelProgressCallback(RoomItemId2RoomItemDic());
  UpdateAllRoomItemHintView();
  hasWin_ = params_.openFrom == OpenGameMainMode2PanelFrom::Adjustment;
  parts_->cleaning.Begin();
  ConnectParts();
  After(this, kFirstCheckSeconds, [this] { TryCompleteCleanMode(false); });
}

void CustomPasteController::InitializeUIComponent() {
  parts_->box.InitializeView();
  View<Image>("ImgHint").SetSprite(
      params_.ResourceLoader->Load<Texture>("sectionhintinmode2", AssetName::SectionHintInMode2(params_.LevelId)));
  if (IsCleaning()) {
    parts_->bars.ShowCleaning(parts_->cleaning.Progress());
  } else {
    parts_->bars.ShowUnpacking(UnpackProgress());
  }
}

void CustomPasteController::ConnectParts() {
  RoomEditor& editor = parts_->editor;
  editor.isAdjustment = params_.openFrom == OpenGameMainMode2PanelFrom::Adjustment;
  editor.revertRoomItemCallback = params_.RevertRoomItemCallback;
  editor.magnifierMoveCallBack = params_.MagnifierMoveCallBack;
  editor.onEditEnded.Register(this, [this] { parts_->bars.UpdateUnpackProgress(UnpackProgress()); });
  editor.onRoomChanged.Register(this, [this] {
    params_.SyncLevelProgressCallback(RoomItemId2RoomItemDic());
    if (hasWin_) SyncCompletedLevelData();
  });

  Contents().onItemClicked.Register(this,
                                    [this](const auto& event, RoomItem& item) { OnRoomItemClicked(event, item); });
  parts_->cleaning.onWorked.Register(this, [this] { TryCompleteCleanMode(false); });
  parts_->box.BtnNewRoomItemBox.onClick.Register(this, [this] { GenerateNewRoomItem(); });
  parts_->box.BtnCompleteUnpack.onClick.Register(this, [this] { Win(); });
  View<Button>("btnHint").onClick.Register(this, [this] { OnHintClicked(); });
  View<Button>("BtnHideHintArea").onClick.Register(this, [this] { View<Node>("BtnHideHintArea").SetActive(false); });
}

void CustomPasteController::Update() {
  if (!isReady_) return;
  if (Input::KeyDown("R")) GenerateNewRoomItem();
  parts_->area.OnDraggableAreaDragging();
}

void CustomPasteController::LateUpdate() {
  if (!isReady_) return;
  Contents().ResortQueue();
  parts_->cleaning.FollowMarkedItem();
  parts_->cleaning.ShowWrongToolToast();
  parts_->editor.FollowSelection();
}

void CustomPasteController::TryCompleteCleanMode(bool forceComplete) {
  if (!IsCleaning()) return;
  const float progress = parts_->cleaning.Progress();
  parts_->bars.UpdateCleanProgress(progress);
  if (progress < 1 && !forceComplete) return;

  Contents().save.Progress().completedCleanMode = true;
  parts_->bars.ChangeToUnpacking();
  params_.CompleteCleanModeCallBack();
  View<Node>("btnHint").SetActive(true);
  Audio::PlaySound("SoundEffect_StageGoalCompleted");
  parts_->cleaning.usingCleanTool.Set(CleaningTool::None);
  PlayerDataManager::Save();
}

void CustomPasteController::OnRoomItemClicked(const PointerEventData& event, RoomItem& item) {
  if (IsCleaning()) {
    parts_->cleaning.OnAnyRoomItemClickedInCleanMode(event, item);
  } else if (!item.GetIsMoveableConfig()) {
    Utility::PassEvent(event, PointerEventKind::PointerClick, &item.GetNode());
  } else {
    parts_->editor.EnterEditMode(item, StickerOriginLocation::Scene);
    if (IsDuringEditMode()) Audio::PlaySound("SoundEffect_DefaultButtonSound");
    if (GuideManager::InStep(UnpackModeGuide, 4) &&
        item.GetRootStickerIdConfig() == Contents().level.StickersInBox.front()) {
      GuideManager::RunNextStep(UnpackModeGuide);
    }
  }
}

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
    parts_->cleaning.PointAtAnItem();
  }
}

void CustomPasteController::UpdateAllRoomItemHintView() {
  for (const auto& [id, item] : RoomItemId2RoomItemDic()) item->UpdateHintView(Contents().save.Progress().inHintMode);
}

// New items

void CustomPasteController::GenerateNewRoomItem(std::optional<std::string> newSoloId) {
  ItemBox& box = parts_->box;
  if (IsCleaning() || IsDuringEditMode()) return;
  if (box.IsEmpty()) return box.Fold();
  RegisterNewDraggingItem({newSoloId.value_or(box.NextItemId()), box.StartCell(), StickerOriginLocation::Box});
  box.PlayOpening();
  GuideManager::RunNextStepIfInStep(UnpackModeGuide, 1);
}

void CustomPasteController::RegisterNewDraggingItem(const NewDraggingItemParams& params) {
  TryExitEditMode();
  RoomItem& root = Contents().GenerateNewRoomItem(
      {.PositionInRoom = params.originalPositionInRoom, .StickerId = params.stickerId}, false);
  for (RoomBody* part : root.GetChildRoomItems()) Contents().dependencies.AddRoomItemDependency(&root, part);
  parts_->editor.EnterEditMode(root, params.stickerOriginLocation, params.roomItemSolo);
}

void CustomPasteController::OnAnyNewRoomItemClick(RoomItemSolo& cell, const PointerEventData&) {
  RegisterNewDraggingItem({cell.StickerId(), Vec3Int(0), StickerOriginLocation::BaseBoard, &cell});
}

void CustomPasteController::OnAnyNewRoomItemBeginDrag(RoomItemSolo& cell, const PointerEventData&) {
  const Vec3Int start = Contents().Space().CellBehind(cell.GetNode().Position() + Vec3(0, 1, 0));
  RegisterNewDraggingItem({cell.StickerId(), start, StickerOriginLocation::BaseBoard, &cell});
  parts_->area.OnDraggableAreaBeginDrag();
}

bool CustomPasteController::OnAnyNewRoomItemEndDrag(const PointerEventData&) {
  parts_->area.OnDraggableAreaEndDrag();
  const RoomItem* item = SelectedRoomItem();
  if (item && Extensions::ContainsWorldPos(&View<Node>("StickerSoloEndDragVaildArea"), item->GetNode().Position()))
    return true;
  parts_->editor.Discard();
  GuideManager::RunPrevStepIfInStep(UnpackModeGuide, 2);
  return false;
}

// The end

float CustomPasteController::UnpackProgress() const {
  const auto& box = Contents().level.StickersInBox;
  const auto present = std::ranges::count_if(box, [this](const std::string& id) { return Contents().Find(id); });
  return ShareDone(present + clickedEmptyBox, box.size());
}

void CustomPasteController::Win() {
  TryExitEditMode();
  parts_->box.BtnCompleteUnpack.GetNode().SetActive(false);
  hasWin_ = true;
  SyncCompletedLevelData();
  if (!std::exchange(clickedEmptyBox, true)) parts_->bars.UpdateUnpackProgress(UnpackProgress());
  params_.GameoverCallback(true);
  parts_->bars.Leave();
}

void CustomPasteController::SyncCompletedLevelData() {
  auto& layout = Contents().save.Level().playerCompletedLevelProgressMode2Data.completedRoomItemInfos;
  layout.clear();
  for (const RoomItem* item : Contents().SettledPictures()) {
    layout.push_back({item->GetStickerIdConfig(), item->GetStickerMetadataId(), item->GetResId(),
                      item->GetOrientation(), item->GetNode().LocalPosition()});
  }
  PlayerDataManager::Save();
}

bool CustomPasteController::AllStickerPasted() const {
  const size_t roots = std::ranges::count_if(RoomItemId2RoomItemDic(),
                                             [](const auto& entry) { return !entry.second->GetIsChildItem(); });
  return !IsCleaning() && roots == Contents().level.InitialStickers.size() + Contents().level.StickersInBox.size();
}

void CustomPasteController::CheckIfGameOver() {
  if (!AllStickerPasted()) return;
  hasWin_ = true;
  SyncCompletedLevelData();
}

bool CustomPasteController::AllStickerPasteCorrectly(std::vector<RoomItem*>& incorrectItems) const {
  incorrectItems.clear();
  for (const std::string& id : Contents().level.StickersInBox) {
    RoomItem* item = Contents().Find(id);
    if (item && Contents().dependencies.SupportOf(*item) && !item->GetIsInCorrectPosition())
      incorrectItems.push_back(item);
  }
  return incorrectItems.empty();
}
