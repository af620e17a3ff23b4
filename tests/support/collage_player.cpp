/*
 * Plays a collage level by touch: it brings a sticker and its slot into view, carries the one to
 * the other, and repeats this for a section, a level and the finale. Positions are worked out in
 * the world and turned into screen points just before a finger uses them. Nodes are looked up
 * again by id at each use, and the level must be open before anything but Open, WaitUntilPlayable,
 * SkipTutorials and WatchFinale is called.
 */
#include "support/collage_player.h"

#include <stdexcept>

#include "engine/input/event_system.h"
#include "engine/scene/screen.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_manager.h"

using namespace QuilloryUI;

namespace {

// A held sticker floats this far above the finger, so the finger aims lower: for a slot at height
// 900 it goes to 740.
constexpr Vec2 kHoverAboveFinger{0, 160};
constexpr double kSettleSeconds = 2.2;  // for the silhouettes to drop in and the view to glide
constexpr int kMostTries = 12;

Vec2 OnScreen(Vec2 world) { return Screen::FromWorld({world, 0}); }

}  // namespace

void CollagePlayer::SkipTutorials() {
  PlayerGameData& save = PlayerDataManager::playerGameData();
  save.completeGuide = save.layerIntro1Displayed = save.layerIntro2Displayed = save.multiTouchGuide = true;
  save.completeRevertWarningStickerGuide = save.completeRevertAllWarningStickerGuide = true;
  save.completeDayDreamModeLossPrevStickerGuide = save.completeHardDifficultyBluePrintGuide = true;
  // Written out at once, so that the marks outlast a restart that loads the save again.
  PlayerDataManager::Save();
}

GameMainPanel& CollagePlayer::Level() {
  auto* level = Panels::Get<GameMainPanel>();
  if (!level) throw std::runtime_error("no collage level is open");
  return *level;
}

void CollagePlayer::Open(int levelId) {
  // The call that opens the panel names no level, so the selection has to be made before it.
  PlayerDataManager::selectedLevelId() = levelId;
  PlayerDataManager::SelectedDayDreamChapterId().Set(Utility::LevelId2ChapterId(levelId));
  Panels::Open(Screens::GameMain, UILayer::BelowBackground).PreLoadAsync(nullptr);
  WaitUntilPlayable();
}

// The panel exists before its entrance is over, so the wait also needs the entrance's node to be
// gone, and then lets the view settle.
void CollagePlayer::WaitUntilPlayable() {
  player_.WaitUntil(
      [] { return Player::TryFind("GameMainPanel") && !Player::TryFind("GameMainPanel/ComeOutAnimRoot"); });
  player_.Wait(kSettleSeconds);
}

// Turns the wheel until the cell's position lies in the tray. The tray's bounds are read once, the
// cell's anew for each try, since the cell is what moves. After 12 tries it returns without an
// error.
void CollagePlayer::ScrollTo(const StickerSolo& cell) {
  const Rect tray = Level().tray.StickerSoloSV->GetNode().WorldBounds();
  for (int tries = 0; tries < kMostTries && !tray.Contains(cell.GetNode().Position()); ++tries) {
    player_.Wheel(OnScreen(tray.Center()), cell.GetNode().Position().y > tray.Center().y ? 2 : -2);
    player_.Wait(0.3);
  }
}

void CollagePlayer::PanTo(const StickerInScene& slot) {
  constexpr float kMargin = 60;
  // The part of the level that a finger can use: 60 in from the sides and above the tray, and 240
  // below the top of the screen.
  const Rect view = Rect::FromCorners({kMargin - Screen::Size().x / 2, Level().tray.TopEdge() + kMargin},
                                      Screen::Size() / 2.f - Vec2(kMargin, 4 * kMargin));
  for (int tries = 0; tries < 3 && !view.Contains(slot.GetVaildWorldPos()); ++tries) {
    // Drags the slot towards the middle of the view, at most 400 along each axis, so three tries
    // cover up to 1200. A slot 900 to the right gets a first drag of -400.
    const Vec2 way = glm::clamp(view.Center() - slot.GetVaildWorldPos(), -400.f, 400.f);
    player_.Drag(OnScreen(view.Center()), OnScreen(view.Center() + way), 0.1);
  }
}

