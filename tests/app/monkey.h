#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "support/game_player.h"

/// Plays the whole game at random, and repeatably under a seed: taps, drags, pinches and second fingers, mixed with
/// what the world does to a game, from a resize to a lost session and a restart.
///
/// It aims at what takes hits, and now and then makes a right move, so that it gets through tutorials and to the ends
/// of levels. It throws when a screen keeps it shut in.
class Monkey {
 public:
  /// `options` are for its restarts.
  Monkey(GamePlayer& player, std::uint32_t seed, LaunchOptions options)
      : player_(player), random_(seed), options_(std::move(options)) {}

  void Play(std::int64_t frames);
  /// Gets to the home screen by touches alone, from wherever it is.
  void FindWayHome();

  std::int64_t FramesPlayed() const { return frames_; }
  const std::set<std::string>& PanelsSeen() const { return panelsSeen_; }
  /// Its last few moves, oldest first, for the report of a failure.
  std::string Trail() const;

 private:
  struct Move {
    const char* name;
    int weight;
    void (Monkey::*make)();
  };

  void MakeOneOf(std::span<const Move> moves);
  void Touch();
  void Disturb();
  void LookAround();

  // Touches
  void Tap();
  void TapButton();
  void TapRapidly();
  void TapTwoAtOnce();
  void Drag();
  void Scribble();
  void Pinch();
  void Wheel();
  void UseSecondFinger();
  void Idle();
  void PlayWell();
  void PasteSticker();
  void TidyRoom();

  // Disturbances
  void Resize();
  void Pause();
  void Stall();
  void LoseSession();
  void RunOutOfPlayTime();
  void Restart();
  void Draw();

  Vec2 Anywhere();
  /// A point at which one of the nodes is the topmost hit, if one is found in a few tries.
  std::optional<Vec2> PointOnOneOf(std::vector<Node*> nodes);
  Vec2 PointOnButton();
  /// Mostly on something that takes a hit.
  Vec2 Aim();

  int Below(size_t bound) { return static_cast<int>(random_() % bound); }
  bool OneIn(int count) { return Below(count) == 0; }
  float Between(float low, float high) { return low + (high - low) * static_cast<float>(random_()) / 0x1p32f; }

  GamePlayer& player_;
  std::mt19937 random_;
  LaunchOptions options_;
  bool mayDisturb_ = true;
  std::int64_t frames_ = 0;
  std::int64_t countedFrame_ = Time::FrameCount();  // of the present run
  std::int64_t lastFrameWithButton_ = 0;
  std::set<std::string> panelsSeen_;
  std::deque<std::string> trail_;
};
