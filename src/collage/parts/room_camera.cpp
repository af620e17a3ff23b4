/*
 * Moves the view by moving and scaling the room node beneath it. Pans, pinches, screen changes and
 * glides all rely on `ClampRoomPosAndScale` for the limits, which depend on the zoom, the tray's
 * edge and the level's margins. A new movement first stops a running glide, since both would write
 * the room's position.
 */
#include "collage/parts/room_camera.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "foundation/player_data_manager.h"
#include "ui/touch/pass_event.h"
#include "ui/touch/pinch.h"

void RoomCamera::Init() {
  using enum PointerEventKind;
  // The click that follows a pan must not select what the finger happens to end on.
  static constexpr std::string_view kPanning = "RoomDragging";

  roomItemDragger->On(BeginDrag).Register(this, [this](const auto&) {
    panel.selection.UpdateSelectedStickerInScene(nullptr);
    for (StickerInScene* slot : panel.slots.All()) slot->IgnoreSelected.AddFlag(kPanning);
  });
  roomItemDragger->On(Drag).Register(this, [this](const auto& event) { OnPan(event); });
  roomItemDragger->On(EndDrag).Register(this, [this](const auto&) {
    for (StickerInScene* slot : panel.slots.All()) slot->IgnoreSelected.RemoveFlag(kPanning);
  });
  // The dragger passes its clicks on, so that what lies under it can still be selected.
  roomItemDragger->On(PointerClick).Register(this, [this](const auto& event) {
    Utility::PassEvent(event, PointerClick, &roomItemDragger->GetNode());
  });
  MultiTouchHandler::Instance().OnMultiTouch.Register(this,
                                                      [this](const MultiTouchData& touches) { OnPinch(touches); });
  Screen::Resized().Register(this, [this] {
    // A new screen size moves the edges of the view, so the room may need to shift although nobody
    // touched it.
    if (magnifierEnabled) ClampRoomPosAndScale();
  });
}

void RoomCamera::OnPan(const PointerEventData& event) {
  // With two fingers down the movement belongs to the pinch, and panning as well would move the
  // room twice.
  if (Input::TouchCount() > 1 || !magnifierEnabled) return;
  StopGliding();
  Room->SetPosition(Vec2(Room->Position()) + event.delta);
  ClampRoomPosAndScale();
}

void RoomCamera::OnPinch(const MultiTouchData& touches) {
  // Reported before the checks below, so a pinch ends its lesson even when the room cannot zoom at
  // that moment.
  panel.tutorials.OnPinch();
  const auto& zoom = panel.LevelConfig().MagnifierSettings;
  if (panel.tray.IsAnyDragging() || !magnifierEnabled || zoom.Min >= zoom.Max) return;

  if (!std::exchange(PlayerDataManager::playerGameData().multiTouchGuide, true)) PlayerDataManager::Save();
  StopGliding();
  panel.selection.UpdateSelectedStickerInScene(nullptr);
  Utility::MultiTouchEvent(touches, *Room, Utility::MagnifierModeFor(Zoom(), zoom.Min, zoom.Max));
  ClampRoomPosAndScale();
}

Rect RoomCamera::View() const {
  const Vec2 corner = Screen::Size() / 2.f;
  // The world's origin is the middle of the screen. A screen of 1000 by 2000 with the tray's edge
  // at -600 gives a view from (-500, -600) to (500, 1000).
  return Rect::FromCorners({-corner.x, panel.tray.TopEdge()}, corner);
}

void RoomCamera::ClampRoomPosAndScale() {
  const cfg::mode1::Level& level = panel.LevelConfig();
  // The scale is settled first, because the picture's world bounds, read next, depend on it.
  Room->SetLocalScale(glm::clamp(Zoom(), level.MagnifierSettings.Min, level.MagnifierSettings.Max));

  const Rect picture = panel.backdrop.GetMagnifierBoundRect().WorldBounds();
  Vec2 usableMin = picture.min;
  Vec2 usableMax = picture.Max();
  if (const auto& clear = level.SidesClearPixelsPercentage) {
    // The sides are shares of the picture's size: a left share of 0.1 on a width of 2000 moves the
    // usable edge in by 200.
    usableMin += picture.size * Vec2(clear->Left, clear->Bottom);
    usableMax -= picture.size * Vec2(clear->Right, clear->Top);
  }

  // The shifts between which the picture's edges stay at or beyond the padded edges of the view.
  const Vec2 padding = Extensions::ToEngineVector2(level.Padding) / Zoom();
  const Vec2 least = View().Max() - padding - usableMax;
  const Vec2 most = View().min + padding - usableMin;
  Vec2 shift = (least + most) / 2.f;  // a picture that is too small to reach them is centred
  for (const int axis : {0, 1}) {
    // Takes the smallest shift that fits, for each axis by itself. For a view from -500 to 500
    // without padding, a picture from -300 to 1300 allows shifts of -800 to -200, so it moves by
    // -200 and its left edge lands on -500. One from -100 to 300 gives 200 and -400, an empty
    // range, and keeps the average of -100.
    if (least[axis] < most[axis]) shift[axis] = std::clamp(0.f, least[axis], most[axis]);
  }
  Room->SetPosition(Vec2(Room->Position()) + shift);
}

void RoomCamera::StartUpdateSectionCenterAnim(bool withScaleChange) {
  constexpr float kSeconds = 0.5f;

  // Go there to find out where the bounds let it end, then come back and glide.
  StopGliding();
  const Vec3 startPosition = Room->Position();
  const float startZoom = Zoom();
  // Scaled before the section's middle is looked up, as that point's place in the world changes
  // with the zoom.
  if (withScaleChange) Room->SetLocalScale(panel.LevelConfig().MagnifierSettings.Initial);
  const Node& picture = panel.backdrop.SelectedRoomBg->GetNode();
  // The section's position is a share of the picture: 0.25 of a width of 2000 is 500.
  const Vec2 middle = Extensions::ToEngineVector2(panel.sections.GetCurrentSection().Position) * picture.Size();
  Room->SetPosition(Room->Position() + StickerInSceneItems->Position() - picture.TransformPoint({middle, 0}));
  ClampRoomPosAndScale();

  // The targets are read while the room still stands at its clamped end. Putting it back has to
  // wait until after this.
  UpdateSectionCenterAnim = Sequence(this)
                                .Append(Tweens::Move(*Room, Room->Position(), kSeconds))
                                .Join(Tweens::Scale(*Room, Zoom(), kSeconds));
  Room->SetPosition(startPosition);
  Room->SetLocalScale(startZoom);
}

void RoomCamera::BringIntoView(const Node& node) {
  constexpr float kSeconds = 0.3f;

  StopGliding();
  const Rect bounds = node.WorldBounds();
  // Each axis adds what sticks out at the low side and subtracts what sticks out at the high side.
  // In a view up to 500, a node reaching 600 gives -100; a node wholly in view gives 0.
  const Vec2 shift = glm::max(View().min - bounds.min, 0.f) - glm::max(bounds.Max() - View().Max(), 0.f);
  const auto position = [this] { return Vec2(Room->Position()); };
  const auto moveWithinBounds = [this](Vec2 point) {
    Room->SetPosition(point);
    // Every step is clamped, so the glide stops at the room's limits even if the node is then not
    // fully shown.
    ClampRoomPosAndScale();
  };
  UpdateSectionCenterAnim = Tweens::To(this, position, moveWithinBounds, position() + shift, kSeconds);
}
