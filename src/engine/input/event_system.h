#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer.h"

/// Turns the frame's touches into pointer events.
///
/// An event goes to the topmost hit or its nearest ancestor that handles it. A drag starts past a small threshold and
/// stays with the node where it began. On release the order is pointer-up, click, end-drag; the click follows a drag
/// only when one node took both the press and the drag and is still under the pointer.
///
/// The engine has one of its own. One that the game adds to the scene takes its place while it is enabled.
class EventSystem : public Component {
 public:
  /// In screen units.
  static constexpr float kDragThreshold = 16;

  static EventSystem& Current();

  /// Every node whose graphic takes a hit at the point, topmost first.
  static std::vector<Node*> Raycast(Vec2 screenPoint);
  /// The node itself or its nearest ancestor that handles the kind; null when there is none.
  static Node* FindHandler(Node* node, PointerEventKind kind);
  /// Runs the handlers on the node itself, and tells whether it had one.
  static bool Execute(Node* node, PointerEventKind kind, const PointerEventData& event);
  /// Runs the handlers on the node that `FindHandler` gives, and returns that node.
  static Node* ExecuteHierarchy(Node* node, PointerEventKind kind, const PointerEventData& event);

  /// Gives the frame's turn of the wheel to the scroll view under the mouse, or else makes a pinch of it.
  static void RouteWheel();
  /// The frame's step.
  virtual void Process();

  void OnEnable() override;

 private:
  struct Gesture {
    PointerEventData event;
    Handle<Node> clickTarget;
  };

  static void Press(Gesture& gesture);
  static void Move(Gesture& gesture);
  static void Release(Gesture& gesture, bool canceled);

  std::vector<Gesture> gestures_;
};
