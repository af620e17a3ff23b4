#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/graphics/pixels.h"
#include "engine/scene/part.h"
#include "support/temp_folder.h"

/// Runs the engine on an empty data folder and plays it as a person would: with fingers or a mouse, through the
/// raycast, at 60 frames to the simulated second. It draws only for a picture.
///
/// Whatever cannot be done throws, and an exception inside the game fails the test. Nodes are named by a path such as
/// "SettingPanel/btnClose", in which each step is the nearest active node of that name below the one before.
class Player {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  /// How long a wait lasts by default, in the game's seconds: longer than the game gives a request, so that a wait for
  /// a call sees it end by its own limit.
  static constexpr double kWaitSeconds = 60;
  /// The narrowest, the usual and the widest window: 9:21, 9:19.5 and 3:4.
  static constexpr Vec2Int kWindowSizes[] = {{450, 1050}, {486, 1053}, {789, 1052}};

  Player();
  virtual ~Player();

  /// Quits, and starts a new engine on the same data folder.
  void RestartEngine();
  void Quit() { engine_.reset(); }
  const std::filesystem::path& DataFolder() const { return dataFolder_.Path(); }

  void Frames(int count = 1);
  /// One frame of any length, with or without drawing.
  void Step(double seconds, const std::function<void()>& draw = {}) { engine_->Step(seconds, draw); }
  void Wait(double seconds);
  /// Steps until the condition holds. Past the limit the game's clock stands still, and frames of no length let the
  /// worker finish what it has and give the network a few real seconds more.
  void WaitUntil(const std::function<bool()>& condition, double limitSeconds = kWaitSeconds);
  /// Waits until a tap would reach the node.
  Node& WaitFor(std::string_view path, double limitSeconds = kWaitSeconds);

  /// Null when there is no such active node.
  static Node* TryFind(std::string_view path);
  template <class T = Node>
  static T& Find(std::string_view path) {
    return FindPart<T>(Require(path));
  }
  /// The middle of the node on the screen.
  static Vec2 CenterOf(const Node& node);
  /// A point of the screen, as central as can be, where the node or one of its children is the topmost hit.
  static std::optional<Vec2> TryReach(const Node& node);
  /// The same, or an error that says what is in the way.
  static Vec2 Reach(const Node& node);

  void Tap(std::string_view path) { Tap(Require(path)); }
  void Tap(const Node& node) { TapAt(Reach(node)); }
  void TapAt(Vec2 point);
  /// Two taps at the node's spot, whatever has come there after the first, with the finger up for the seconds between
  /// them (as short as a finger can be by default).
  void DoubleTap(std::string_view path, double secondsBetween = 0);
  void Drag(Vec2 from, Vec2 to, double seconds = 0.3);
  /// A tap by another finger while the first stays down, as between `Press` and `Release`.
  void TapWithSecondFinger(std::string_view path);
  /// The steps of a drag, for a test that looks in between.
  void Press(Vec2 point);
  void MoveTo(Vec2 point, double seconds = 0.3);
  void Release();
  /// Two fingers side by side, whose distance changes.
  void Pinch(Vec2 center, float fromDistance, float toDistance, double seconds = 0.3);
  void Wheel(Vec2 point, float notches);

  /// Saves the screen as screens/<name>.png in the build folder.
  static Pixels Screenshot(std::string_view name);
  /// Saves it as <name>-9x21, -9x19.5 and -3x4, and returns to the usual size.
  void ScreenshotEveryShape(std::string_view name);

  static std::filesystem::path BuildFolder();

  /// A test that only passes through screens can hurry with longer frames.
  double frameSeconds = kFrameSeconds;
  /// Plays with a mouse in place of fingers: its button taps and drags, and a second finger or a pinch is an error,
  /// since only the wheel can stand in for one.
  bool usesMouse = false;

 private:
  int FramesIn(double seconds) const;
  void TapAtOnce(Vec2 point);
  void RequireFingers(std::string_view gesture) const;
  static Node& Require(std::string_view path);

  TempFolder dataFolder_;
  std::optional<Engine> engine_;
  Vec2 finger_{0};
};
