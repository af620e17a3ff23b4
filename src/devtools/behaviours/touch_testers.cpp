/*
 * Turns pointer events into readable text, for trying out touch input on a device. Listen hooks a
 * component to the event trigger on its node, and Describe words an event together with what a
 * raycast finds at its position. MultiTouchTest keeps the latest line of each pointer in _logs and
 * redraws its labels from that map after each change. MultiTouchTestBg keeps no lines and writes
 * straight to its one label.
 */
#include "devtools/behaviours/touch_testers.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/event_system.h"

using enum PointerEventKind;

namespace {

// Indexed by the value of PointerEventKind, so the names must stay in the order of that enum.
constexpr std::string_view kEventNames[] = {"PointerDown", "PointerUp", "PointerClick", "BeginDrag", "Drag", "EndDrag"};
/// Every finger counts as this button.
constexpr std::string_view kButton = "Left";
constexpr double kDoubleClickSeconds = 0.3;

std::string ToText(Vec2 point) { return fmt::format("({:.2f}, {:.2f})", point.x, point.y); }

}  // namespace

void PointerProbe::Listen(std::initializer_list<PointerEventKind> kinds, const Listener& listener) {
  // Presses are counted whether or not `kinds` asks for them, since a listener that only hears
  // drags still prints the click count.
  trigger->On(PointerDown).Register(this, [this](const PointerEventData&) {
    // Presses at 10.0, 10.2, 10.2 and 11.0 seconds give the counts 1, 2, 2 and 1. The max matters
    // for a first press within 0.3 seconds of time zero, which could otherwise leave the count at
    // 0.
    const double pause = Time::UnscaledElapsed() - std::exchange(_lastPress, Time::UnscaledElapsed());
    // Fingers that land together are one press.
    _clickCount = pause < kDoubleClickSeconds ? std::max(_clickCount + (pause > 0), 1) : 1;
  });
  for (const PointerEventKind kind : kinds) {
    // bind_front stores its own copy of the listener, so the caller may pass a temporary.
    trigger->On(kind).Register(this, std::bind_front(listener, kEventNames[static_cast<int>(kind)]));
  }
}

std::string PointerProbe::Describe(std::string_view format, std::string_view evt, const PointerEventData& data) const {
  const std::vector<Node*> hits = EventSystem::Raycast(data.position);
  // A format picks these arguments by number, 0 to 8 in this order, and may leave some out. It is
  // only known at run time, so a mistake in it throws here and does not stop the build.
  return fmt::format(fmt::runtime(format), evt, data.pointerId, kButton, ToText(data.position), ToText(data.delta),
                     _clickCount, ToText(data.pressPosition), hits.empty() ? "null" : hits.front()->Name(),
                     GetNode().Name());
}

void MultiTouchTest::Awake() {
  Input::SetMultiTouchEnabled(true);
  // Without the node "txts" the pad still logs its events and merely has no labels to fill.
  if (const Node* labels = GetNode().Find("txts")) {
    for (Text* label : labels->GetComponentsInChildren<Text>(true)) txts.push_back(label);
  }
  Listen({PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag},
         std::bind_front(&MultiTouchTest::OnAnyPointerEvent, this));
}

bool MultiTouchTest::IsRaycastLocationValid(Vec2) {
  Log::Error("{}", Input::TouchCount());
  return Input::TouchCount() > 1;
}

void MultiTouchTest::OnAnyPointerEvent(std::string_view evt, const PointerEventData& data) {
  const std::string line = BuildLog(evt, data);
  Log::Info("{}", line);
  _logs[data.pointerId] = line;
  // The last line of a lifted finger stays until the next frame. A drag can end with both events,
  // which is harmless because erasing an absent pointer does nothing.
  if (evt == "PointerUp" || evt == "EndDrag") ClearOnNextFrame(data.pointerId);
  RenderLogs();
}

std::string MultiTouchTest::BuildLog(std::string_view evt, const PointerEventData& data) const {
  return Describe("[{0}] pid={1}, btn={2}, pos={3}, delta={4}, click={5}, pressPos={6}, rayHit={7}, owner={8}", evt,
                  data);
}

Task<> MultiTouchTest::ClearOnNextFrame(int pointerId) {
  co_await NextFrame();
  _logs.erase(pointerId);
  RenderLogs();
}

void MultiTouchTest::RenderLogs() {
  // Lines fill the labels in the order of pointer ids. With pointers 0 and 3 and four labels, the
  // first two are filled and the others emptied; lines beyond the last label are not shown.
  auto log = _logs.begin();
  for (Text* label : txts) {
    const std::string line = log == _logs.end() ? "" : (log++)->second;
    if (label) label->SetText(line);
  }
}

void MultiTouchTestBg::Awake() {
  if (const Node* label = GetNode().Find("outputText")) outputText = label->GetComponent<Text>();
  Listen({BeginDrag, Drag, EndDrag}, std::bind_front(&MultiTouchTestBg::OnPointerEvent, this));
}

void MultiTouchTestBg::OnPointerEvent(std::string_view evt, const PointerEventData& data) {
  if (outputText) outputText->SetText(BuildLog(evt, data));
}

std::string MultiTouchTestBg::BuildLog(std::string_view evt, const PointerEventData& data) const {
  return Describe("[{0}]\nPID={1}\nBtn={2}\nPos={3}\nDelta={4}\nClick={5}\nPressPos={6}\nRayHit={7}", evt, data);
}
