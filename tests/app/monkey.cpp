/*
 * Drives a game with weighted random touches and disturbances for a number of frames, and can then
 * look for the way back to the home screen. MakeOneOf draws a move, writes it in the trail, makes
 * it and calls LookAround, which advances the frame count and throws when no control could be
 * pressed for too long. Touches get their points from Aim, PointOnButton and PointOnOneOf, which
 * use raycasts to prefer what can be hit. The choices come from one seeded generator, so adding or
 * reordering a draw changes what a given seed plays.
 */
#include "app/monkey.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "account/login_manager.h"
#include "engine/core/time.h"
#include "engine/graphics/graphics.h"
#include "engine/input/event_system.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "guides/guide_manager.h"
#include "support/collage_player.h"
#include "support/room_player.h"

using namespace QuilloryUI;

namespace {

constexpr std::int64_t kFramesPerMinute = 3600;
/// A tutorial may keep every button covered until the monkey hits on what it asks for.
constexpr std::int64_t kPatienceFrames = 3 * kFramesPerMinute;
constexpr int kSecondFinger = 1;
constexpr size_t kTrailLength = 25;

/// The buttons that lead towards the home screen.
bool IsWayOut(const Node* node) {
  constexpr std::string_view kNames[] = {"Button_GoBack", "Button_Back", "btnBack",  "btnSaveAndExit",
                                         "Button_Close",  "btnClose",    "btnLogout"};
  return std::ranges::count(kNames, node->Name()) > 0;
}

// Narrower than the ways out: closing a dialog or pressing Button_Back does not count here, but
// btnRestart does. PointOnButton mostly leaves these alone.
bool EndsPlay(const Node* node) {
  constexpr std::string_view kNames[] = {"Button_GoBack", "btnBack", "btnSaveAndExit", "btnRestart", "btnLogout"};
  return std::ranges::count(kNames, node->Name()) > 0;
}

template <class T, class Test>
std::vector<Node*> NodesWith(Test test) {
  std::vector<Node*> nodes;
  for (T* component : Scene::Root().GetComponentsInChildren<T>()) {
    if (component->IsActiveAndEnabled() && test(*component)) nodes.push_back(&component->GetNode());
  }
  return nodes;
}

std::vector<Node*> LiveControls() {
  return NodesWith<Control>([](const Control& control) { return control.IsInteractable(); });
}

// Only the first hit counts, and it may be a child of the node, such as the label on a button. A
// point off the screen is refused before the raycast.
bool IsOnTopAt(const Node& node, Vec2 point) {
  if (!Rect{Vec2(0), Screen::Size()}.Contains(point)) return false;
  const std::vector<Node*> hits = EventSystem::Raycast(point);
  return !hits.empty() && hits.front()->IsWithin(node);
}

bool CanPress(const Node* control) { return control && IsOnTopAt(*control, Player::CenterOf(*control)); }

// Being there is not enough: a home button under a dialog or a mask does not count as home.
bool IsHome() { return CanPress(Player::TryFind("btnEnterGame")) || CanPress(Player::TryFind("btnLogIn")); }

std::string ShownPanels() {
  std::string names;
  for (const Panel* panel : Panels::AllOpen()) {
    if (panel->GetNode().IsActive()) names += " " + panel->GetNode().Name();
  }
  return names;
}

}  // namespace

// The end is checked between moves only, so the last one may run past it. About one move in twelve
// is a disturbance.
void Monkey::Play(std::int64_t frames) {
  for (const std::int64_t end = frames_ + frames; frames_ < end;) OneIn(12) ? Disturb() : Touch();
}

