/*
 * Picks the pass finger, publishes a pinch, dispatches the frame's pointer events and then forgets
 * a lifted finger, in that order. `Init` has to run before `Instance` is used.
 */
#include "ui/touch/multi_touch_handler.h"

#include <algorithm>

#include "engine/core/run_state.h"

MultiTouchHandler& MultiTouchHandler::Instance() { return *RunState<Handle<MultiTouchHandler>>(); }
void MultiTouchHandler::Init() { RunState<Handle<MultiTouchHandler>>() = this; }

const Touch* MultiTouchHandler::PassFinger() const {
  const auto touches = Input::Touches();
  const auto touch = std::ranges::find(touches, passFingerId, &Touch::fingerId);
  return touch == touches.end() ? nullptr : &*touch;
}

Vec2 MultiTouchHandler::GetMousePosition() const {
  return PassFinger() ? PassFinger()->position : Input::MousePosition();
}

// False for a lone pass finger, so its events go through to what lies below.
bool MultiTouchHandler::IsRaycastLocationValid(Vec2) { return Input::TouchCount() >= 2 || passFingerId == kNoFinger; }

void MultiTouchHandler::Process() {
  const auto touches = Input::Touches();
  // A finger left over from a pinch is not in its `Began` phase, so it does not become the pass
  // finger.
  if (touches.size() == 1 && touches[0].phase == TouchPhase::Began) passFingerId = touches[0].fingerId;
  if (touches.size() >= 2) Exceptions::Guard([&] { OnMultiTouch.Set({touches[0], touches[1]}); });

  EventSystem::Process();
  // Only now, so that the end of a drag still finds the finger.
  if (PassFinger() && PassFinger()->IsLifted()) passFingerId = kNoFinger;
}
