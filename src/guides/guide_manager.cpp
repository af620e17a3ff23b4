/*
 * Keeps the current step of every running guide by name and raises that guide's event when the
 * step moves. Being in the map is what running means: starting adds an entry at 0, completing
 * erases it. The two TryShow functions check the open level, the difficulty and the save, then
 * record the tutorial as seen before they show it.
 */
#include "guides/guide_manager.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/run_state.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_mask_panel.h"
#include "guides/layer_intro_panels.h"
#include "guides/mode2_guide_behaviour_mask_panel.h"
#include "ui/screens.h"

using namespace QuilloryUI;

namespace GuideManager {
namespace {

// Steps and events are kept apart, so completing a guide leaves its listeners registered for the
// next time it starts.
struct Registry {
  std::map<std::string, int, std::less<>> RunningGuideName2Step;
  std::map<std::string, Event<int, int>, std::less<>> guideName2GuideEventDic;
};

auto& Running() { return RunState<Registry>().RunningGuideName2Step; }
auto& StepChanged(std::string_view guideName) {
  // Indexing creates the event on first use, which lets a listener register before the guide has
  // ever started.
  return RunState<Registry>().guideName2GuideEventDic[std::string(guideName)];
}

// Null when the guide is not running. The pointer stays good until that guide is erased, since map
// entries do not move.
int* StepOf(std::string_view guideName) {
  const auto guide = Running().find(guideName);
  return guide == Running().end() ? nullptr : &guide->second;
}

void MoveBy(std::string_view guideName, int steps) {
  if (int* step = StepOf(guideName)) {
    *step += steps;
    // The new step is stored first, so a listener that calls InStep sees it. Going forward from
    // step 2 raises the pair 2 and 3.
    StepChanged(guideName).Raise(*step - steps, *step);
  }
}

}  // namespace

void StartGuide(std::string_view guideName) {
  // An existing entry is left as it is, so a second start throws without setting the guide back to
  // 0.
  if (!Running().emplace(guideName, 0).second) throw std::logic_error(std::string(guideName) + " is running already");
}

void CompleteGuide(std::string_view guideName) { Running().erase(std::string(guideName)); }

// Raises no step event, so listeners are not told of the end.
void EndAllGuides() {
  Running().clear();
  Panels::Hide<GuideFingerPanel>();
  Panels::Hide<GuideMaskPanel>();
  Panels::Close<Mode2GuideBehaviourMaskPanel>();
  Panels::Close<LayerIntro1Panel>();
  Panels::Close<LayerIntro2Panel>();
}

// The test is on the pointer and not on the number, so a guide at step 0 counts as running.
bool InGuide(std::string_view guideName) { return StepOf(guideName); }
bool InStep(std::string_view guideName, int step) { return InGuide(guideName) && *StepOf(guideName) == step; }

void RunNextStep(std::string_view guideName) { MoveBy(guideName, +1); }
void RunPrevStep(std::string_view guideName) { MoveBy(guideName, -1); }

// A repeated call with the same step does nothing, because the first one has already moved the
// guide on.
void RunNextStepIfInStep(std::string_view guideName, int step) {
  if (InStep(guideName, step)) RunNextStep(guideName);
}

void RunPrevStepIfInStep(std::string_view guideName, int step) {
  if (InStep(guideName, step)) RunPrevStep(guideName);
}

Subscription Register(Lifetime owner, std::string_view guideName, StepCallback callback) {
  return callback ? StepChanged(guideName).Register(std::move(owner), std::move(callback)) : Subscription();
}

Subscription RegisterWithInitValue(Lifetime owner, std::string_view guideName, StepCallback callback) {
  // The callback is copied here and not moved, as the immediate call below still needs it.
  const Subscription subscription = Register(std::move(owner), guideName, callback);
  if (const int* step = StepOf(guideName); step && callback) callback(*step, *step);
  return subscription;
}

bool TryShowLayerIntro2Guide() {
  if (!Panels::Get(Screens::GameMain)) return false;
  PlayerGameData& save = PlayerDataManager::playerGameData();
  if (save.selectedDifficultyV2.Value() == Difficulty::Easy || save.layerIntro2Displayed) return false;

  // Saved before the panel opens, so a tutorial cut short by leaving the game is not shown again.
  save.layerIntro2Displayed = true;
  PlayerDataManager::Save();
  Panels::Open<LayerIntro2Panel>(UILayer::PopUp);
  return true;
}

bool TryShowBluePrintGuide() {
  constexpr float kHoleGrowSeconds = 0.3f;

  Panel* level = Panels::Get(Screens::GameMain);
  if (!level) return false;
  PlayerGameData& save = PlayerDataManager::playerGameData();
  if (save.selectedDifficultyV2.Value() != Difficulty::Hard || save.completeHardDifficultyBluePrintGuide) return false;
  // A finale hides the button, and a mask around a button that cannot be pressed would never go.
  Node& btnHint = FindPart<Node>(level->GetNode(), "btnHint");
  if (!btnHint.IsActive()) return false;

  save.completeHardDifficultyBluePrintGuide = true;
  PlayerDataManager::Save();
  StartGuide(BluePrintGuide);
  GuideMaskPanel::GuideScale(
      GuideData::ScaleGuide(btnHint, GuideMaskType::Rect, 0, kHoleGrowSeconds, "挑战难度下，点击按钮可显示设计图纸"));
  GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create({btnHint.Position()}));
  return true;
}

}  // namespace GuideManager
