/*
 * Moves and scales the room node in answer to drags and pinches. Pan, Pinch and ZoomOut change the
 * position or scale freely and then call ClampRoomPosAndScale, which pulls the picture back within
 * its limits. The glide back to the whole room goes around that clamp, and after ReturnAndLock the
 * other movements return early.
 */
#include "room/panel/room_magnifier.h"

#include <algorithm>

#include "config/vectors.h"
#include "engine/core/time.h"
#include "engine/scene/part.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "ui/touch/pinch.h"

RoomMagnifier::RoomMagnifier(Node& panel, const cfg::mode2::LevelMode2& level)
    : level_(level),
      Room(FindPart<Node>(panel, "Room")),
      SelectedRoomBg(FindPart<Node>(panel, "SelectedRoomBg")),
      SectionProgressBg(FindPart<Node>(panel, "SectionProgressBg")) {}

void RoomMagnifier::Pan(Vec2 screenDelta) {
  if (!magnifierEnabled) return;
  Room.SetPosition(Vec2(Room.Position()) + screenDelta);
  ClampRoomPosAndScale();
}

void RoomMagnifier::Pinch(const MultiTouchData& touches) {
  const cfg::MagnifierSettings& zoom = level_.MagnifierSettings;
  if (!magnifierEnabled || zoom.Min >= zoom.Max) return;
  Utility::MultiTouchEvent(touches, Room, Utility::MagnifierModeFor(Room.LocalScale().x, zoom.Min, zoom.Max));
  ClampRoomPosAndScale();
}

void RoomMagnifier::TryMoveMagnifierOnRoomItemAttachBoundary(Vec2 direction) {
  constexpr float roomItemAttachBoundaryRoomMoveSpeed = 1200;  // units a second
  // At 60 frames a second a full direction moves the room 1200 / 60 = 20 units a frame. Going
  // through Pan brings the clamp and the lock with it.
  Pan(glm::clamp(direction, -1.f, 1.f) * roomItemAttachBoundaryRoomMoveSpeed * Time::Delta());
}

void RoomMagnifier::ZoomOut(float factor, Vec2 about) {
  const cfg::MagnifierSettings& zoom = level_.MagnifierSettings;
  if (!magnifierEnabled || zoom.Min >= zoom.Max || factor >= 1) return;
  const float scale = std::max(Room.LocalScale().x * factor, zoom.Min);
  // The ratio really reached, which the least zoom can hold above the factor. From scale 1 with
  // factor 0.5 and a least zoom of 0.8 it is 0.8, so a room 100 units from the point ends 80 away
  // and the point stays put.
  const float change = scale / Room.LocalScale().x;
  Room.SetLocalScale(scale);
  Room.SetPosition(about + (Vec2(Room.Position()) - about) * change);
  ClampRoomPosAndScale();
}

void RoomMagnifier::ReturnToWholeRoom() {
  constexpr float kSeconds = 0.3f;
  Tweens::AnchorPos(Room, {0, 0}, kSeconds);
  Tweens::Scale(Room, 1.f, kSeconds);
}

void RoomMagnifier::ReturnAndLock() {
  magnifierEnabled = false;
  ReturnToWholeRoom();
}

void RoomMagnifier::ClampRoomPosAndScale() {
  // The scale is settled first, because the bounds measured below depend on it.
  Room.SetLocalScale(
      std::max(level_.MagnifierSettings.Min, std::min(Room.LocalScale().x, level_.MagnifierSettings.Max)));
  // Dividing by the zoom keeps the padding the same size on the screen at any zoom.
  const Vec2 padding = Room.TransformVector({Extensions::ToEngineVector2(level_.Padding), 0}) / Room.LocalScale();

  // The picture without its clear margins, measured from its pivot.
  const Rect picture = SelectedRoomBg.WorldBounds();
  const Vec2 pivot = SelectedRoomBg.Position();
  const cfg::TransformTBLR clear = level_.SidesClearPixelsPercentage.value_or(cfg::TransformTBLR());
  const Vec2 below = glm::abs(picture.min + picture.size * Vec2(clear.Left, clear.Bottom) - pivot);
  const Vec2 above = glm::abs(picture.Max() - picture.size * Vec2(clear.Right, clear.Top) - pivot);

  const Vec2 viewMin{Screen::ToWorld(Vec2(0)).x, SectionProgressBg.WorldBounds().min.y};
  // The pivot may go no lower than this, or the upper right edge would come inside the view, and
  // no higher than the next limit, for the lower left edge. In a view from 0 to 1000 without
  // padding, a picture reaching 600 to each side keeps its pivot within 400 and 600. One reaching
  // 300 gives 700 and 300, and settles at 500.
  const Vec2 low = Vec2(Screen::ToWorld(Screen::Size())) - padding - above;
  const Vec2 high = viewMin + padding + below;
  // Where the picture is too small to cover the view, the limits cross, and it is centred.
  const Vec2 middle = (low + high) / 2.f;
  const Vec2 target = glm::clamp(pivot, glm::min(low, middle), glm::max(high, middle));
  // The room is shifted by what the background's pivot lacks, which relies on the background
  // moving along with the room.
  Room.SetPosition(Vec2(Room.Position()) + target - pivot);
}
