/*
 * Wires the buttons of two introduction panels, where each OK button first tries to show the next
 * tutorial in the chain and then closes its own panel, whether or not anything was shown.
 */
#include "guides/layer_intro_panels.h"

#include "guides/guide_manager.h"
#include "ui/screens.h"

namespace QuilloryUI {

void LayerIntro1Panel::OnInit() {
  btnSelectDifficulty->onClick.Register(
      this, [] { Panels::Open(Screens::SelectDifficulty, UILayer::PopUp, {.fromUIType = "LayerIntro1Panel"}); });
  btnOk->onClick.Register(this, [this] {
    GuideManager::TryShowLayerIntro2Guide();
    CloseSelf();
    GuideManager::CompleteGuide(GuideManager::LayerIntro1Guide);
  });
}

void LayerIntro2Panel::OnInit() {
  btnOk->onClick.Register(this, [this] {
    GuideManager::TryShowBluePrintGuide();
    CloseSelf();
  });
}

}  // namespace QuilloryUI