// Panning and scrolling use the finger or wheel themselves, so they come before the press. The
// sticker is still held on return, and the caller has to release it.
void CollagePlayer::HoldOver(const std::string& stickerId, const std::string& slotId) {
  PanTo(Slot(slotId));
  ScrollTo(Cell(stickerId));
  player_.Press(Player::Reach(Cell(stickerId).GetNode()));
  player_.MoveTo(OnScreen(Slot(slotId).GetVaildWorldPos()) - kHoverAboveFinger, 0.15);
  player_.Wait(0.15);
}

void CollagePlayer::Drop(const std::string& stickerId, const std::string& slotId) {
  HoldOver(stickerId, slotId);
  player_.Release();
}

// Tries a grid of 15 by 15 points over the slot's bounds and taps the first where the slot is in
// front. Point 16 is column 1, row 1, a tenth of the way in from the lower corner on both axes.
void CollagePlayer::TapSlot(const std::string& id) {
  constexpr int kSteps = 15;
  PanTo(Slot(id));
  const Node& slot = Slot(id).GetNode();
  const Rect bounds = slot.WorldBounds();
  const auto isCatcher = [](const Node* node) {
    return node->Name() == "roomItemDragger" || node->Name() == "eventtrigger";
  };
  for (int i = 0; i < kSteps * kSteps; ++i) {
    const Vec2 point = OnScreen(bounds.min + bounds.size * (Vec2(i % kSteps, i / kSteps) + 0.5f) / float{kSteps});
    std::vector<Node*> hits = EventSystem::Raycast(point);
    // The catchers are left out, since one lying over the sticker would otherwise count as the
    // front hit and hide it.
    std::erase_if(hits, isCatcher);
    if (!hits.empty() && hits.front()->IsWithin(slot)) return player_.TapAt(point);
  }
  throw std::runtime_error("no part of " + id + " can be tapped");
}

// Acts only on lessons that are showing, so it can be called before any try.
void CollagePlayer::DismissLessons() {
  for (const char* button : {"LayerIntro1Panel/btnOk", "LayerIntro2Panel/btnOk"}) {
    if (Player::TryFind(button)) player_.Tap(button);
  }
  if (GuideManager::InGuide(GuideManager::MultitouchGuide)) player_.Wheel(Screen::Size() / 2.f, -1);
  if (GuideManager::InGuide(GuideManager::BluePrintGuide)) player_.Tap(player_.WaitFor("btnHint"));
}

void CollagePlayer::FinishSection() {
  // Kept from before the first drop, because the last sticker may move the level on to its next
  // section.
  const int section = Level().sections.currentSection;
  if (!PlayerDataManager::playerGameData().completeGuide) Drop(GlobalConfiguration::GuideStickerId);
  for (const std::string& id : Level().sections.GetCurrentSection().StickerIds) {
    // A sticker that is already pasted is passed over, so a half finished section can be taken up.
    // The third round throws.
    for (int tries = 0; !Slot(id).isTriggered.Value(); ++tries) {
      if (tries == 2) throw std::runtime_error("sticker " + id + " does not stick");  // a lesson may take the first try
      DismissLessons();
      Drop(id);
    }
  }
  // Waits 1.5 + 2.2 = 3.7 seconds, but only if a new section has opened. After the last one there
  // is nothing to wait for.
  if (Level().sections.currentSection > section) player_.Wait(1.5 + kSettleSeconds);
}

void CollagePlayer::FinishLevel() {
  // Sections count from 1, so the last number equals their count: from section 2 of 3, the loop
  // plays 2 and 3.
  const int sections = static_cast<int>(Level().LevelConfig().SectionIds.size());
  for (int section = Level().sections.currentSection; section <= sections; ++section) FinishSection();
}

// Looks for a leaving button before it taps, so a finished dialogue is not tapped again. Sixty
// rounds of half a second allow the finale at least 30 seconds, and the button is looked up anew
// after the pause.
Node& CollagePlayer::WatchFinale() {
  for (int taps = 0; taps < 60; ++taps) {
    for (const char* button : {"Button_GameOver", "btnNextDream", "btnStageComplete"}) {
      if (!Player::TryFind(button)) continue;
      player_.Wait(0.7);
      return Player::Find(button);
    }
    if (Player::TryFind("DayDreamModeDialogController")) player_.Tap("DayDreamModeDialogController");
    player_.Wait(0.5);
  }
  throw std::runtime_error("the finale never ends");
}
