/*
 * Plays the game as a person would, by feeding input events and then stepping frames; the game
 * reacts only while frames run. A path leads to an active node, the node to a point on the screen
 * where a touch really lands on it, and the point to a gesture. Gestures step their own frames,
 * and `finger_` carries the position from `Press` through `MoveTo` to `Release`. Waiting is
 * measured first in game time and then in real time.
 */
#include "support/player.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/exceptions.h"
#include "engine/core/off_main_thread.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/graphics/graphics.h"
#include "engine/input/event_system.h"
#include "engine/panels/panels.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/widgets/control.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kNetworkPatience = 10s;  // once the game's time is up, for an answer still on its way
constexpr auto kLongestWork = 5min;     // for work off the main thread, which always ends of itself
constexpr auto kNetworkLook = 2ms;
constexpr auto kWorkLook = 20ms;        // its end wakes the wait at once
constexpr int kFramesBetweenLooks = 6;  // looking for a way to a covered node takes many raycasts
constexpr int kReachSteps = 7;          // to each side of a node's middle

// Among equally near nodes, the one drawn on top.
Node* FindActiveBelow(Node& ancestor, std::string_view name) {
  // Searches level by level, so a node nearer to the ancestor wins over a deeper one. An inactive
  // node hides everything below it.
  std::vector<Node*> queue{&ancestor};
  for (size_t i = 0; i < queue.size(); ++i) {
    for (int child = queue[i]->ChildCount() - 1; child >= 0; --child) {
      Node& node = queue[i]->Child(child);
      if (!node.IsActive()) continue;
      if (node.Name() == name) return &node;
      queue.push_back(&node);
    }
  }
  return nullptr;
}

std::string DescribeOpenPanels() {
  std::string names = "open panels:";
  for (const Panel* panel : Panels::AllOpen()) {
    if (panel->GetNode().IsActive()) names += " " + panel->GetNode().Name();
  }
  return names;
}

}  // namespace

Player::Player() {
  // Set before the engine starts, and removed only after `Quit`, so that exceptions while starting
  // and closing fail the test too.
  Exceptions::SetWitness([](const std::string& message) { ADD_FAILURE() << "exception in the game: " << message; });
  RestartEngine();
}

Player::~Player() {
  Quit();
  Exceptions::SetWitness(nullptr);
}

void Player::RestartEngine() {
  // `emplace` destroys a running engine before it builds the next. The seed and the date are set
  // again after that, so each start begins from the same state.
  engine_.emplace(Engine::Options{DataFolder(), BuildFolder() / "bundles", kWindowSizes[1]});
  Random::Seed(1);
  Time::SetDate(std::chrono::sys_days(2026y / 6 / 1) + 10h);
  Input::SetMultiTouchEnabled(true);
}

std::filesystem::path Player::BuildFolder() { return Application::ExecutableFolder().parent_path(); }

int Player::FramesIn(double seconds) const {
  // Never less than one frame: with frames of 1/60 s, 0.4 s makes 24 frames and 0 s still makes 1.
  return std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
}

void Player::Frames(int count) {
  for (int i = 0; i < count; ++i) Step(frameSeconds);
}

void Player::Wait(double seconds) { Frames(FramesIn(seconds)); }

void Player::WaitUntil(const std::function<bool()>& condition, double limitSeconds) {
  for (int left = FramesIn(limitSeconds); left > 0; --left, Frames()) {
    if (condition()) return;
  }
  // The game's time is up, and its clock stands still from here, so that no time limit of the game can run out. Frames
  // of no length let the worker finish what it has, however long the machine takes, and give the network a few real
  // seconds more.
  using Clock = std::chrono::steady_clock;
  const auto workEnd = Clock::now() + kLongestWork;
  for (auto end = Clock::now() + kNetworkPatience; !condition(); Step(0)) {
    // While work is still running, the network's time is put off again and again, so it counts
    // only from when the work has settled. `workEnd` is not put off and bounds the whole.
    if (!SettleWorkOffMainThread(kWorkLook)) {
      if (Clock::now() > workEnd) throw std::runtime_error("the work off the main thread never ended");
      end = Clock::now() + kNetworkPatience;
    } else if (Clock::now() > end) {
      throw std::runtime_error("waited in vain; " + DescribeOpenPanels());
    } else {
      std::this_thread::sleep_for(kNetworkLook);
    }
  }
}

