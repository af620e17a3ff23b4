#include "ui/dialogs/game_toast_panel.h"

#include "engine/tween/tweens.h"
#include "engine/widgets/layout_group.h"

namespace QuilloryUI {

void GameToastPanel::ShowToast(std::string contentStr, std::optional<Vec2> originalPos) {
  Panels::OpenAnother<GameToastPanel>(UILayer::PopUp, {std::move(contentStr), originalPos});
}

void GameToastPanel::OnOpen() {
  constexpr float kFadeSeconds = 0.3f;
  constexpr float kHoldSeconds = 1.5f;

  txtToastContent->SetText(data.contentStr);
  if (data.originalPos) Bg->GetNode().SetPosition(Vec3(*data.originalPos, 0));
  StandClearOfOthers();
  Sequence(this)
      .Append(Tweens::Fade(*Bg, 1, kFadeSeconds))
      .AppendInterval(kHoldSeconds)
      .Append(Tweens::Fade(*Bg, 0, kFadeSeconds))
      .AppendCallback([this] { CloseSelf(); });
}

void GameToastPanel::StandClearOfOthers() {
  constexpr float kGap = 16;  // between two backdrops, in canvas units

  Node& backdrop = Bg->GetNode();
  RebuildLayout(backdrop);  // a text of several lines makes a taller backdrop
  // Each step moves it down below one that it covers, so it never meets that one again and the loop ends.
  for (bool moved = true; moved;) {
    moved = false;
    for (Panel* panel : Panels::AllOpen()) {
      const auto* other = dynamic_cast<const GameToastPanel*>(panel);
      if (!other || other == this || !other->Bg) continue;
      const Rect mine = backdrop.WorldBounds();
      Rect theirs = other->Bg->GetNode().WorldBounds();
      theirs.min.y -= kGap;
      theirs.size.y += kGap;
      if (!mine.Overlaps(theirs)) continue;
      backdrop.SetPosition(backdrop.Position() - Vec3(0, mine.Max().y - theirs.min.y, 0));
      moved = true;
    }
  }
}

}  // namespace QuilloryUI
