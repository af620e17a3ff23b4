#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/geometry.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// In screen units.
  Vec2 position{0};
  /// Since the previous frame.
  Vec2 deltaPosition{0};
  /// One of the two fingers that the mouse wheel pinches with. They press nothing.
  bool isWheel = false;

  bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The fingers and keys of this frame. The left mouse button is a finger too.
namespace Input {

/// The finger that the left mouse button plays. A touch screen numbers its fingers from the next one up.
inline constexpr int kMouseFinger = 0;

/// In the order in which they landed. A finger is still listed in the frame in which it lifts.
std::span<const Touch> Touches();
inline int TouchCount() { return static_cast<int>(Touches().size()); }
/// Where the mouse is, or where the first finger was last.
Vec2 MousePosition();
/// The first finger as a mouse button: it went down in this frame, is down, went up in this frame.
bool MouseButtonDown();
bool MouseButton();
bool MouseButtonUp();

/// Whether a finger of a touch screen has landed in this run. The mouse never counts, though its button plays a finger,
/// so a game can tell a player at a desk from one with a touch screen.
bool HasSeenTouch();

/// Until this is set, only one finger at a time is reported.
void SetMultiTouchEnabled(bool enabled);

/// Keys are named as on their caps ("A", "F1", "Space", "Backspace", "Return").
/// Whether a developer key went down in this frame. Always false unless they are enabled.
bool KeyDown(std::string_view key);
void SetDevKeysEnabled(bool enabled);

/// For text fields: every key press with its repeats, finished text, and what an input method is still composing.
Event<const std::string&>& KeyPressed();
Event<const std::string&>& TextEntered();
Event<const std::string&>& TextComposed();

/// What a window or a test reports, in screen units. It takes effect in the next frame.
namespace Feed {
/// A finger of a touch screen.
void FingerDown(int fingerId, Vec2 position);
void FingerMove(int fingerId, Vec2 position);
void FingerUp(int fingerId, Vec2 position);
/// Ends every touch, the mouse button's too, without a click.
void CancelFingers();
/// Moves the mouse, and the finger of its button while that is down.
void MouseMove(Vec2 position);
/// The left button went down or up where the mouse is. A press while it is down, or a release while it is up, is
/// ignored.
void MouseButton(bool down);
/// Positive is away from the player. It scrolls the scroll view under the mouse, and pinches anywhere else.
void Wheel(float notches);
void Key(std::string key);
}  // namespace Feed

/// Takes in what was fed. For the frame loop.
void BeginFrame();
/// How far the wheel turned for this frame; 0 while a finger is down.
float WheelNotches();
/// Adds the two fingers of a pinch about the mouse to this frame's touches.
void PinchWithWheel();

}  // namespace Input
