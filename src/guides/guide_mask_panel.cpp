/*
 * Opens the mask and, if the finger panel exists, moves it in front.
 */
#include "guides/guide_mask_panel.h"

#include "guides/guide_finger_panel.h"

namespace QuilloryUI {

GuideMaskPanel& GuideMaskPanel::Get() {
  auto& mask = Panels::Open<GuideMaskPanel>(UILayer::InputMask);
  if (auto* finger = Panels::Get<GuideFingerPanel>()) finger->GetNode().SetAsLastSibling();  // never dimmed
  return mask;
}

}  // namespace QuilloryUI
