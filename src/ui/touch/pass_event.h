#pragma once

#include "engine/input/pointer.h"

/// A pointer event that can count how often it has been handed on.
struct CutsomPointerEventData : PointerEventData {
  int passIndex = 0;
};

namespace Extensions {

/// Negative when `b` is drawn beneath `a`, positive when it is drawn above, and 0 for the same node.
int CompareUIOrder(const Node& a, const Node& b);

}  // namespace Extensions

namespace Utility {

/// The topmost node under the pointer that lies beneath `selfObj`, or the topmost of all when that is null.
Node* GetTopOfRaycastGameObject(const PointerEventData& data, const Node* selfObj);

/// Hands an event that a catcher received on to the node beneath it, and returns that node or null.
/// With `passTargetObj` the event goes to that node alone, and only when the pointer is over it.
Node* PassEvent(const PointerEventData& data, PointerEventKind kind, const Node* selfObj,
                Node* passTargetObj = nullptr);

}  // namespace Utility

/// Makes a part of a composite view answer as its parent: the clicks and drags of its event trigger go there.
class PassEventToParent : public Component {
 public:
  void Awake() override;
};