void Monkey::FindWayHome() {
  // Drag would otherwise mix in a disturbance now and then, even a restart, which would not be a
  // way home by touches alone. It stays off for the rest of this monkey's life.
  mayDisturb_ = false;
  const std::int64_t end = frames_ + kPatienceFrames;
  while (!IsHome()) {
    if (frames_ > end) throw std::runtime_error("there is no way home from" + ShownPanels());
    std::vector<Node*> exits = LiveControls();
    std::erase_if(exits, [](const Node* control) { return !IsWayOut(control); });
    if (const auto point = PointOnOneOf(exits)) player_.TapAt(*point);
    // The exit may have led home already, and another touch could leave it again. Otherwise a
    // random touch helps where an exit is missing or does nothing, and its LookAround moves the
    // frame count on towards the limit.
    if (!IsHome()) Touch();
  }
}

std::string Monkey::Trail() const {
  std::string text;
  for (const std::string& line : trail_) text += line + "\n";
  return text;
}

void Monkey::Touch() {
  // The weights are relative and need no fixed sum. They add up to 107 here, so a right move comes
  // up 25 times in 107.
  static constexpr Move kMoves[] = {
      {"tap", 20, &Monkey::Tap},
      {"button", 22, &Monkey::TapButton},
      {"rapid taps", 4, &Monkey::TapRapidly},
      {"two taps at once", 5, &Monkey::TapTwoAtOnce},
      {"drag", 10, &Monkey::Drag},
      {"scribble", 2, &Monkey::Scribble},
      {"pinch", 3, &Monkey::Pinch},
      {"wheel", 4, &Monkey::Wheel},
      {"second finger", 6, &Monkey::UseSecondFinger},
      {"idle", 6, &Monkey::Idle},
      {"right move", 25, &Monkey::PlayWell},
  };
  MakeOneOf(kMoves);
}

void Monkey::Disturb() {
  static constexpr Move kMoves[] = {
      {"resize", 15, &Monkey::Resize},
      {"pause", 15, &Monkey::Pause},
      {"stall", 20, &Monkey::Stall},
      {"draw", 20, &Monkey::Draw},
      {"lost session", 1, &Monkey::LoseSession},
      {"play time is over", 1, &Monkey::RunOutOfPlayTime},
      {"restart", 2, &Monkey::Restart},
  };
  MakeOneOf(kMoves);
}

void Monkey::MakeOneOf(std::span<const Move> moves) {
  int total = 0;
  for (const Move& move : moves) total += move.weight;
  auto move = moves.begin();
  // Walks along the weights until the lot falls inside one. With the touches, a lot of 45 loses 20
  // for the tap and 22 for the button, and the 3 left are below the 4 of the rapid taps. The lot
  // starts below the total, so the walk cannot pass the last move.
  for (int lot = Below(total); lot >= move->weight; ++move) lot -= move->weight;

  // Written before the move is made, so that a move that throws is the last entry in the trail.
  trail_.push_back(fmt::format("frame {}: {} on{}", frames_, move->name, ShownPanels()));
  if (trail_.size() > kTrailLength) trail_.pop_front();
  (this->*move->make)();
  LookAround();
}

void Monkey::LookAround() {
  // Adds the frames since the last look and remembers the present count in the same step.
  frames_ += Time::FrameCount() - std::exchange(countedFrame_, Time::FrameCount());
  for (const Panel* panel : Panels::AllOpen()) panelsSeen_.insert(panel->GetNode().Name());
  // Looks again only once 300 frames have passed since a button was last seen. While none is found
  // the time stays as it was, so each later call looks again until one turns up or patience runs
  // out.
  if (frames_ - lastFrameWithButton_ < kFramesPerMinute / 12) return;  // looking takes many raycasts
  if (std::ranges::any_of(LiveControls(), CanPress)) lastFrameWithButton_ = frames_;
  if (frames_ - lastFrameWithButton_ > kPatienceFrames)
    throw std::runtime_error("no button can be pressed any more on" + ShownPanels());
}

// Aiming

Vec2 Monkey::Anywhere() { return Screen::Size() * Vec2{Between(0, 1), Between(0, 1)}; }