Node& Player::WaitFor(std::string_view path, double limitSeconds) {
  try {
    const auto isReachable = [&] { return TryFind(path) && TryReach(*TryFind(path)); };
    // Looks only on every sixth frame, so the wait can end a few frames after the node becomes
    // reachable.
    WaitUntil([&] { return Time::FrameCount() % kFramesBetweenLooks == 0 && isReachable(); }, limitSeconds);
  } catch (const std::runtime_error&) {
    // Throws a more telling error if the node is missing or covered. If it has become reachable in
    // the meantime, the first error goes on.
    Reach(Require(path));  // says why
    throw;
  }
  return Require(path);
}

// Each part of the path may lie at any depth below the one before, so "a/b" also finds a `b` that
// is a grandchild of `a`. The first match for a part is final; no other `a` is tried. An empty
// path gives the root.
Node* Player::TryFind(std::string_view path) {
  Node* node = &Scene::Root();
  while (node && !path.empty()) {
    const size_t slash = std::min(path.find('/'), path.size());
    node = FindActiveBelow(*node, path.substr(0, slash));
    // The last part has no slash after it, and `remove_prefix` must not be asked for more than is
    // left.
    path.remove_prefix(std::min(slash + 1, path.size()));
  }
  return node;
}

Node& Player::Require(std::string_view path) {
  Node* node = TryFind(path);
  if (!node) throw std::runtime_error(fmt::format("no active node \"{}\"; {}", path, DescribeOpenPanels()));
  return *node;
}

Vec2 Player::CenterOf(const Node& node) { return Screen::FromWorld({node.WorldBounds().Center(), 0}); }

// Tries the middle first and then square rings around it, until a point's topmost hit is the node
// or something inside it. The size is cut into 15 steps, so the outermost ring, 7 steps out, still
// lies within the node.
std::optional<Vec2> Player::TryReach(const Node& node) {
  const Vec2 step = node.WorldBounds().size / (2.f * kReachSteps + 1);
  for (int ring = 0; ring <= kReachSteps; ++ring) {
    for (int y = -ring; y <= ring; ++y) {
      // The top and bottom rows of a ring are walked in full, the rows between only at their two
      // ends. Ring 0 counts as a full row, which keeps the step from being 0.
      for (int x = -ring; x <= ring; x += std::abs(y) == ring ? 1 : 2 * ring) {
        const Vec2 point = CenterOf(node) + step * Vec2(x, y);
        if (!Rect{Vec2(0), Screen::Size()}.Contains(point)) continue;
        const std::vector<Node*> hits = EventSystem::Raycast(point);
        if (!hits.empty() && hits.front()->IsWithin(node)) return point;
      }
    }
  }
  return std::nullopt;
}

Vec2 Player::Reach(const Node& node) {
  if (const auto point = TryReach(node)) return *point;
  const std::vector<Node*> hits = EventSystem::Raycast(CenterOf(node));
  throw std::runtime_error(
      fmt::format("cannot touch {}: {}", node.Path(),
                  hits.empty() ? "nothing takes a hit there" : hits.front()->Path() + " is on top"));
}

void Player::TapAt(Vec2 point) {
  // A person sees a control come into the place of the one just tapped before tapping it, which takes longer than a
  // double tap, and the control lets a quicker tap go by.
  const auto isTooSoon = [point] {
    const std::vector<Node*> hits = EventSystem::Raycast(point);
    const Node* target =
        hits.empty() ? nullptr : EventSystem::FindHandler(hits.front(), PointerEventKind::PointerClick);
    const auto* control = target ? target->GetComponent<Control>() : nullptr;
    return control && control->IsLateHalfOfADoubleTap();
  };
  while (isTooSoon()) Frames();
  TapAtOnce(point);
}

