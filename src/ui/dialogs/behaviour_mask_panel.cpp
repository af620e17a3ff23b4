#include "ui/dialogs/behaviour_mask_panel.h"

#include <memory>

#include "engine/input/input.h"

namespace QuilloryUI {

std::function<bool()> BehaviourMaskPanel::OpenOverServerWait(UILayer layer) {
  const auto isCancelled = std::make_shared<bool>(false);
  Panels::Open<BehaviourMaskPanel>(layer, {.cancelCallback = [isCancelled] { *isCancelled = true; }});
  return [isCancelled] { return *isCancelled; };
}

void BehaviourMaskPanel::OnInit() {
  btnCancel->onClick.Register(this, [this] { Cancel(); });
  Input::KeyPressed().Register(this, [this](const std::string& key) {
    if (key == "Escape" || key == "AC Back") Cancel();
  });
}

void BehaviourMaskPanel::OnOpen() {
  showing_.Cancel();
  Waiting->SetActive(false);
  btnCancel->GetNode().SetActive(false);
  if (data.cancelCallback) showing_ = ShowWaiting();
}

Task<> BehaviourMaskPanel::ShowWaiting() {
  co_await UnscaledSeconds(kShowWaitingAfter);
  Waiting->SetActive(true);
  co_await UnscaledSeconds(kOfferCancelAfter - kShowWaitingAfter);
  btnCancel->GetNode().SetActive(true);
}

void BehaviourMaskPanel::Cancel() {
  if (const Action cancel = std::exchange(data.cancelCallback, {})) cancel();
}

}  // namespace QuilloryUI
