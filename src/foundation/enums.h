#pragma once

// Saves and the server hold these as numbers, so a number is never reused. `IsValid` tells which a file may hold.

enum class GameMode { None = 0, Level = 1, Unpack = 2, Custom = 3 };

/// The screens call them easy, standard and challenge.
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2, Placeholder = 999 };
constexpr bool IsValid(Difficulty value) { return value >= Difficulty::Easy && value <= Difficulty::Hard; }

enum class LevelStatus { NeverPlay = 0, PlayButNotCompleted = 1, Completed = 2 };
constexpr bool IsValid(LevelStatus value) { return value >= LevelStatus::NeverPlay && value <= LevelStatus::Completed; }

enum class ClockMode { Clock = 0, Pomodoro = 1, StopWatch = 2 };
constexpr bool IsValid(ClockMode value) { return value >= ClockMode::Clock && value <= ClockMode::StopWatch; }

enum class ELoginType { None = 0, Taptap = 1, Apple = 2 };
constexpr bool IsValid(ELoginType value) { return value >= ELoginType::None && value <= ELoginType::Apple; }

enum class ELoginState { LoggedOut = 0, LoggedIn = 1 };

enum class RoomItemOrientation { Normal = 0, FlipAroundY = 1 };
constexpr bool IsValid(RoomItemOrientation value) {
  return value == RoomItemOrientation::Normal || value == RoomItemOrientation::FlipAroundY;
}

/// Which pinch steps get through: those of closing fingers, those of opening fingers, or all.
enum class MagnifierMode { ZoomInOnly = 0, ZoomOutOnly = 1, Both = 2 };

/// Whether a room is played, or rearranged after it was completed.
enum class OpenGameMainMode2PanelFrom { Game = 0, Adjustment = 1 };
