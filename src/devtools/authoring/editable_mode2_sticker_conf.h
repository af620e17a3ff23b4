#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/time.h"
#include "engine/io/json_fields.h"
#include "room/rules/face_rules.h"

// What an editor of room items keeps. The game itself reads none of it.

namespace cfg::mode2 {
constexpr bool IsValid(AxisDirection value) { return value >= AxisDirection::NONE && value <= AxisDirection::Z_POS; }
constexpr bool IsValid(PlacementType value) {
  return value >= PlacementType::NONE && value <= PlacementType::PLACE_TARGET;
}
}  // namespace cfg::mode2

/// A rectangle as the authoring files spell it.
struct EditableRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  JSON_FIELDS(x, y, width, height)
};

/// The rule of a whole face.
struct EditableGeneralRuleConf {
  GeneralRuleInfo ToGeneralRuleInfo() const { return {Direction, ItemPasteRule}; }

  AxisDirection Direction{};
  PlacementType ItemPasteRule{};

  JSON_FIELDS(Direction, ItemPasteRule)
};

/// The rule of one cell.
struct EditableCustomRuleConf {
  CustomRuleInfo ToCustomRuleInfo() const { return {Direction, ItemPasteRule, Position}; }

  AxisDirection Direction{};
  PlacementType ItemPasteRule{};
  Vec3Int Position{0};

  JSON_FIELDS(Direction, ItemPasteRule, Position)
};

/// One room item as it is edited. Sizes and positions are in cells.
struct EditableMode2StickerConf {
  EditableMode2StickerConf() = default;
  explicit EditableMode2StickerConf(std::string stickerId) : StickerId(std::move(stickerId)) {}

  /// The target keeps its id and its date, and the children are renamed after it.
  void CopyTo(EditableMode2StickerConf& target, std::optional<std::string> parentItemId) const;

  std::string StickerId;
  std::optional<std::string> StickerMetadataId;
  Vec2 ItemPivot{0};
  Vec3Int ItemSize{0};
  bool IsMoveable = true;
  bool IsSurfaceDecoration = false;
  bool OverrideOriginalRules = false;
  Vec3Int OriginalPosition{0};
  std::vector<EditableGeneralRuleConf> GeneralPasteRules;
  std::vector<EditableCustomRuleConf> CustomPasteRules;
  std::optional<std::string> ParentItem;
  /// Each is this item's id, "_" and a suffix.
  std::vector<std::string> ChildRoomItems;
  EditableRect RectInRenderTexture;
  int OrderIndex = 0;
  int LevelId = -1;
  std::string SelectTagName;
  std::vector<std::string> Tags;
  int ChildId = 0;
  Time::Date CreateDateTime = Time::Now();

  JSON_FIELDS(StickerId, StickerMetadataId, ItemPivot, ItemSize, IsMoveable, IsSurfaceDecoration, OverrideOriginalRules,
              OriginalPosition, GeneralPasteRules, CustomPasteRules, ParentItem, ChildRoomItems, RectInRenderTexture,
              OrderIndex, LevelId, SelectTagName, Tags, ChildId, CreateDateTime)
};

enum class TagRelationship { Placeable, Unplaceable };
constexpr bool IsValid(TagRelationship value) {
  return value == TagRelationship::Placeable || value == TagRelationship::Unplaceable;
}

/// Whether what has one tag may be placed on what has the other.
struct CustomPasteTagConfig {
  std::string SourceTag;
  std::string TargetTag;
  TagRelationship relationship{};

  JSON_FIELDS(SourceTag, TargetTag, relationship)
};

struct CustomPasteAllTagConfig {
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::vector<CustomPasteTagConfig>> TagsRuleConfigList;

  JSON_FIELDS(Tags, TagsRuleConfigList)
};

/// The item editor's whole state.
struct CustomPasteEditorConfig {
  OrderedMap<int, int> LevelId2NewIdDic;
  /// By item id.
  OrderedMap<std::string, EditableMode2StickerConf> ConfigDic;

  JSON_FIELDS(LevelId2NewIdDic, ConfigDic)
};
