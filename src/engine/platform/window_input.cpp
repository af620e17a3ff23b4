/*
 * Turns SDL events into calls on `Input`, with positions converted from SDL's top-left origin to
 * screen units that count upwards. `Handle` takes the events one by one, while `FollowTextField`
 * works the other way and passes the area held by `TextInput` to the system. Touches keep a small
 * table of slots between events, from which their ids are made.
 */
#include "engine/platform/window_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/text_input.h"
#include "engine/scene/screen.h"

namespace {

/// From fractions of the window, measured from its top left.
Vec2 ToScreen(Vec2 fractions) { return Vec2(fractions.x, 1 - fractions.y) * Screen::Size(); }

}  // namespace

WindowInput::WindowInput(SDL_Window* window) : window_(window) {
  // Otherwise SDL would report one touch as a mouse press as well, and the game would receive it
  // twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Lets the click that focuses the window also count as a click in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_StopTextInput();
}

Vec2 WindowInput::WindowPoints() const {
  Vec2Int size(1);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

// The half aims at the middle of a point: in a window 100 wide, x = 0 gives 0.005 and x = 99 gives
// 0.995, never quite an edge.
Vec2 WindowInput::MouseToScreen(int x, int y) const { return ToScreen((Vec2(x, y) + 0.5f) / WindowPoints()); }

void WindowInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // The position goes first, so that the press or release happens where the event says and not
      // at the last known place.
      Input::Feed::MouseMove(MouseToScreen(event.button.x, event.button.y));
      Input::Feed::MouseButton(event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      Input::Feed::MouseMove(MouseToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      Input::Feed::Wheel(event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      Input::Feed::Key(SDL_GetKeyName(key == SDLK_KP_ENTER ? SDLK_RETURN : key));
      break;
    }
    case SDL_TEXTINPUT:
      Input::TextEntered().RaiseGuarded(event.text.text);
      break;
    case SDL_TEXTEDITING:
      Input::TextComposed().RaiseGuarded(event.edit.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // The release of a finger may not reach a window that has lost the focus, and its touch
        // would then stay down.
        CancelFingers();
      }
      break;
  }
}

void WindowInput::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // A touchpad reports its fingers too, but they do not point at the window. (Nor does the system make touches up from
  // the mouse, or a mouse from touches: the hints above turn both off, so a finger here is a touch screen's.)
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

  auto slot = std::find(fingers_.begin(), fingers_.end(), finger.fingerId);
  if (slot == fingers_.end()) {
    // A move or release without a slot belongs to a touch that was cancelled or never seen
    // starting.
    if (event.type != SDL_FINGERDOWN) return;
    // The lowest free slot is reused. With A in slot 0 and B in slot 1, lifting A lets the next
    // finger take slot 0 while B keeps its id.
    slot = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    if (slot == fingers_.end()) slot = fingers_.emplace(slot);
  }
  const int id = Input::kMouseFinger + 1 + static_cast<int>(slot - fingers_.begin());
  const Vec2 position = ToScreen({finger.x, finger.y});
  if (event.type == SDL_FINGERDOWN) {
    *slot = finger.fingerId;
    Input::Feed::FingerDown(id, position);
  } else if (event.type == SDL_FINGERMOTION) {
    Input::Feed::FingerMove(id, position);
  } else {
    // Emptied but not erased, since erasing would shift the later slots and change the ids of
    // fingers still down.
    slot->reset();
    Input::Feed::FingerUp(id, position);
  }
}

void WindowInput::CancelFingers() {
  fingers_.clear();
  Input::Feed::CancelFingers();
}

void WindowInput::FollowTextField() {
  if (typingArea_ == TextInput::Area()) return;
  typingArea_ = TextInput::Area();
  if (!typingArea_) return SDL_StopTextInput();

  const Vec2 pointsPerUnit = WindowPoints() / Screen::Size();
  // SDL wants the top left corner. On a screen of 100 by 200 units in a window of 200 by 400
  // points, a field at (10, 20) sized 30 by 10 has its top at 30, so the corner is (20, 340).
  const Vec2Int corner = Vec2(typingArea_->min.x, Screen::Size().y - typingArea_->Max().y) * pointsPerUnit;
  const Vec2Int size = typingArea_->size * pointsPerUnit;
  const SDL_Rect rect{corner.x, corner.y, size.x, size.y};
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  SDL_SetTextInputRect(&rect);
}