void Player::DoubleTap(std::string_view path, double secondsBetween) {
  const Vec2 point = Reach(Require(path));
  // `TapAt` would wait until the time for a double tap is over. The point is found once, so the
  // second tap lands there even if the first changed the scene.
  TapAtOnce(point);
  Wait(secondsBetween);
  TapAtOnce(point);
}

void Player::TapAtOnce(Vec2 point) {
  Press(point);
  Release();
}

void Player::Drag(Vec2 from, Vec2 to, double seconds) {
  Press(from);
  MoveTo(to, seconds);
  Release();
}

void Player::TapWithSecondFinger(std::string_view path) {
  RequireFingers("a second finger");
  const Vec2 point = Reach(Require(path));
  Input::Feed::FingerDown(1, point);
  Frames();
  Input::Feed::FingerUp(1, point);
  Frames(2);
}

void Player::Press(Vec2 point) {
  // Lifting a finger reports a position as well, and `Release` takes it from here.
  finger_ = point;
  if (usesMouse) {
    Input::Feed::MouseMove(point);
    Input::Feed::MouseButton(true);
  } else {
    Input::Feed::FingerDown(0, point);
  }
  Frames();
}

void Player::MoveTo(Vec2 point, double seconds) {
  const Vec2 from = std::exchange(finger_, point);
  // Counts from 1, so the last step lands exactly on `point`: from 100 to 200 in 4 frames gives
  // 125, 150, 175 and 200.
  for (int frame = 1, frames = FramesIn(seconds); frame <= frames; ++frame, Frames()) {
    const Vec2 now = glm::mix(from, point, static_cast<float>(frame) / frames);
    usesMouse ? Input::Feed::MouseMove(now) : Input::Feed::FingerMove(0, now);
  }
}

void Player::Release() {
  usesMouse ? Input::Feed::MouseButton(false) : Input::Feed::FingerUp(0, finger_);
  Frames(2);
}

void Player::RequireFingers(std::string_view gesture) const {
  if (usesMouse) throw std::runtime_error(fmt::format("a mouse cannot make {}", gesture));
}

void Player::Pinch(Vec2 center, float fromDistance, float toDistance, double seconds) {
  RequireFingers("a pinch");
  // Both fingers are fed before the frame runs, so the game sees them change together. A distance
  // of 200 puts them 100 to the left and right of the center.
  const auto report = [&](void (*feed)(int, Vec2), float distance) {
    feed(0, center - Vec2(distance / 2, 0));
    feed(1, center + Vec2(distance / 2, 0));
    Frames();
  };
  report(Input::Feed::FingerDown, fromDistance);
  for (int frame = 1, frames = FramesIn(seconds); frame <= frames; ++frame) {
    report(Input::Feed::FingerMove, std::lerp(fromDistance, toDistance, static_cast<float>(frame) / frames));
  }
  report(Input::Feed::FingerUp, toDistance);
  Frames();
}

void Player::Wheel(Vec2 point, float notches) {
  Input::Feed::MouseMove(point);
  Input::Feed::Wheel(notches);
  Frames(2);
}

Pixels Player::Screenshot(std::string_view name) {
  const std::filesystem::path folder = BuildFolder() / "screens";
  std::filesystem::create_directories(folder);
  Pixels picture = Graphics::CaptureScreen();
  picture.SavePng(folder / fmt::format("{}.png", name));
  return picture;
}

void Player::ScreenshotEveryShape(std::string_view name) {
  constexpr const char* kShapes[] = {"9x21", "9x19.5", "3x4"};
  // Shape 1 comes last because it is the size the engine starts with, so the window ends as
  // `RestartEngine` made it.
  for (const int shape : {0, 2, 1}) {
    Screen::SetWindowSize(kWindowSizes[shape]);
    Frames(2);
    Screenshot(fmt::format("{}-{}", name, kShapes[shape]));
  }
}
