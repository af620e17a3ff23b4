/*
 * Runs the editor screen for one work. The work is loaded into `currSave`, the room and stickers
 * are built from it, and the live state stays in the scene until `WorkToStore` folds it back in.
 * The pause, quitting and save-and-exit handlers all store through that method, so they agree on
 * what is written. `currSave` stays empty when loading fails, and these handlers test it first.
 * Photo mode moves the same nodes that the saved view is read from, so the earlier view is held in
 * `viewBeforePhoto_` until it ends.
 */
#include "decorate/editor/decorate_main_panel.h"

#include <algorithm>

#include "decorate/decorate_mode_flow.h"
#include "decorate/decorate_save_preview_renderer.h"
#include "decorate/decorate_save_storage.h"
#include "decorate/menus/room_pickers.h"
#include "decorate/menus/select_decorate_mode_save_file_panel.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "ui/dialogs/game_toast_panel.h"

using namespace DecorateMode;

namespace QuilloryUI {
namespace {

// Shifts the node by the offset of its bounds' centre, so it works wherever the pivot lies: at
// (100, 0) with its centre at (30, -10), it goes to (70, 10).
void CenterRectAtWorldOrigin(Node& rt) { rt.SetPosition(Vec2(rt.Position()) - rt.WorldBounds().Center()); }

}  // namespace

void DecorateMainPanel::OnInit() {
  btnPrevStep->onClick.Register(this, [this] { stickers->Undo(); });
  btnNextStep->onClick.Register(this, [this] { stickers->Redo(); });
  btnPhoto->onClick.Register(this, [this] { viewBeforePhoto_ ? ExitPhotoMode() : EnterPhotoMode(); });
  btnChangeRoomBg->onClick.Register(this, [this] { OnClickChangeRoomBg(); });
  btnSaveAndExit->onClick.Register(this, [this] { OnClickSaveAndExit(); });
  stickers->History().changed.Register(this, [this] { RefreshUndoRedoButtons(); });
  // The event tells of changes alone, so the buttons' first state is set by hand.
  RefreshUndoRedoButtons();
  StickerToolBarArea->Init(*stickers);
  SceneBehaviourArea->Init(*stickers, *RoomBgRoot, *SceneAreaViewPort);
  // Save and exit is the only way out, so a game that is paused or ends keeps the work as that button would. A pause
  // leaves the player where they were, in photo mode too, and a work that cannot be stored is told of on their return.
  Application::PauseChanged().Register(this, [this](bool paused) {
    if (paused && currSave) DecorateModeFlow::TryStore(WorkToStore());
  });
  Application::Quitting().Register(this, [this] {
    // Without a loaded work there is nothing to write, and the file that could not be read is left
    // as it is.
    if (!currSave) return;
    try {
      DecorateSaveStorage::Save(&WorkToStore());
    } catch (const std::exception& error) {
      Log::Error("[DecorateMainPanel] the work could not be stored at quitting: {}", error.what());
    }
  });
  OpenWork();
}

void DecorateMainPanel::OpenWork() {
  currSave = DecorateSaveStorage::Load(DecorateModeFlow::CurrentSaveId());
  if (!currSave) return Log::Error("[DecorateMainPanel] 找不到存档 id={}", DecorateModeFlow::CurrentSaveId());

  BuildRoom();
  library_->BuildStickerLibrary(loader,
                                [this](const std::string& stickerId) { stickers->Add({.stickerId = stickerId}); });
  // Also hands over the loader that stickers added later from the library need. It belongs to the
  // panel, unlike the one for the room.
  stickers->RestoreSceneStickers(currSave->stickers, loader);
  btnChangeRoomBg->GetNode().SetActive(currSave->roomType != 3);
  imgBgTaizi->SetActive(currSave->roomType == 1);
  // A scale of 0 or less would collapse or mirror the scene, so 1 takes its place; a stored 0.5 is
  // used as it is.
  SetSceneView({currSave->viewPosX, currSave->viewPosY}, currSave->viewScale > 0 ? currSave->viewScale : 1);
}

void DecorateMainPanel::BuildRoom() {
  // What is free between the top buttons and the toolbar.
  constexpr float kTallestRoom = 1120;

  // This runs again when the room is changed, and the new backgrounds are added below the same
  // node, so the old ones go first.
  RoomBgRoot->DestroyChildren();
  Loader pictures;  // they go with their nodes, so a background that was changed is not kept
  const std::optional<Rect> room =
      DecorateSavePreviewRenderer::SpawnPreviewRoomBgs(*RoomBgRoot, pictures, currSave->roomType, currSave->roomKey);
  if (room) {
    // A room 1400 high is scaled to 1120 / 1400 = 0.8. One 800 high would give 1.4, and the cap
    // keeps it at 1.
    RoomFrame->SetLocalScale(std::min(kTallestRoom / room->size.y, 1.f));
  } else if (currSave->roomType != 1) {
    Log::Error("[DecorateMainPanel] LevelGroup 找不到 roomKey={}", currSave->roomKey);
  }
}

void DecorateMainPanel::SetSceneView(Vec2 position, float scale) {
  SceneArea->SetAnchoredPosition(position);
  SceneArea->SetLocalScale(scale);
}

void DecorateMainPanel::RefreshUndoRedoButtons() {
  btnPrevStep->SetInteractable(stickers->History().CanUndo());
  btnNextStep->SetInteractable(stickers->History().CanRedo());
}

void DecorateMainPanel::OnClickChangeRoomBg() {
  if (!currSave) return;
  if (currSave->roomType == 3) return GameToastPanel::ShowToast("此关卡背景不可在装饰内更换");
  // The picker may answer after this panel is gone, so it holds a handle that can be tested rather
  // than a bare `this`.
  const auto onPicked = [self = Handle(this)](int roomType, int bgKey) {
    if (self) self->OnRoomBgPicked(roomType, bgKey);
  };
  Panels::Open<SelectDecorateBgPanel>(UILayer::PopUp, {.RoomType = currSave->roomType, .OnPicked = onPicked});
}

void DecorateMainPanel::OnRoomBgPicked(int roomType, int bgKey) {
  if (roomType != currSave->roomType)
    return Log::Warning("[DecorateMainPanel] 切换 bg 时 type 不一致：{} vs {}，已忽略。", roomType, currSave->roomType);
  // The key is stored before `BuildRoom` reads it. Picking 7 while 7 is shown gets 7 back and
  // stops, which also keeps the player's view from being reset.
  if (std::exchange(currSave->roomKey, bgKey) == bgKey) return;
  BuildRoom();
  SetSceneView(Vec2(0), 1);
}

void DecorateMainPanel::EnterPhotoMode() {
  // Clears the selection so that its frame is not in the picture, and ends a drag that is still
  // under way.
  stickers->SetSelectedSceneSticker(nullptr);
  // Must be taken before the centring below, which overwrites these positions.
  viewBeforePhoto_ = {SceneArea->AnchoredPosition(), SceneArea->LocalScale(), SceneAreaViewPort->AnchoredPosition()};
  CenterRectAtWorldOrigin(*SceneArea);
  CenterRectAtWorldOrigin(*SceneAreaViewPort);
  ShowControls(false);
  SceneBehaviourArea->onTap = [this] { ExitPhotoMode(); };
}

void DecorateMainPanel::ExitPhotoMode() {
  // Taking the view out also marks photo mode as over, so a call outside it does nothing.
  // `OnClickSaveAndExit` relies on that.
  const auto view = std::exchange(viewBeforePhoto_, std::nullopt);
  if (!view) return;
  SetSceneView(view->sceneAreaAnchoredBeforePhoto, view->sceneAreaScaleBeforePhoto.x);
  SceneAreaViewPort->SetAnchoredPosition(view->viewportAnchoredBeforePhoto);
  ShowControls(true);
  SceneBehaviourArea->onTap = nullptr;
}

void DecorateMainPanel::ShowControls(bool show) {
  TopBtnArea->SetActive(show);
  library_->GetNode().SetActive(show);
}

// Needs a loaded work. The result is `currSave` itself, so the time that `Save` stamps on it stays
// in the open work.
DecorateSaveData& DecorateMainPanel::WorkToStore() {
  currSave->stickers = stickers->StickersToSave();
  const Vec2 position =
      viewBeforePhoto_ ? viewBeforePhoto_->sceneAreaAnchoredBeforePhoto : SceneArea->AnchoredPosition();
  currSave->viewPosX = position.x;
  currSave->viewPosY = position.y;
  currSave->viewScale = viewBeforePhoto_ ? viewBeforePhoto_->sceneAreaScaleBeforePhoto.x : SceneArea->LocalScale().x;
  return *currSave;
}

void DecorateMainPanel::OnClickSaveAndExit() {
  ExitPhotoMode();
  // When storing fails the panel stays open with the work still in it. Without a loaded work the
  // test is skipped and the player can still leave.
  if (currSave && !DecorateModeFlow::TryStore(WorkToStore())) return;
  CloseSelf();
  Panels::Open<SelectDecorateModeSaveFilePanel>(UILayer::Common);
}

}  // namespace QuilloryUI
