#pragma once

#include <cstdint>

#include "room/rules/cells.h"

/// What one whole face of an item is for: resting on others, or carrying them.
struct GeneralRuleInfo {
  AxisDirection Direction{};
  PlacementType ItemPasteRule{};

  bool operator==(const GeneralRuleInfo&) const = default;
};

/// A face's rule on one of its cells.
struct CustomRuleInfo {
  CustomRuleInfo FlipAroundY() const {
    return {Extensions::FlipAroundY(Direction), ItemPasteRule, Extensions::FlipAroundY(Position)};
  }
  bool operator==(const CustomRuleInfo&) const = default;

  AxisDirection Direction{};
  PlacementType ItemPasteRule{};
  Vec3Int Position{0};
};

/// The rules that one cell carries, which are several where faces meet.
class RuleSet {
 public:
  void Add(GeneralRuleInfo rule) { bits_ |= Bit(rule); }
  bool Contains(GeneralRuleInfo rule) const { return bits_ & Bit(rule); }
  bool HasRuleOn(AxisDirection face) const {
    return Contains({face, PlacementType::PLACEABLE}) || Contains({face, PlacementType::PLACE_TARGET});
  }
  bool operator==(const RuleSet&) const = default;

 private:
  static std::uint32_t Bit(GeneralRuleInfo rule) {
    return 1u << (static_cast<int>(rule.Direction) * 3 + static_cast<int>(rule.ItemPasteRule));
  }

  std::uint32_t bits_ = 0;
};
