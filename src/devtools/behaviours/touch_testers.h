#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/core/task.h"
#include "engine/input/event_trigger.h"
#include "engine/scene/part.h"

/// What the two touch testers share: it hears the event trigger on its node, and puts an event into words.
class PointerProbe : public Component {
 protected:
  using Listener = std::function<void(std::string_view evt, const PointerEventData& data)>;

  void Listen(std::initializer_list<PointerEventKind> kinds, const Listener& listener);
  /// `format` takes the event, pointer, button, position, movement, click count, press position, hit and owner.
  std::string Describe(std::string_view format, std::string_view evt, const PointerEventData& data) const;

 private:
  Part<EventTrigger> trigger{this};
  int _clickCount = 0;  // presses in quick succession
  double _lastPress = 0;
};

/// A pad that takes touches only while several fingers are down, and shows the last event of each finger in one of the
/// labels below its node "txts".
class MultiTouchTest : public PointerProbe, public RaycastFilter {
 public:
  void Awake() override;
  bool IsRaycastLocationValid(Vec2 screenPoint) override;

 private:
  void OnAnyPointerEvent(std::string_view evt, const PointerEventData& data);
  std::string BuildLog(std::string_view evt, const PointerEventData& data) const;
  Task<> ClearOnNextFrame(int pointerId);
  void RenderLogs();

  std::vector<Handle<Text>> txts;
  std::map<int, std::string> _logs;
};

/// What lies behind the pad: it shows the last drag that reached it in its label "outputText".
class MultiTouchTestBg : public PointerProbe {
 public:
  void Awake() override;

 private:
  void OnPointerEvent(std::string_view evt, const PointerEventData& data);
  std::string BuildLog(std::string_view evt, const PointerEventData& data) const;

  Handle<Text> outputText;
};
