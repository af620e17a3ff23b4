#pragma once

#include "collage/parts/level_part.h"
#include "engine/input/event_trigger.h"
#include "engine/tween/tween.h"
#include "ui/touch/multi_touch_handler.h"

/// Pans and zooms the room, by the player's fingers or by a glide, and keeps it within what the level lets be seen.
class RoomCamera : public LevelPart {
 public:
  using LevelPart::LevelPart;
  void Init();

  float Zoom() const { return Room->LocalScale().x; }
  void ClampRoomPosAndScale();
  /// Glides to the middle of the current section, and with `withScaleChange` to the level's initial zoom.
  void StartUpdateSectionCenterAnim(bool withScaleChange);
  /// Glides just far enough to show all of the node above the tray.
  void BringIntoView(const Node& node);
  void StopGliding() { UpdateSectionCenterAnim.Kill(); }

  /// Whether the player may pan and pinch.
  bool magnifierEnabled = true;
  Part<Node> Room{layout, "Room"};
  /// The point of the screen at which a section's middle is shown.
  Part<Node> StickerInSceneItems{layout, "StickerInSceneItems"};

 private:
  void OnPan(const PointerEventData& event);
  void OnPinch(const MultiTouchData& touches);
  /// The part of the screen above the tray, in the world.
  Rect View() const;

  Part<EventTrigger> roomItemDragger{layout, "roomItemDragger"};
  Tween UpdateSectionCenterAnim;
};
