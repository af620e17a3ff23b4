#pragma once

#include "room/level/room_editor.h"

/// Shows the steps of a room's two tutorials: it tells the overlay what may be touched, and places the rabbit's bubble
/// and the finger, and places those two again when the window changes, as the buttons that they point at follow the
/// screen's edges. The actions that end the steps are in the parts that they belong to.
class RoomTutorials : public Object {
 public:
  RoomTutorials(RoomContents& room, RoomEditor& editor, Node& panel);

  /// Whether the room holds the items that the tutorial points at.
  bool CanTeachCleaning() const;
  bool CanTeachUnpacking() const;

 private:
  void ShowCleaningStep(int step);
  void ShowUnpackingStep(int step);
  /// Only the finger and the bubble, not what else the step's start does. `again` is for a resize, which leaves a
  /// hidden finger hidden.
  void PlaceCleaningStep(int step, bool again) const;
  void PlaceUnpackingStep(int step, bool again) const;
  void FollowResize() const;
  void OnDragEnded();
  void OutlineTarget();
  std::vector<Vec2> GetMode2GuideStep2FingerPos() const;
  /// Null when it is not in the room.
  RoomItem* FirstMess(RoomItemRefTypeInLevel kind) const;
  RoomItem& FirstBoxItem() const { return *room_.Items().at(room_.level.StickersInBox.front()); }
  Node& View(std::string_view name) const { return FindPart<Node>(panel_, name); }

  RoomContents& room_;
  RoomEditor& editor_;
  Node& panel_;
};
