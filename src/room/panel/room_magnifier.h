#pragma once

#include "config/room_records.h"
#include "engine/scene/node.h"
#include "ui/touch/multi_touch_handler.h"

/// Pans and zooms the room, and keeps its picture over the screen from the top down to the progress bar.
class RoomMagnifier {
 public:
  RoomMagnifier(Node& panel, const cfg::mode2::LevelMode2& level);

  void Pan(Vec2 screenDelta);
  void Pinch(const MultiTouchData& touches);
  /// One frame of the pan that follows an item which is dragged against the edge.
  void TryMoveMagnifierOnRoomItemAttachBoundary(Vec2 direction);
  /// Shrinks the room by the factor about a world point at once, but never below the level's least zoom, and not at
  /// all where the level has no zoom.
  void ZoomOut(float factor, Vec2 about);
  /// Glides back to the view that the level opened with.
  void ReturnToWholeRoom();
  /// The same, and it stays there.
  void ReturnAndLock();

 private:
  void ClampRoomPosAndScale();

  const cfg::mode2::LevelMode2& level_;
  Node& Room;
  const Node& SelectedRoomBg;
  const Node& SectionProgressBg;
  bool magnifierEnabled = true;
};