// Takes its own copy of the list, since a node whose point is covered is struck off and not tried
// again. The point lies within 0.3 of the size from the centre, which keeps it off the edges.
std::optional<Vec2> Monkey::PointOnOneOf(std::vector<Node*> nodes) {
  constexpr int kMostTries = 40;
  for (int tries = 0; tries < kMostTries && !nodes.empty(); ++tries) {
    const auto node = nodes.begin() + Below(nodes.size());
    const Vec2 offset{Between(-0.3f, 0.3f), Between(-0.3f, 0.3f)};
    const Vec2 point = Player::CenterOf(**node) + (*node)->WorldBounds().size * offset;
    if (IsOnTopAt(**node, point)) {
      // FindWayHome may aim before any move has been made, when the trail is still empty.
      if (!trail_.empty()) trail_.back() += " > " + (*node)->Name();
      return point;
    }
    nodes.erase(node);
  }
  return std::nullopt;
}

Vec2 Monkey::PointOnButton() {
  std::vector<Node*> controls = LiveControls();
  // Or it would never stay anywhere for long.
  if (!OneIn(10)) std::erase_if(controls, EndsPlay);
  std::ranges::shuffle(controls, random_);
  // A tutorial's mask hands down the tap that it asks for.
  const Vec2 covered = controls.empty() || OneIn(4) ? Anywhere() : Player::CenterOf(*controls.front());
  // One of each name, or a long list would take all the taps.
  std::set<std::string_view> names;
  // The press test comes first, so a covered control does not use up its name and a free one of
  // the same name can still be chosen. The shuffle above decides which of several is kept.
  std::erase_if(controls,
                [&](const Node* control) { return !CanPress(control) || !names.insert(control->Name()).second; });
  return PointOnOneOf(std::move(controls)).value_or(covered);
}

// One call in five gives a point anywhere. The others take the centre of a graphic that is a
// raycast target outside any button, except that one in six, or an empty list, goes to a button
// instead.
Vec2 Monkey::Aim() {
  if (OneIn(5)) return Anywhere();
  // Not asked to be on top, because a level's sheets hand their touches down.
  std::vector<Node*> nodes = NodesWith<Graphic>([](const Graphic& graphic) {
    const Node& node = graphic.GetNode();
    return graphic.raycastTarget && !node.GetComponentInParent<Button>() &&
           Rect{Vec2(0), Screen::Size()}.Contains(Player::CenterOf(node));
  });
  return nodes.empty() || OneIn(6) ? PointOnButton() : Player::CenterOf(*nodes[Below(nodes.size())]);
}

// Touches

void Monkey::Tap() { player_.TapAt(Aim()); }

void Monkey::TapButton() {
  player_.TapAt(PointOnButton());
  player_.Frames(Below(20));
}

void Monkey::TapRapidly() {
  const Vec2 point = PointOnButton();
  for (int taps = 2 + Below(4); taps > 0; --taps) player_.TapAt(point);
}

void Monkey::TapTwoAtOnce() {
  // Both points are chosen before either finger goes down, so the first touch cannot change what
  // the second aims at.
  const Vec2 first = PointOnButton();
  const Vec2 second = OneIn(3) ? Aim() : PointOnButton();
  Input::Feed::FingerDown(kSecondFinger, second);
  player_.Press(first);
  Input::Feed::FingerUp(kSecondFinger, second);
  if (OneIn(2)) player_.Frames(Below(40));
  player_.Release();
}

void Monkey::Drag() {
  player_.Press(Aim());
  // Chosen after the press, so it can be something that only appeared with it.
  const Vec2 goal = Aim();
  player_.MoveTo(goal, Between(0.02f, 0.4f));
  // Here the world changes while the finger is still down, even by a restart. The disturbance adds
  // its own entry to the trail, after that of the drag.
  if (mayDisturb_ && OneIn(12)) Disturb();
  player_.Release();
}

