#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

/// The rooms that a work can be made in. Type 1 is the background of one level; types 2 and 3 join those of a group.
namespace DecorateMode::DecorateRoomConfig {

inline constexpr std::array Type1BgKeys{3, 8, 4, 5, 6, 7};
inline constexpr std::array Type2BgKeys{40001, 40002};
inline constexpr int Type3BgKey = 40005;

/// In the picker's order. Empty for an unknown type.
std::span<const int> GetBgKeys(int roomType);
inline int GetBgCount(int roomType) { return static_cast<int>(GetBgKeys(roomType).size()); }

struct Background {
  int levelId;
  Vec2 position;
};

/// From back to front. Empty for a group that the tables lack.
std::vector<Background> BackgroundsOf(int roomType, int roomKey);

}  // namespace DecorateMode::DecorateRoomConfig
