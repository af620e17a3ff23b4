/*
 * Collects what the window reports and turns it into a steady picture of each frame. The `Feed`
 * functions only queue reports, notches and keys; `BeginFrame` applies them to the list of
 * touches, and the queries read the result until the next frame. The mouse is derived from the
 * first finger, and its button is fed as a finger. `PinchWithWheel` relies on the notches that
 * `BeginFrame` has set.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/run_state.h"

namespace Input {
namespace {

// The wheel's fingers start this far apart, and each notch spreads them by this factor.
constexpr float kWheelPinchSpan = 400;
// One notch forward widens 400 to 472, one notch back narrows it to about 339.
constexpr float kWheelPinchFactor = 1.18f;
constexpr float kMostNotchesPerFrame = 3;
constexpr int kFirstWheelFingerId = 1000;

struct Report {
  int fingerId;
  TouchPhase phase;
  Vec2 position;
  bool byMouse = false;
};

// `reports`, `fedNotches` and `fedKeys` gather input for the next frame; `touches`, `notches` and
// `keys` hold what the current frame sees.
struct State {
  std::deque<Report> reports;
  std::vector<Touch> touches;
  std::optional<int> mouseFingerId;  // the finger that counts as the mouse button
  Vec2 mousePosition{0};
  bool mouseButtonFed = false;  // down, as last fed
  bool touchSeen = false;
  float fedNotches = 0;
  float notches = 0;
  std::vector<std::string> fedKeys;
  std::vector<std::string> keys;
  bool multiTouch = false;
  bool devKeys = false;
  Event<const std::string&> keyPressed;
  Event<const std::string&> textEntered;
  Event<const std::string&> textComposed;
};

State& Get() { return RunState<State>(); }

// An empty id matches no touch. The pointer is into the vector, so it must not be kept across a
// landing or an erasure.
Touch* FindTouch(std::optional<int> fingerId) {
  const auto touch = std::ranges::find(Get().touches, fingerId, &Touch::fingerId);
  return touch == Get().touches.end() ? nullptr : &*touch;
}

// False when the report has to wait for the next frame: a landing and a lifting are each seen for a frame of their own.
bool Apply(const Report& report) {
  State& state = Get();
  Touch* touch = FindTouch(report.fingerId);
  // For a landing, a move and a lift fed at once, the first frame shows only the landing, and the
  // second takes the move and the lift together. Waiting reports hold back all those behind them,
  // which keeps their order.
  if (touch && (touch->phase == TouchPhase::Began || touch->IsLifted())) return false;

  if (report.phase == TouchPhase::Began) {
    state.touchSeen |= !report.byMouse;
    // True here means that the landing is used up without effect. The later reports of that finger
    // then find no touch and are used up as well.
    if (touch || (!state.multiTouch && !state.touches.empty())) return true;
    // Only a finger that lands on an empty list becomes the mouse. A second finger does not
    // inherit the role when the first one lifts.
    if (state.touches.empty()) state.mouseFingerId = report.fingerId;
    state.touches.push_back({.fingerId = report.fingerId, .position = report.position});
  } else if (touch) {
    touch->phase = report.phase;
    // Several moves in one frame add up: from 10 to 14 to 20 gives 10. The old position is needed
    // here, so it is replaced afterwards.
    touch->deltaPosition += report.position - touch->position;
    touch->position = report.position;
  }
  return true;
}

}  // namespace

std::span<const Touch> Touches() { return Get().touches; }
Vec2 MousePosition() { return Get().mousePosition; }

// `MouseButton` comes first because it makes sure that the touch exists.
bool MouseButtonDown() { return MouseButton() && FindTouch(Get().mouseFingerId)->phase == TouchPhase::Began; }
bool MouseButton() { return FindTouch(Get().mouseFingerId) && !MouseButtonUp(); }

bool MouseButtonUp() {
  const Touch* touch = FindTouch(Get().mouseFingerId);
  return touch && touch->IsLifted();
}

bool HasSeenTouch() { return Get().touchSeen; }

void SetMultiTouchEnabled(bool enabled) { Get().multiTouch = enabled; }
void SetDevKeysEnabled(bool enabled) { Get().devKeys = enabled; }
bool KeyDown(std::string_view key) { return Get().devKeys && std::ranges::count(Get().keys, key) > 0; }

Event<const std::string&>& KeyPressed() { return Get().keyPressed; }
Event<const std::string&>& TextEntered() { return Get().textEntered; }
Event<const std::string&>& TextComposed() { return Get().textComposed; }

void Feed::FingerDown(int fingerId, Vec2 position) { Get().reports.push_back({fingerId, TouchPhase::Began, position}); }
void Feed::FingerMove(int fingerId, Vec2 position) { Get().reports.push_back({fingerId, TouchPhase::Moved, position}); }
void Feed::FingerUp(int fingerId, Vec2 position) { Get().reports.push_back({fingerId, TouchPhase::Ended, position}); }

void Feed::MouseMove(Vec2 position) {
  State& state = Get();
  state.mousePosition = position;
  if (state.mouseButtonFed) state.reports.push_back({kMouseFinger, TouchPhase::Moved, position, true});
}

// The report takes the last known mouse position, so a move has to be fed before the press that
// belongs to it.
void Feed::MouseButton(bool down) {
  State& state = Get();
  if (std::exchange(state.mouseButtonFed, down) == down) return;
  state.reports.push_back({kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, state.mousePosition, true});
}

void Feed::Wheel(float notches) { Get().fedNotches += notches; }
void Feed::Key(std::string key) { Get().fedKeys.push_back(std::move(key)); }

// Dropping the queue keeps waiting fingers from landing afterwards. With the button marked as up,
// its real release is ignored later and the next press counts.
void Feed::CancelFingers() {
  Get().mouseButtonFed = false;
  Get().reports.clear();
  for (const Touch& touch : Touches()) Get().reports.push_back({touch.fingerId, TouchPhase::Canceled, touch.position});
}

void BeginFrame() {
  State& state = Get();
  // Has to come before the erasure, which removes the touch that `MouseButtonUp` looks at.
  // Otherwise the old id would stay and could match a later finger.
  if (MouseButtonUp()) state.mouseFingerId.reset();
  std::erase_if(state.touches, [](const Touch& touch) { return touch.IsLifted() || touch.isWheel; });
  // Clears the phase and the movement of the last frame. Without this, `Apply` would keep refusing
  // reports for a finger that has just landed.
  for (Touch& touch : state.touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
  while (!state.reports.empty() && Apply(state.reports.front())) state.reports.pop_front();
  if (const Touch* touch = FindTouch(state.mouseFingerId)) state.mousePosition = touch->position;

  // Turns beyond the limit are lost, not carried over: 5 notches count as 3. Turns made while a
  // touch is listed are dropped too.
  const float turned = std::clamp(std::exchange(state.fedNotches, 0), -kMostNotchesPerFrame, kMostNotchesPerFrame);
  state.notches = state.touches.empty() ? turned : 0;

  // The fed list is emptied before the handlers run, so a key fed by a handler waits for the next
  // frame.
  state.keys = std::exchange(state.fedKeys, {});
  for (const std::string& key : state.keys) state.keyPressed.RaiseGuarded(key);
}

float WheelNotches() { return Get().notches; }

// After one notch the fingers are 236 to the left and right of the mouse, each moved outward by
// 36. `BeginFrame` removes them again, so they last for one frame.
void PinchWithWheel() {
  State& state = Get();
  const float span = kWheelPinchSpan * std::pow(kWheelPinchFactor, state.notches);
  for (const int finger : {0, 1}) {
    const Vec2 outward(finger - 0.5f, 0);
    state.touches.push_back({.fingerId = kFirstWheelFingerId + finger,
                             .phase = TouchPhase::Moved,
                             .position = state.mousePosition + outward * span,
                             .deltaPosition = outward * (span - kWheelPinchSpan),
                             .isWheel = true});
  }
}

}  // namespace Input
