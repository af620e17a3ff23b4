#pragma once

#include <optional>

#include "decorate/editor/placed_stickers.h"
#include "engine/input/pointer.h"
#include "ui/touch/multi_touch_handler.h"

namespace QuilloryUI {

/// The clear layer over the editor's scene. A tap selects; a drag, wherever it starts, moves the selected sticker or
/// else pans; a pinch zooms. The room can never be moved wholly out of sight.
class SceneGestures : public Component, public PointerHandler {
 public:
  using enum PointerEventKind;

  SceneGestures() : PointerHandler{PointerDown, PointerClick, BeginDrag, Drag, EndDrag} {}

  /// `stickers` sits on the node that is panned and zoomed.
  void Init(PlacedStickers& stickers, Node& roomBgRoot, Node& viewPort);

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  /// While it is set, it takes the place of selecting.
  Action onTap;

 private:
  void OnMultiTouch(const MultiTouchData& touchData);
  void ClampSceneArea();
  std::optional<Rect> TryGetMergedRoomBgWorldAabb() const;

  Handle<PlacedStickers> stickers_;
  Handle<Node> roomBgRoot_;
  Handle<Node> viewPort_;
  /// The fingers that are down have dragged or pinched, so lifting them is no tap.
  bool suppressNextSceneClick = false;
  bool isDraggingScene = false;
  std::optional<int> draggingFinger_;
};

}  // namespace QuilloryUI
