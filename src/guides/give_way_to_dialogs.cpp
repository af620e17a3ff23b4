#include "guides/give_way_to_dialogs.h"

#include "engine/panels/panels.h"
#include "engine/widgets/button.h"

void GiveWayToDialogs::LateUpdate() {
  // A toast shares the dialogs' layer, but has nothing to press.
  const bool isDialogOpen = !Panels::Layer(UILayer::PopUp).GetComponentsInChildren<Button>().empty();
  blocksRaycasts = !isDialogOpen;
  alpha = isDialogOpen ? 0 : 1;
}