void Monkey::Scribble() {
  player_.Press(Aim());
  for (int strokes = 2 + Below(6); strokes > 0; --strokes) player_.MoveTo(Aim(), 0.1);
  // Runs from one screen before the window to one beyond it: at a width of 1000, x lies between
  // -1000 and 2000.
  player_.MoveTo(Anywhere() * 3.f - Screen::Size(), 0.05);  // a held mouse goes on beyond the window
  player_.Release();
}

void Monkey::Pinch() {
  const Vec2 center = Aim();
  const Vec2 distances{OneIn(8) ? 0 : Between(0, 900), OneIn(8) ? 0 : Between(0, 900)};
  player_.Pinch(center, distances[0], distances[1], Between(0.02f, 0.3f));
}

void Monkey::Wheel() {
  // Drawn in a statement of its own. As two arguments of one call, the point and the amount could
  // be drawn in either order, depending on the compiler, and a seed would not repeat everywhere.
  const Vec2 point = Aim();
  player_.Wheel(point, Between(-4, 4));
}

void Monkey::UseSecondFinger() {
  const Vec2 held = OneIn(3) ? PointOnButton() : Aim();
  Input::Feed::FingerDown(kSecondFinger, held);
  player_.Frames();
  const Vec2 moved = OneIn(2) ? held : Aim();
  Input::Feed::FingerMove(kSecondFinger, moved);
  player_.Frames();
  // The second finger stays down during a whole other move: a drag in 3 of 9 cases, a right move
  // in 2 and a button in 4.
  OneIn(3) ? Drag() : OneIn(3) ? PlayWell() : TapButton();
  Input::Feed::FingerUp(kSecondFinger, moved);
  player_.Frames();
}

void Monkey::Idle() { player_.Frames(1 + Below(60)); }

// Right moves

void Monkey::PlayWell() {
  if (Panels::Get(Screens::GameMain)) return PasteSticker();
  if (Panels::Get(Screens::GameMainMode2)) return TidyRoom();
  TapButton();
}

void Monkey::PasteSticker() {
  constexpr Vec2 kHoverAboveFinger{0, 160};
  GameMainPanel& level = CollagePlayer::Level();
  std::vector<std::pair<Vec2, Vec2>> ways;
  // Pairs each tray cell that can be pressed with the slot of the same id. A cell without a slot,
  // or one that is covered, is left out.
  for (const auto& [id, cell] : level.tray.ById()) {
    StickerInScene* const* slot = level.slots.ById().Find(id);
    if (!slot || !CanPress(&cell->GetNode())) continue;
    ways.emplace_back(Player::CenterOf(cell->GetNode()), Screen::FromWorld({(*slot)->GetVaildWorldPos(), 0}));
  }
  if (ways.empty()) return Tap();
  const auto [cell, slot] = ways[Below(ways.size())];
  player_.Press(cell);
  // The held sticker floats 160 above the finger, so the finger stops that far short of the slot:
  // for a slot at (500, 900) it goes to (500, 740).
  player_.MoveTo(slot - kHoverAboveFinger, 0.15);
  player_.Wait(0.15);
  if (OneIn(25)) {
    const Vec2 button = PointOnButton();
    // A third finger, because UseSecondFinger may be holding the second one down while it calls
    // this through PlayWell.
    Input::Feed::FingerDown(kSecondFinger + 1, button);
    Input::Feed::FingerUp(kSecondFinger + 1, button);
    player_.Frames(Below(4));
  }
  player_.Release();
}

