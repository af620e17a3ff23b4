/*
 * Turns pointer and multi-touch events over the scene into selecting, sticker dragging, panning
 * and zooming, working through PlacedStickers, whose node is the one moved and scaled. One finger
 * owns a drag from its begin to its end, and a click that follows a drag or a pinch is swallowed.
 * Panning and pinching both end by pulling the scene back if the room background has left the view
 * port.
 */
#include "decorate/editor/scene_gestures.h"

#include "ui/rect_geometry.h"
#include "ui/touch/pass_event.h"
#include "ui/touch/pinch.h"

namespace QuilloryUI {
namespace {

constexpr float kLeastSceneScale = 0.5f;
constexpr float kGreatestSceneScale = 2;

}  // namespace

void SceneGestures::Init(PlacedStickers& stickers, Node& roomBgRoot, Node& viewPort) {
  stickers_ = &stickers;
  roomBgRoot_ = &roomBgRoot;
  viewPort_ = &viewPort;
  MultiTouchHandler::Instance().OnMultiTouch.Register(
      this, [this](const MultiTouchData& touchData) { OnMultiTouch(touchData); });
}

void SceneGestures::OnPointerDown(const PointerEventData&) {
  // Only a lone finger starts a fresh tap. A second finger landing mid-gesture must leave the flag
  // set, or lifting it would select something.
  if (Input::TouchCount() == 1) suppressNextSceneClick = false;
}

void SceneGestures::OnPointerClick(const PointerEventData& event) {
  if (suppressNextSceneClick) return;
  if (const Action tap = onTap) return tap();
  const Node* top = Utility::GetTopOfRaycastGameObject(event, &GetNode());
  stickers_->SetSelectedSceneSticker(top ? top->GetComponentInParent<PlacedStickers::View>() : nullptr);
}

void SceneGestures::OnBeginDrag(const PointerEventData& event) {
  // Set before the finger check, so that a second finger's drag suppresses the click too.
  suppressNextSceneClick = true;
  if (draggingFinger_) return;
  draggingFinger_ = event.pointerId;
  // Decided once for the whole drag, so a change of selection midway does not turn it into a pan.
  isDraggingScene = !stickers_->Selected();
  stickers_->BeginDrag(event.position);
}

void SceneGestures::OnDrag(const PointerEventData& event) {
  if (event.pointerId != draggingFinger_) return;
  stickers_->Drag(event.position);
  // With two fingers down the scene is left to OnMultiTouch.
  if (!isDraggingScene || Input::TouchCount() >= 2) return;
  Node& scene = stickers_->GetNode();
  scene.SetPosition(Vec2(scene.Position()) + event.delta);
  ClampSceneArea();
}

void SceneGestures::OnEndDrag(const PointerEventData& event) {
  if (event.pointerId != draggingFinger_) return;
  draggingFinger_.reset();
  stickers_->EndDrag();
}

void SceneGestures::OnMultiTouch(const MultiTouchData& touchData) {
  if (!IsActiveAndEnabled()) return;
  suppressNextSceneClick = true;
  Node& scene = stickers_->GetNode();
  Utility::MultiTouchEvent(touchData, scene,
                           Utility::MagnifierModeFor(scene.LocalScale().x, kLeastSceneScale, kGreatestSceneScale));
  // Scale is settled before position, because the clamp below measures the background at its final
  // size.
  scene.SetLocalScale(glm::clamp(scene.LocalScale().x, kLeastSceneScale, kGreatestSceneScale));
  ClampSceneArea();
}

void SceneGestures::ClampSceneArea() {
  const std::optional<Rect> room = TryGetMergedRoomBgWorldAabb();
  if (!room) return;
  const Rect window = viewPort_->WorldBounds();
  Node& scene = stickers_->GetNode();
  // At most one term per axis is non-zero. With a window from 0 to 100 and a room from 120 to 300,
  // the shift is -20, which brings the room's near edge to the window's edge.
  scene.SetPosition(Vec2(scene.Position()) + glm::max(window.min - room->Max(), 0.f) +
                    glm::min(window.Max() - room->min, 0.f));
}

std::optional<Rect> SceneGestures::TryGetMergedRoomBgWorldAabb() const {
  std::optional<Rect> merged;
  for (const Node* background : roomBgRoot_->Children()) {
    const Rect bounds = background->WorldBounds();
    // The first background is merged with itself, so no empty rectangle at the origin widens the
    // result. Without backgrounds the result is empty and clamping is skipped.
    merged = Extensions::RectUnion(merged.value_or(bounds), bounds);
  }
  return merged;
}

}  // namespace QuilloryUI
