#pragma once

#include <memory>

#include "room/level/cleaning_stage.h"
#include "room/level/room_editor.h"
#include "room/level/room_progress_bars.h"
#include "room/level/room_tutorials.h"

struct CustomPasteInitializeParams {
  int LevelId = 0;
  Loader* ResourceLoader = nullptr;
  /// After each change of the room, so that the placements are saved.
  std::function<void(const RoomItemMap&)> SyncLevelProgressCallback;
  /// For each item that is taken out of the room, just before it is destroyed.
  RoomItemCallback RevertRoomItemCallback;
  /// Takes whether the level was won, which it always is.
  std::function<void(bool)> GameoverCallback;
  /// Asks for a pan, while a dragged item presses against the edge of the view.
  std::function<void(Vec2)> MagnifierMoveCallBack;
  /// Asks the room to zoom out by a factor about a world point, as far as it may, when the item in hand is too large
  /// for the view.
  std::function<void(float, Vec2)> MagnifierZoomCallBack;
  /// Asks the room to glide back to the view that it opened with.
  Action ShowWholeRoomCallBack;
  Action CompleteCleanModeCallBack;
  OpenGameMainMode2PanelFrom openFrom = OpenGameMainMode2PanelFrom::Game;
};

struct NewDraggingItemParams {
  std::string stickerId;
  Vec3Int originalPositionInRoom{0};
  StickerOriginLocation stickerOriginLocation = StickerOriginLocation::Box;
  RoomItemSolo* roomItemSolo = nullptr;
};

/// Runs a room level. The room is cleaned first; then the items come out of the box one by one and are placed; and when
/// the box is empty, a button wins the level.
///
/// It sits on the room's node within the level's panel, and leads the stages. The work is done by its parts:
/// `RoomContents`, `CleaningStage`, `ItemBox`, `RoomEditor`, `RoomTutorials` and `RoomProgressBars`.
class CustomPasteController : public Component {
 public:
  /// Sets the level up from the tables and the save. Nothing else may be called until it is done.
  Task<> Init(CustomPasteInitializeParams params);

  RoomContents& Contents() const { return _parts->room; }
  const RoomTutorials& Tutorials() const { return _parts->tutorials; }
  const RoomItemMap& RoomItemId2RoomItemDic() const { return Contents().Items(); }
  RoomItem* SelectedRoomItem() const { return _parts->editor.HeldItem(); }
  bool IsDuringEditMode() const { return SelectedRoomItem(); }
  const Observable<CleaningTool>& usingCleanTool() const { return _parts->cleaning.usingCleanTool; }

  void TryCompleteCleanMode(bool forceComplete);
  void TryExitEditMode() { _parts->editor.TryExitEditMode(); }
  void RevertAllIncorrectPosStickers() { _parts->editor.RevertAllIncorrectPosStickers(); }
  void UpdateAllRoomItemHintView();

  /// After a win the finished room is written only whole, so while the box holds something the one written last
  /// stands, and whatever shows the finished room draws that one.
  bool KeepsFinishedLayout() const { return _hasWin && !_parts->box.IsEmpty(); }
  bool AllStickerPasted() const;
  void CheckIfGameOver();
  /// Collects the items from the box that rest on something where they should not.
  bool AllStickerPasteCorrectly(std::vector<RoomItem*>& incorrectItems) const;

  // For the cells of an item tray

  void OnAnyNewRoomItemClick(RoomItemSolo& cell, const PointerEventData& event);
  void OnAnyNewRoomItemBeginDrag(RoomItemSolo& cell, const PointerEventData& event);
  /// The steps of a drag come with the frames.
  void OnAnyNewRoomItemDragging(const PointerEventData&) {}
  /// Whether the item has stayed in the room.
  bool OnAnyNewRoomItemEndDrag(const PointerEventData& event);

  void Update() override;
  void LateUpdate() override;

 private:
  struct Parts {
    Parts(CustomPasteController& owner, Node& panel, const CustomPasteInitializeParams& params);

    RoomContents room;
    DraggableArea area;
    ItemBox box;
    CleaningStage cleaning;
    RoomEditor editor;
    RoomTutorials tutorials;
    RoomProgressBars bars;
  };

  template <class T>
  T& View(std::string_view name) const {
    return FindPart<T>(*_panel, name);
  }
  void InitializeUIComponent();
  void ConnectParts();
  bool IsCleaning() const { return !Contents().save.Progress().completedCleanMode; }

  void SyncLevelProgress();
  void OnRoomItemClicked(const PointerEventData& event, RoomItem& item);
  void OnHintClicked();
  /// The box: takes out its next item, or else the one named.
  void GenerateNewRoomItem(std::optional<std::string> newSoloId = {});
  void RegisterNewDraggingItem(const NewDraggingItemParams& params);
  float UnpackProgress() const;
  void Win();
  void SyncCompletedLevelData();

  CustomPasteInitializeParams _params;
  Handle<Node> _panel;
  std::unique_ptr<Parts> _parts;
  bool _isReady = false;
  bool _hasWin = false;
  bool clickedEmptyBox = false;
};
