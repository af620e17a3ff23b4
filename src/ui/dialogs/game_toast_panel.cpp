#include "ui/dialogs/game_toast_panel.h"

#include "engine/tween/tweens.h"

namespace QuilloryUI {

void GameToastPanel::ShowToast(std::string contentStr, std::optional<Vec2> originalPos) {
  Panels::OpenAnother<GameToastPanel>(UILayer::PopUp, {std::move(contentStr), originalPos});
}

void GameToastPanel::OnOpen() {
  constexpr float kFadeSeconds = 0.3f;
  constexpr float kHoldSeconds = 1.5f;

  txtToastContent->SetText(data.contentStr);
  if (data.originalPos) Bg->GetNode().SetPosition(Vec3(*data.originalPos, 0));
  Sequence(this)
      .Append(Tweens::Fade(*Bg, 1, kFadeSeconds))
      .AppendInterval(kHoldSeconds)
      .Append(Tweens::Fade(*Bg, 0, kFadeSeconds))
      .AppendCallback([this] { CloseSelf(); });
}

}  // namespace QuilloryUI
