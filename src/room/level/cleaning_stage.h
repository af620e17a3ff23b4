#pragma once

#include "room/level/draggable_area.h"
#include "room/level/item_box.h"

/// The first stage of a room, and its three tools: the broom sweeps garbage, the gloves send misplaced items into the
/// box, and the rag wipes stains. Only the items that the chosen tool is for take touches.
class CleaningStage : public Object {
 public:
  /// The id of the first mess of that kind in a level, which the tutorial teaches with. Empty when there is none.
  static std::string FirstItemId(const cfg::mode2::LevelMode2& level, RoomItemRefTypeInLevel kind);

  CleaningStage(RoomContents& room, ItemBox& box, DraggableArea& area, Node& panel);

  /// Once the room is loaded. It takes up the broom, unless the save has finished the stage.
  void Begin();
  /// From 0 to 1.
  float Progress() const;

  /// Whether the tap cleaned anything. If not, it has been passed on.
  bool OnAnyRoomItemClickedInCleanMode(const PointerEventData& event, RoomItem& clicked);
  /// The hint: marks a mess, if possible one for the chosen tool and not the one that is marked.
  void PointAtAnItem();
  /// The brush of the item's root, when that is a stain and the rag is in hand; otherwise null.
  QuilloryUI::BrushEffect* TryGetValidBrushEffect(RoomItem& item) const;

  void FollowMarkedItem();
  /// Shows one toast for all the wrong taps of this frame.
  void ShowWrongToolToast();

  /// `None` outside the stage.
  Observable<CleaningTool> usingCleanTool;
  /// After each tap that cleaned something, and after each stroke of the rag.
  Event<> onWorked;
  /// The hint has marked a mess that the view leaves out, and the whole room should be shown again.
  Action showWholeRoom;

 private:
  void OnToolChanged(CleaningTool tool);
  bool IsDone(const std::string& stickerId) const;
  void MarkDone(RoomItem& root);
  void Sweep(RoomItem& root);
  void OnRagBeginDrag();
  void OnRagDragging(Vec2 position, Vec2 delta);
  void OnRagEndDrag();
  std::vector<RoomItem*> ItemsOfKind(RoomItemRefTypeInLevel kind) const;
  /// An item that the chosen tool works on lies under the pointer.
  bool IsRightToolUnderPointer() const;
  bool IsTutorialItem(const std::string& stickerId, RoomItemRefTypeInLevel kind) const;
  /// The tutorial may be asking for another of its kind.
  bool TutorialAllows(const RoomItem& item, RoomItemRefTypeInLevel kind) const;
  void AdvanceTutorialIfItAskedFor(const std::string& stickerId, RoomItemRefTypeInLevel kind) const;

  RoomContents& _room;
  ItemBox& _box;
  DraggableArea& _area;
  Node& CleanModeTools;
  Button& btnIncorrectToolInCleanMode;
  Image& Reg;
  const SkeletonGraphic& SaobaAnim;
  Node& SaobaAnimRoot;
  SkeletonGraphic& WarningItemInCleanModeAnim;
  const Node& ClearViewArea;
  Handle<RoomItem> _warningItemInCleanMode;
  std::string wrongClickToastStrInCleanMode;
};