void Monkey::TidyRoom() {
  using enum RoomItemRefTypeInLevel;
  constexpr int kDragStep = 2;
  constexpr std::pair<RoomItemRefTypeInLevel, const char*> kTools[] = {
      {Trash, "btnBroom"}, {Misplaced, "btnGloves"}, {Stain, "btnRag"}};

  const auto tapIfThere = [this](const char* button) {
    const bool isThere = CanPress(Player::TryFind(button));
    if (isThere) player_.Tap(button);
    return isThere;
  };
  // With no active room item there is nothing to tidy. Once the completing button has been tapped,
  // one more free tap ends the move.
  if (NodesWith<RoomItem>([](const RoomItem&) { return true; }).empty() || tapIfThere("BtnCompleteUnpack"))
    return Tap();

  // In the guide's other steps a room move is not what is asked for, so it taps buttons until the
  // dragging step comes.
  if (GuideManager::InGuide(GuideManager::UnpackModeGuide) &&
      !GuideManager::InStep(GuideManager::UnpackModeGuide, kDragStep))
    return TapButton();

  RoomPlayer room(player_);
  // The room helpers throw when a move cannot be made, which is no failure for random play. The
  // LookAround after the move runs outside this block, so its own exception still ends the round.
  try {
    for (const auto& [kind, tool] : kTools) {
      if (RoomPlayer::Mess(kind).empty() || !Player::TryFind(tool)) continue;
      tapIfThere(tool);
      // Asked for again, because tapping the tool may have changed the room since the check above.
      const std::vector<RoomItem*> mess = RoomPlayer::Mess(kind);
      if (mess.empty()) return;
      RoomItem& item = *mess[Below(mess.size())];
      return kind == Stain ? room.Wipe(item) : room.TapItem(item);
    }
    // Without an item in hand, the next one is fetched. Otherwise the held item goes to its
    // reference cell, by DragTo during the guide.
    if (!RoomPlayer::Level().IsDuringEditMode()) return tapIfThere("btnGenerateNewRoomItem") ? void() : Tap();
    const Vec3Int cell = RoomPlayer::ReferenceCellOfHeld();
    if (GuideManager::InGuide(GuideManager::UnpackModeGuide)) return room.DragTo(cell);
    room.Grab();  // anywhere else, near enough will do
    room.CarryTo(RoomPlayer::PointOf(cell));
    player_.Release();
    room.PutDown();
  } catch (const std::runtime_error&) {
    player_.Release();  // the move was not to be had just now
  }
}

// Disturbances

void Monkey::Resize() {
  // Between 200 by 300 and 1099 by 1099, used for one resize in four.
  const Vec2Int anySize{200 + Below(900), 300 + Below(800)};
  Screen::SetWindowSize(OneIn(4) ? anySize : Player::kWindowSizes[Below(std::size(Player::kWindowSizes))]);
  player_.Frames();
}

void Monkey::Pause() {
  constexpr float kLongestSeconds = 3 * 3600;
  // Fingers are cancelled before the game hears of the pause, so that no touch is held across it.
  Input::Feed::CancelFingers();
  Application::PauseChanged().RaiseGuarded(true);
  // One pause in four may last up to three hours, the others up to a minute, each passed in a
  // single step.
  player_.Step(OneIn(4) ? Between(0, kLongestSeconds) : Between(0, 60));
  Application::PauseChanged().RaiseGuarded(false);
  player_.Frames();
}

void Monkey::Stall() {
  for (int frames = 1 + Below(5); frames > 0; --frames) player_.Step(Between(0, 0.5f));
}

void Monkey::Draw() { player_.Step(Player::kFrameSeconds, Graphics::CaptureScreen); }

void Monkey::LoseSession() {
  LoginManager::LogOut();
  player_.Frames();
}

void Monkey::RunOutOfPlayTime() {
  constexpr int kPlayTimeUsedUp = 1050;
  GamePlayer::ReportCompliance(kPlayTimeUsedUp);
  player_.Frames();
}

void Monkey::Restart() {
  // Counts the old run's last frames before the launch starts the count again. If 900 were counted
  // and the run is at 950, this adds 50; the reset to 0 below then makes the new run's third frame
  // add 3, where 900 would have made the sum go backwards.
  LookAround();
  player_.Launch(options_);
  countedFrame_ = 0;
  player_.Frames();
}
