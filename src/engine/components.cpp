#include "engine/components.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/input/event_trigger.h"
#include "engine/scene/layout.h"

void RegisterEngineComponents() {
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<EventTrigger>("EventTrigger");
  RegisterComponent<Image>("Image");
  RegisterComponent<RawImage>("RawImage");
  RegisterComponent<RectMask>("RectMask");
}
