/*
 * Joins the parts of the unpacking screen: it starts the level controller, the magnifier and the
 * animations, and carries calls between them, the item tray and the player's save. Touches on the
 * room go either to the level or to the magnifier, depending on the tool and the edit mode. The
 * controller reports back through callbacks, which store placements, start the next stage or its
 * tutorial, and show the win or the failure. Leaving puts down a held item before any cover is
 * drawn, then stops the play time and opens the transition home.
 */
#include "room/panel/game_main_mode2_panel.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/graphics/render_texture.h"
#include "foundation/asset_name.h"
#include "foundation/event_track_manager.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "guides/guide_manager.h"
#include "guides/guide_mask_panel.h"
#include "room/level_cover.h"
#include "room/panel/room_events.h"
#include "ui/dialogs/exit_game_transition_panel.h"
#include "ui/touch/pass_event.h"

namespace QuilloryUI {

using namespace GuideManager;
using PlayerDataManager::playerGameData;

void GameMainMode2Panel::OnInit() {
  // The level is looked up first, since the magnifier is built from it.
  levelConfig = &Quillory::TbLevelMode2().Get(PlayerDataManager::selectedLevelId());
  _magnifier.emplace(GetNode(), *levelConfig);
  _presentation.emplace(*this, GetNode());
}

void GameMainMode2Panel::OnClose() {
  EndAllGuides();
  loader.Recycle();
}

// The controller is awaited before buttons and touches are wired, because their handlers call it.
// The callbacks capture this panel, so they may run only while it lives.
Task<> GameMainMode2Panel::PreLoadAsync(Action callBack) {
  co_await customPasteController->Init({
      .LevelId = levelConfig->LevelId,
      .ResourceLoader = &loader,
      .SyncLevelProgressCallback = [this](const RoomItemMap& items) { SyncLevelProgress(items); },
      .RevertRoomItemCallback = [this](RoomItem& item) { RevertRoomItem(item); },
      .GameoverCallback = [this](bool isWin) { OnGameOver(isWin); },
      .MagnifierMoveCallBack =
          [this](Vec2 direction) { _magnifier->TryMoveMagnifierOnRoomItemAttachBoundary(direction); },
      .MagnifierZoomCallBack = [this](float factor, Vec2 about) { _magnifier->ZoomOut(factor, about); },
      .ShowWholeRoomCallBack = [this] { _magnifier->ReturnToWholeRoom(); },
      .CompleteCleanModeCallBack = [this] { OnCompleteCleanMode(); },
      .openFrom = data.openFrom,
  });
  WireButtons();
  WireRoomTouches();
  StartPlayTimeHook();
  Audio::PlayMusic(levelConfig->Music);
  // The caller hears that loading is done only after a frame has ended with the room in place.
  co_await EndOfFrame();
  if (callBack) callBack();

  // The exchange marks the intro as begun and tells whether it already was, so a later visit stops
  // here. The save follows at once, so that quitting during the intro does not bring it back.
  if (std::exchange(Save().Progress().beginCleanMode, true)) co_return;
  PlayerDataManager::Save();
  _presentation->PlayCleanModeComeOutAnim([this] {
    if (customPasteController->Tutorials().CanTeachCleaning())
      StartGuideOnce(CleanModeGuide, playerGameData().completedCleanModeGuide);
  });
}

void GameMainMode2Panel::WireButtons() {
  const auto onClick = [this](std::string_view button, Action action) {
    FindPart<Button>(GetNode(), button).onClick.Register(this, [this, action] {
      // The panel stays open under the exit transition, and without this check a second tap could
      // leave twice, sending the events and drawing the cover again.
      if (!_isLeaving) action();
    });
  };
  onClick("Button_GameOver", [this] {
    customPasteController->RevertAllIncorrectPosStickers();
    _presentation->RevertGameOverAnimationIfNeeded();
  });
  onClick("Button_GameWin", [this] { LeaveAsCompleted(); });
  // The condition covers both tests: a won room or an adjustment leaves as completed, anything
  // else as unfinished.
  onClick("Button_GoBack", [this] { _isWin || IsAdjustment() ? LeaveAsCompleted() : LeaveUnfinished(); });
  onClick("Button_SettingButton",
          [] { Panels::Open(Screens::Setting, UILayer::PopUp, {Screens::GameMainMode2.name}); });
}

// The dragger lies over the whole room, and hands on what it does not use for panning.
void GameMainMode2Panel::WireRoomTouches() {
  using enum PointerEventKind;
  const auto passOn = [this](PointerEventKind kind, const PointerEventData& event) {
    Utility::PassEvent(event, kind, &roomItemDragger->GetNode());
  };
  for (const PointerEventKind kind : {BeginDrag, EndDrag}) {
    roomItemDragger->On(kind).Register(this, [this, passOn, kind](const auto& event) {
      if (IsDragForTheLevel()) passOn(kind, event);
    });
  }
  roomItemDragger->On(Drag).Register(this, [this, passOn](const auto& event) {
    // Two or more fingers belong to the pinch handler below, so they neither pan the room nor move
    // an item.
    if (Input::TouchCount() > 1) return;
    IsDragForTheLevel() ? passOn(Drag, event) : _magnifier->Pan(event.delta);
  });
  // Each finger is asked for itself, or the second of a pinch would tap as it lifts.
  roomItemDragger->On(PointerClick).Register(this, [passOn](const PointerEventData& event) {
    // A click that ends a drag is dropped, or letting go after a pan would also tap what lies
    // beneath.
    if (!event.dragging) passOn(PointerClick, event);
  });

  // A tutorial, which may follow an intro, needs what it points at to stay in view.
  MultiTouchHandler::Instance().OnMultiTouch.Register(this, [this](const MultiTouchData& touches) {
    if (!InGuide(UnpackModeGuide) && !InGuide(CleanModeGuide) && !_presentation->IsPlayingIntro())
      _magnifier->Pinch(touches);
  });
  // This guide ends at the first release, wherever on the screen it happens.
  Time::EveryFrame().Register(this, [] {
    if (!InGuide(Mode2IncorrectRoomItemPosGuide) || !Input::MouseButtonUp()) return;
    CompleteGuide(Mode2IncorrectRoomItemPosGuide);
    Panels::Hide<GuideMaskPanel>();
  });
}

// The rag cleans by dragging and the edit mode moves the held item by it; in every other state a
// drag pans the room.
bool GameMainMode2Panel::IsDragForTheLevel() const {
  return customPasteController->usingCleanTool().Value() == CleaningTool::Rag ||
         customPasteController->IsDuringEditMode();
}

void GameMainMode2Panel::StartPlayTimeHook() {
  constexpr float saveDataTargetTime = 1;
  // The timer lives inside the mutable lambda and only paces the saving. Play time is added on
  // each frame, to the counter of the stage that is under way, so setting the timer back to zero
  // loses none of it: with frames of 0.4 seconds the save comes at 1.2, and all 1.2 are counted.
  _computeGameDurationHandler = Time::EveryFrame().Register(this, [this, timer = 0.f]() mutable {
    PlayerLevelLogData& log = Save().Counters();
    (Save().Progress().completedCleanMode ? log.unpackMode_timelength : log.cleanMode_timelength) += Time::Delta();
    timer += Time::Delta();
    if (timer < saveDataTargetTime) return;
    timer = 0;
    PlayerDataManager::Save();
  });
}

// What the controller reports

void GameMainMode2Panel::SyncLevelProgress(const RoomItemMap& items) {
  PlayerLevelProgressMode2Data& progress = Save().Progress();
  auto& placements = progress.stickerId2StickerInfoDic;
  // The placements are rebuilt from the room instead of patched, so an item that has been taken
  // out disappears from the save. The old map is kept aside only for the unknown keys that are
  // moved over below.
  auto stored = std::exchange(placements, {});
  for (const auto& [id, item] : items) {
    // Left out are items that are not placed, the parts of a composite item, and those for which
    // GetOriginInRoom holds.
    if (!item->GetIsPlaced() || item->GetIsChildItem() || item->GetOriginInRoom()) continue;
    PastedStickerMode2Info placement{.StickerId = id,
                                     .PositionInRoom = item->GetPositionInRoom(),
                                     .roomItemOrientation = item->GetOrientation(),
                                     .IsInCorrectPosition = item->GetIsInCorrectPosition()};
    // What a newer build noted on an item stays with it.
    if (PastedStickerMode2Info* kept = stored.Find(id)) placement.unknownKeys = std::move(kept->unknownKeys);
    placements.Add(id, std::move(placement));
  }
  // The highest share is kept, so taking items out again does not lower it.
  progress.maxProgress =
      std::max(progress.maxProgress, ShareDone(placements.size(), levelConfig->StickersInBox.size()));
  PlayerDataManager::Save();
}

void GameMainMode2Panel::OnCompleteCleanMode() {
  SendCompleteCleanModeEvent(Save());
  // While the unpacking tutorial is still to come, the whole room is brought back into view, as
  // the tutorial points at places in it.
  if (!playerGameData().completedUnpackModeGuide) _magnifier->ReturnToWholeRoom();
  _presentation->PlayUnpackModeComeOutAnim([this] {
    if (customPasteController->Tutorials().CanTeachUnpacking())
      StartGuideOnce(UnpackModeGuide, playerGameData().completedUnpackModeGuide);
  });
}

void GameMainMode2Panel::StartGuideOnce(std::string_view guideName, bool& hasBeenShown) {
  // Leaving is tested first, so a guide that is held back for that reason is not marked as shown.
  // Otherwise the flag is set at the start and not at the end, and a guide that is broken off does
  // not start again.
  if (_isLeaving || std::exchange(hasBeenShown, true)) return;
  PlayerDataManager::Save();
  StartGuide(guideName);
  // Starting a guide shows no step by itself here; this call moves it on to its first one.
  RunNextStep(guideName);
}

void GameMainMode2Panel::OnGameOver(bool isWin) {
  // The go-back button reads this later, so a won room counts as completed even when the player
  // leaves by that way.
  _isWin = isWin;
  if (isWin) {
    _magnifier->ReturnAndLock();
    _presentation->PlayGameWinAnimation();
  } else {
    // The hints on the items are refreshed through the callback handed to the animation, not
    // before it.
    _presentation->PlayGameOverAnimation([this] { customPasteController->UpdateAllRoomItemHintView(); });
  }
}

void GameMainMode2Panel::RevertRoomItem(const RoomItem& item) {
  // The tray is attached separately, and until then there is nothing to give the item back to.
  if (customPasteSoloController) customPasteSoloController->RevertRoomItem(item);
}

// The item tray

void GameMainMode2Panel::AttachItemTray(CustomPasteSoloController& tray) {
  using Self = GameMainMode2Panel;
  tray.Init(
      {*levelConfig,
       loader,
       {std::bind_front(&Self::OnAnyRoomItemSoloBeginDrag, this),
        std::bind_front(&Self::OnAnyRoomItemSoloDragging, this), std::bind_front(&Self::OnAnyRoomItemSoloEndDrag, this),
        std::bind_front(&Self::OnAnyRoomItemSoloClick, this)}});
  // The pointer is set only after Init, so items are not sent back to a tray that is still being
  // set up. The panel does not own the tray, which has to outlive its use here.
  customPasteSoloController = &tray;
}

void GameMainMode2Panel::OnAnyRoomItemSoloBeginDrag(const PointerEventData& event, RoomItemSolo& cell) {
  // The controller takes the item first, because the guide's second step looks it up in the room
  // to place the finger and the outline.
  customPasteController->OnAnyNewRoomItemBeginDrag(cell, event);
  AdvanceGuideIfFirst(cell);
}

void GameMainMode2Panel::OnAnyRoomItemSoloDragging(const PointerEventData& event, RoomItemSolo&) {
  customPasteController->OnAnyNewRoomItemDragging(event);
}

bool GameMainMode2Panel::OnAnyRoomItemSoloEndDrag(const PointerEventData& event, RoomItemSolo&) {
  // The tray gets the controller's answer unchanged.
  return customPasteController->OnAnyNewRoomItemEndDrag(event);
}

void GameMainMode2Panel::OnAnyRoomItemSoloClick(const PointerEventData& event, RoomItemSolo& cell) {
  customPasteController->OnAnyNewRoomItemClick(cell, event);
  AdvanceGuideIfFirst(cell);
}

void GameMainMode2Panel::AdvanceGuideIfFirst(const RoomItemSolo& cell) const {
  // Only the first item of the box ends step 1, as the later steps outline and point at that very
  // item. Picking another one leaves the guide where it is.
  if (cell.StickerId() == levelConfig->StickersInBox.front()) RunNextStepIfInStep(UnpackModeGuide, 1);
}

// Leaving

// The cover and the saved room must agree on an item that is still in hand.
void GameMainMode2Panel::LeaveAsCompleted() {
  customPasteController->TryExitEditMode();
  // A completed room is drawn in its own colours, without the grey mask.
  RegenerateLevelProgressTex(false);
  // The first status belongs to the present progress, the second to the level's best result.
  Save().Progress().levelStatus = LevelStatus::Completed;
  Save().Level().SetMaxLevelStatus(LevelStatus::Completed);
  IsAdjustment() ? EventTrackManager::AddCompleteAdjustmentTrack() : SendCompleteUnpackLevelEvent(Save(), true);
  PlayerDataManager::Save();
  GoBackHomePage();
}

void GameMainMode2Panel::LeaveUnfinished() {
  customPasteController->TryExitEditMode();
  SendCompleteUnpackLevelEvent(Save(), false);
  // A room that already counts as completed keeps the cover it has, so leaving it this way does
  // not turn the picture grey.
  if (Save().Progress().levelStatus != LevelStatus::Completed) RegenerateLevelProgressTex(true);
  GoBackHomePage();
}

std::vector<CustomPasteUtility::CoverItem> GameMainMode2Panel::CoverItems() {
  using namespace CustomPasteUtility;
  // When the finished layout is kept, the cover comes from its saved record and not from the items
  // now in the room. Otherwise the settled pictures are measured from their live nodes.
  if (customPasteController->KeepsFinishedLayout())
    return FinishedRoomCoverItems(Save().Level().playerCompletedLevelProgressMode2Data, loader);
  std::vector<CoverItem> items;
  for (const RoomItem* item : customPasteController->Contents().SettledPictures()) {
    items.push_back({item->LoadPicture(loader),
                     GetDrawRect(item->GetNode(), GlobalConfiguration::RoomSizeX, GlobalConfiguration::RoomSizeY),
                     item->GetOrientation()});
  }
  return items;
}

void GameMainMode2Panel::RegenerateLevelProgressTex(bool includeMask) {
  const auto cover = CustomPasteUtility::DrawRoomCover(levelConfig->LevelId, CoverItems(), includeMask, loader);
  try {
    // Only the saving is guarded: when it fails with a system error, leaving goes on as usual.
    PlayerDataManager::SaveTex(AssetName::LevelCoverInSaveFile(levelConfig->LevelId), cover);
  } catch (const std::system_error& error) {  // a full disk must not shut the player in the room
    Log::Warning("[GameMainMode2Panel] the old cover stays: {}", error.what());
  }
}

void GameMainMode2Panel::GoBackHomePage() {
  // Set before the transition opens, so that buttons and guides still waiting on an animation do
  // nothing from here on.
  _isLeaving = true;
  _computeGameDurationHandler.Unregister();
  PlayerDataManager::selectedLevelId() = -1;
  // The action captures nothing, because it closes this very panel and then goes on to open the
  // next screen.
  Panels::Open<ExitGameTransitionPanel>(UILayer::PopUp, {[] {
                                          Panels::Close(Screens::GameMainMode2);
                                          Panels::Open(Screens::SelectGameMode, UILayer::Common, {GameMode::Unpack});
                                        }});
}

}  // namespace QuilloryUI
