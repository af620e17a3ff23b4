/*
 * Lets the player pick one of three difficulties and marks the selected one. The three buttons
 * watch the same observable in the save, so one change repaints them together. A pick goes through
 * Choose, which may ask for confirmation, and ends in SetDifficultyAndCloseSelf, which stores,
 * saves and closes.
 */
#include "menus/settings/select_difficulty_panel.h"

#include "engine/scene/attributes.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_manager.h"
#include "ui/dialogs/common_tip_panel.h"

namespace QuilloryUI {
namespace {

constexpr const char* commonTipContentStr = "切换为该难度后，会丢失关卡当前小节的进度。确定要切换吗？";

Observable<Difficulty>& SelectedDifficulty() { return PlayerDataManager::playerGameData().selectedDifficultyV2; }

}  // namespace

void SelectDifficultyPanel::Configure(const Attributes& attributes) {
  attributes.Read("unselectedSprite", unselectedSprite);
  attributes.Read("selectedSprite", selectedSprite);
}

void SelectDifficultyPanel::OnInit() {
  Bind(*btnEasy, Difficulty::Easy);
  Bind(*btnNormal, Difficulty::Normal);
  Bind(*btnHard, Difficulty::Hard);
  btnClose->onClick.Register(this, [this] { CloseSelf(); });
}

void SelectDifficultyPanel::Bind(Button& button, Difficulty difficulty) {
  SelectedDifficulty().RegisterWithInitValue(this, [this, &button, difficulty](Difficulty selected) {
    FindPart<Image>(button.GetNode()).SetSprite(selected == difficulty ? selectedSprite : unselectedSprite);
    FindPart<Node>(button.GetNode(), "CheckMark").SetActive(selected == difficulty);
  });
  button.onClick.Register(this, [this, difficulty] { Choose(difficulty); });
}

void SelectDifficultyPanel::Choose(Difficulty difficulty) {
  // Picking the current difficulty does nothing, and the panel stays open.
  if (difficulty == SelectedDifficulty().Value()) return;
  // Without an open level there is no progress to lose, and the intro guide skips the question as
  // well.
  if (!Panels::Get(Screens::GameMain) || GuideManager::InGuide(GuideManager::LayerIntro1Guide)) {
    return SetDifficultyAndCloseSelf(difficulty);
  }
  // The answer may come after this panel is gone, so the callback holds a handle and tests it
  // before use.
  const auto confirm = [self = Handle(this), difficulty] {
    if (self) self->SetDifficultyAndCloseSelf(difficulty);
  };
  Panels::Open<CommonTipPanel>(UILayer::PopUp, {.contentStr = commonTipContentStr,
                                                .confirmCallback = confirm,
                                                .cancelCallback = [] {},
                                                .contentTextAlignmentOptions = TextAlignment::Left});
}

void SelectDifficultyPanel::SetDifficultyAndCloseSelf(Difficulty difficulty) {
  SelectedDifficulty().Set(difficulty);
  PlayerDataManager::Save();
  CloseSelf();
  // Only a visit from the settings goes on to close them and offer a guide. The second guide is
  // tried when the first reports false.
  if (data.fromUIType != Screens::Setting.name) return;
  Panels::Close(Screens::Setting);
  if (!GuideManager::TryShowLayerIntro2Guide()) GuideManager::TryShowBluePrintGuide();
}

}  // namespace QuilloryUI
