/*
 * Binds engine component classes to the strings that name them, one RegisterComponent call for
 * each class. The class goes in as a template argument, so its header has to be included here, and
 * the string is spelled the same as the class. Nothing is registered until
 * RegisterEngineComponents runs.
 */
#include "engine/components.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/text.h"
#include "engine/effects/page_curl.h"
#include "engine/effects/particles.h"
#include "engine/input/event_trigger.h"
#include "engine/scene/layout.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"

// A new engine component needs its include above and a line here. Class and string are tied only
// by hand, so renaming a class does not change its tag.
void RegisterEngineComponents() {
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<EventTrigger>("EventTrigger");
  RegisterComponent<Image>("Image");
  RegisterComponent<RawImage>("RawImage");
  RegisterComponent<RectMask>("RectMask");
  RegisterComponent<Text>("Text");

  RegisterComponent<PageCurl>("PageCurl");
  RegisterComponent<Particles>("Particles");
  RegisterComponent<SkeletonGraphic>("SkeletonGraphic");

  RegisterComponent<Button>("Button");
  RegisterComponent<Dropdown>("Dropdown");
  RegisterComponent<InputField>("InputField");
  RegisterComponent<Scrollbar>("Scrollbar");
  RegisterComponent<ScrollView>("ScrollView");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<ToggleGroup>("ToggleGroup");

  RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterComponent<IgnoreLayout>("IgnoreLayout");
  RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
}
