#pragma once

#include <optional>

#include "engine/assets/loader.h"
#include "room/level/custom_paste_controller.h"
#include "room/level_cover.h"
#include "room/panel/room_magnifier.h"
#include "room/panel/room_presentation.h"
#include "room/tray/custom_paste_solo_controller.h"
#include "ui/screens.h"

namespace QuilloryUI {

/// The screen of a room level. `CustomPasteController` plays the level within it; the panel routes the touches on the
/// room, keeps the placements and the play time in the save, presents the stages and the win, and leaves.
class GameMainMode2Panel : public LevelScreen<GameMainMode2PanelData> {
 public:
  Task<> PreLoadAsync(Action callBack) override;

  void OnGameOver(bool isWin);
  /// Fills an item tray with the level's items and connects it to the room.
  void AttachItemTray(CustomPasteSoloController& tray);

  Part<CustomPasteController> customPasteController{this, "Room"};

 private:
  void OnInit() override;
  void OnClose() override;

  void WireButtons();
  void WireRoomTouches();
  /// Whether the rag or an item in hand wants the drags that otherwise pan the room.
  bool IsDragForTheLevel() const;
  void StartPlayTimeHook();

  void SyncLevelProgress(const RoomItemMap& items);
  void OnCompleteCleanMode();
  void RevertRoomItem(const RoomItem& item);
  void StartGuideOnce(std::string_view guideName, bool& hasBeenShown);

  void OnAnyRoomItemSoloBeginDrag(const PointerEventData& event, RoomItemSolo& cell);
  void OnAnyRoomItemSoloDragging(const PointerEventData& event, RoomItemSolo& cell);
  bool OnAnyRoomItemSoloEndDrag(const PointerEventData& event, RoomItemSolo& cell);
  void OnAnyRoomItemSoloClick(const PointerEventData& event, RoomItemSolo& cell);
  void AdvanceGuideIfFirst(const RoomItemSolo& cell) const;

  void LeaveAsCompleted();
  void LeaveUnfinished();
  /// What the cover shows of the room, in drawing order.
  std::vector<CustomPasteUtility::CoverItem> CoverItems();
  void RegenerateLevelProgressTex(bool includeMask);
  void GoBackHomePage();

  RoomSave Save() const { return RoomSave(levelConfig->LevelId); }
  bool IsAdjustment() const { return data.openFrom == OpenGameMainMode2PanelFrom::Adjustment; }

  Part<EventTrigger> roomItemDragger{this, "roomItemDragger"};
  Loader loader;
  const cfg::mode2::LevelMode2* levelConfig = nullptr;
  std::optional<RoomMagnifier> _magnifier;
  std::optional<RoomPresentation> _presentation;
  Handle<CustomPasteSoloController> customPasteSoloController;
  Subscription _computeGameDurationHandler;
  bool _isWin = false;
  /// The curtain is closing. No level is selected any more, though this one is still on the screen.
  bool _isLeaving = false;
};

}  // namespace QuilloryUI
