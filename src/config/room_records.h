#pragma once

#include <memory>

#include "config/shared_records.h"

/// The records of the mode in which rooms are cleaned and unpacked.
namespace cfg::mode2 {

inline constexpr std::string_view kModule = "cfg.mode2";

TABLE_ENUM(StickerItemType, NORMAL, FLAT, FLAT_TOP)
TABLE_ENUM(PlacementType, NONE, PLACEABLE, PLACE_TARGET)
TABLE_ENUM(AxisDirection, NONE, X_NEG, X_POS, Y_NEG, Y_POS, Z_NEG, Z_POS)

struct StickerConfig;

/// An item's role in the cleaning stage. It is stored as a subtype's id and then that subtype's fields.
struct ItemType : ConfigRecord {
  virtual ~ItemType() = default;
  virtual void ResolveRef(const Tables&) {}

  /// Throws `TableFormatError` for an id that no subtype has.
  static std::shared_ptr<ItemType> DeserializeItemType(TableByteReader& reader);

  template <class Subtype>
  bool Is() const {
    return GetTypeId() == Subtype::kTypeId;
  }
};

struct NormalItem final : ItemType {
  TABLE_SUBTYPE(NormalItem, -1018034919);
};

/// Picked up with the gloves.
struct MisplacedItem final : ItemType {
  TABLE_SUBTYPE(MisplacedItem, 683920808);
};

/// Swept away with the broom.
struct GarbageItem final : ItemType {
  TABLE_SUBTYPE(GarbageItem, -1158963127);
};

/// Wiped off with the rag.
struct StainItem final : ItemType {
  TABLE_SUBTYPE(StainItem, 1217091481);
};

struct DustbinItem final : ItemType {
  TABLE_SUBTYPE(DustbinItem, 753055017);
};

struct ItemWithInitialAngle final : ItemType {
  float InitialAngle = 0;

  TABLE_SUBTYPE(ItemWithInitialAngle, 797061831, InitialAngle);
};

/// For each face of an item, whether it can rest on others or carry them.
struct StickerPlacementConfig final : ConfigRecord {
  PlacementType XNeg{};
  PlacementType XPos{};
  PlacementType YNeg{};
  PlacementType YPos{};
  PlacementType ZNeg{};
  PlacementType ZPos{};

  TABLE_RECORD(StickerPlacementConfig, XNeg, XPos, YNeg, YPos, ZNeg, ZPos);
};

struct StickerVoxelPlacementConfig final : ConfigRecord {
  Vector3Int Position;
  StickerPlacementConfig Placement;

  TABLE_RECORD(StickerVoxelPlacementConfig, Position, Placement);
};

/// An item's body on the grid.
struct StickerItemData final : ConfigRecord {
  Vector3Int Size;
  StickerPlacementConfig PlacementRule;

  TABLE_RECORD(StickerItemData, Size, PlacementRule);
};

struct StickerAssetData final : ConfigRecord {
  std::string AssetId;
  bool HasAnimation = false;
  /// In shares of the picture's size.
  Vector2 PivotPos;
  /// Whether clear pixels take touches too.
  bool FullsizeRaycastArea = false;

  TABLE_RECORD(StickerAssetData, AssetId, HasAnimation, PivotPos, FullsizeRaycastArea);
};

struct StickerMetaData final : ConfigRecord {
  int Description = 0;
  const Localization* Description_Ref = nullptr;
  StickerItemType ItemType{};
  bool IsMoveable = false;

  TABLE_RECORD(StickerMetaData, Description, Description_Ref, ItemType, IsMoveable);
};

/// An item at a cell of the room, or a part at its offset within a composite item.
struct StickerWithPosition final : ConfigRecord {
  std::string StickerId;
  const StickerConfig* StickerId_Ref = nullptr;
  Vector3Int Position;

  TABLE_RECORD(StickerWithPosition, StickerId, StickerId_Ref, Position);
};

/// An item of a room.
struct StickerConfig final : ConfigRecord {
  std::string StickerId;
  std::optional<StickerMetaData> MetaData;
  std::optional<StickerAssetData> AssetData;
  std::optional<StickerItemData> ItemData;
  std::vector<StickerWithPosition> Children;
  std::optional<std::string> ParentId;
  const StickerConfig* ParentId_Ref = nullptr;
  /// Never null.
  std::shared_ptr<mode2::ItemType> ItemType = std::make_shared<NormalItem>();

  TABLE_RECORD(StickerConfig, StickerId, MetaData, AssetData, ItemData, Children, ParentId, ParentId_Ref, ItemType);
};

struct DialogMessage final : ConfigRecord {
  std::string StickerId;
  const StickerConfig* StickerId_Ref = nullptr;
  int Name = 0;
  const Localization* Name_Ref = nullptr;
  int Content = 0;
  const Localization* Content_Ref = nullptr;

  TABLE_RECORD(DialogMessage, StickerId, StickerId_Ref, Name, Name_Ref, Content, Content_Ref);
};

struct LevelMode2 final : ConfigRecord {
  int LevelId = 0;
  int Name = 0;
  const Localization* Name_Ref = nullptr;
  std::string Music;
  bool HasPassLight = false;
  cfg::MagnifierSettings MagnifierSettings;
  Vector2 Resoltion;
  Vector2 Padding;
  std::optional<TransformTBLR> SidesClearPixelsPercentage;
  bool HasForegroundCover = false;
  float CoverBgRatio = 0;
  /// The grid's origin, in art pixels from the bottom left of the background.
  Vector2 RoomCenter;
  Vector3Int RoomSize;
  std::vector<StickerWithPosition> InitialStickers;
  std::vector<StickerWithPosition> Stage2Stickers;
  /// In the order in which the box hands them out.
  std::vector<std::string> StickersInBox;
  std::vector<const StickerConfig*> StickersInBox_Ref;
  std::vector<DialogMessage> StartDialogue;
  std::vector<DialogMessage> EndingDialogue;

  TABLE_RECORD(LevelMode2, LevelId, Name, Name_Ref, Music, HasPassLight, MagnifierSettings, Resoltion, Padding,
               SidesClearPixelsPercentage, HasForegroundCover, CoverBgRatio, RoomCenter, RoomSize, InitialStickers,
               Stage2Stickers, StickersInBox, StickersInBox_Ref, StartDialogue, EndingDialogue);
};

struct ChapterMode2 final : ConfigRecord {
  int ChapterId = 0;
  int ChapterName = 0;
  const Localization* ChapterName_Ref = nullptr;
  std::vector<int> LevelIdList;
  std::vector<const LevelMode2*> LevelIdList_Ref;
  Vector2 ChapterNamePosition;
  std::string AuthorName;

  TABLE_RECORD(ChapterMode2, ChapterId, ChapterName, ChapterName_Ref, LevelIdList, LevelIdList_Ref, ChapterNamePosition,
               AuthorName);
};

}  // namespace cfg::mode2
