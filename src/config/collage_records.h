#pragma once

#include "config/shared_records.h"

/// The records of the sticker-collage mode. Positions are in canvas units with y up.
namespace cfg::mode1 {

inline constexpr std::string_view kModule = "cfg.mode1";

TABLE_ENUM(ChapterType, Normal, Frame)
TABLE_ENUM(StickerSize, XS, S, M, L)
TABLE_ENUM(UnTriggeredChapterSurpriseType, Circle, LongSquare, BigSquare, SmallSquare)
TABLE_ENUM(ChapterSurpriseType, Sticker, Description)

/// A bonus sticker that pasting another one reveals.
struct SurpriseInteractable final : ConfigRecord {
  std::string InteractableId;
  std::string StickerId;
  const Sticker* StickerId_Ref = nullptr;
  int SequenceId = 0;
  Vector2 Position;

  TABLE_RECORD(SurpriseInteractable, InteractableId, StickerId, StickerId_Ref, SequenceId, Position);
};

struct Sticker final : ConfigRecord {
  std::string StickerId;
  int Description = 0;
  const Localization* Description_Ref = nullptr;
  mode1::StickerSize StickerSize{};
  bool HasAnimation = false;
  /// Its size in the tray over its size in the room.
  float DefaultScale = 0;
  /// From the centre of the room's background.
  Vector2 TargetPos;
  /// From the bottom left of the tray sheet.
  std::optional<Vector2> PosInSheet;
  /// In art pixels, from the centre of the tray picture to that of the scene picture.
  Vector2 SoloSceneOffset;
  bool HasColorHint = false;
  /// The stickers that lie above this one.
  std::vector<std::string> PostIdList;
  std::vector<const Sticker*> PostIdList_Ref;
  /// Where the tweezers hold it, in shares of the tray picture from its bottom left.
  std::optional<Vector2> GripUV;
  std::vector<std::string> SurpriseInteractableIds;
  std::vector<const SurpriseInteractable*> SurpriseInteractableIds_Ref;

  TABLE_RECORD(Sticker, StickerId, Description, Description_Ref, StickerSize, HasAnimation, DefaultScale, TargetPos,
               PosInSheet, SoloSceneOffset, HasColorHint, PostIdList, PostIdList_Ref, GripUV, SurpriseInteractableIds,
               SurpriseInteractableIds_Ref);
};

/// One stage of a level.
struct Section final : ConfigRecord {
  std::string SectionId;
  int Name = 0;
  const Localization* Name_Ref = nullptr;
  /// What the view centres on, in shares of the background's size from its centre.
  Vector2 Position;
  std::vector<std::string> StickerIds;
  std::vector<const Sticker*> StickerIds_Ref;
  /// Stickers that may take each other's slots.
  std::vector<std::vector<std::string>> StickerTwinGroups;
  /// Stickers that loop in step.
  std::vector<std::vector<std::string>> StickerAnimationSyncGroups;
  /// Stickers that idle until all of them are pasted.
  std::vector<std::vector<std::string>> StickerAnimationGroups;

  TABLE_RECORD(Section, SectionId, Name, Name_Ref, Position, StickerIds, StickerIds_Ref, StickerTwinGroups,
               StickerAnimationSyncGroups, StickerAnimationGroups);
};

/// A line of a level's ending dialogue.
struct DialogMessage final : ConfigRecord {
  std::string StickerId;
  const Sticker* StickerId_Ref = nullptr;
  int Name = 0;
  const Localization* Name_Ref = nullptr;
  int Content = 0;
  const Localization* Content_Ref = nullptr;

  TABLE_RECORD(DialogMessage, StickerId, StickerId_Ref, Name, Name_Ref, Content, Content_Ref);
};

struct Level final : ConfigRecord {
  int LevelId = 0;
  int Name = 0;
  const Localization* Name_Ref = nullptr;
  std::vector<std::string> SectionIds;
  std::vector<const Section*> SectionIds_Ref;
  std::string Music;
  bool HasPassLight = false;
  cfg::MagnifierSettings MagnifierSettings;
  /// The gap that the room may leave at the screen's edges.
  Vector2 Padding;
  std::optional<TransformTBLR> SidesClearPixelsPercentage;
  bool HasForegroundCover = false;
  std::vector<DialogMessage> EndingDialogue;
  /// The size of the entrance's cover over the background's size in art pixels.
  float CoverBgRatio = 0;
  std::optional<Vector2> CoverNamePos;

  TABLE_RECORD(Level, LevelId, Name, Name_Ref, SectionIds, SectionIds_Ref, Music, HasPassLight, MagnifierSettings,
               Padding, SidesClearPixelsPercentage, HasForegroundCover, EndingDialogue, CoverBgRatio, CoverNamePos);
};

/// Where a level lies in the scene of its group.
struct LayerInLevelGroup final : ConfigRecord {
  int LayerId = 0;
  int LevelId = 0;
  const Level* LevelId_Ref = nullptr;
  Vector2 Position;

  TABLE_RECORD(LayerInLevelGroup, LayerId, LevelId, LevelId_Ref, Position);
};

/// Levels that together make one scene.
struct LevelGroup final : ConfigRecord {
  int LevelGroupId = 0;
  std::optional<int> Name;
  const Localization* Name_Ref = nullptr;
  std::vector<int> LevelIds;
  std::vector<const Level*> LevelIds_Ref;
  std::vector<int> LayerIds;
  std::vector<const LayerInLevelGroup*> LayerIds_Ref;
  Vector2 EntrancePosition;

  TABLE_RECORD(LevelGroup, LevelGroupId, Name, Name_Ref, LevelIds, LevelIds_Ref, LayerIds, LayerIds_Ref,
               EntrancePosition);
};

/// An entrance on a page. The id -1 is an empty slot.
struct LevelWithPos final : ConfigRecord {
  int LevelId = 0;
  std::optional<Vector2> Position;

  TABLE_RECORD(LevelWithPos, LevelId, Position);
};

struct LevelGroupWithPos final : ConfigRecord {
  int LevelGroupId = 0;
  std::optional<Vector2> Position;

  TABLE_RECORD(LevelGroupWithPos, LevelGroupId, Position);
};

struct ChapterTopCloudWithPosition final : ConfigRecord {
  int CloudType = 0;
  /// How many of the page's entrances are drawn before the cloud.
  int ZIndex = 0;
  Vector2 Position;

  TABLE_RECORD(ChapterTopCloudWithPosition, CloudType, ZIndex, Position);
};

/// The look of a chapter's pages.
struct ChapterDisplayConfig final : ConfigRecord {
  Vector2 ChapterNamePosition;
  int BottomCloudType = 0;
  std::optional<Vector2> StagePosition;
  /// By page.
  std::vector<std::vector<ChapterTopCloudWithPosition>> TopCloudsWithPosition;
  int FrameType = 0;

  TABLE_RECORD(ChapterDisplayConfig, ChapterNamePosition, BottomCloudType, StagePosition, TopCloudsWithPosition,
               FrameType);
};

struct ChapterSurprise final : ConfigRecord {
  std::string Id;
  UnTriggeredChapterSurpriseType UntriggeredType{};
  ChapterSurpriseType SurpriseType{};
  std::optional<int> ContentId;
  const Localization* ContentId_Ref = nullptr;

  TABLE_RECORD(ChapterSurprise, Id, UntriggeredType, SurpriseType, ContentId, ContentId_Ref);
};

/// Pages of levels, or in an irregular chapter pages of level groups.
struct Chapter final : ConfigRecord {
  int ChapterId = 0;
  int ChapterName = 0;
  const Localization* ChapterName_Ref = nullptr;
  std::vector<std::vector<LevelWithPos>> LevelList;
  std::vector<std::vector<LevelGroupWithPos>> LevelGroupList;
  mode1::ChapterType ChapterType{};
  mode1::ChapterDisplayConfig ChapterDisplayConfig;
  std::string AuthorName;
  std::vector<std::string> ChapterSurprise;
  std::vector<const mode1::ChapterSurprise*> ChapterSurprise_Ref;

  TABLE_RECORD(Chapter, ChapterId, ChapterName, ChapterName_Ref, LevelList, LevelGroupList, ChapterType,
               ChapterDisplayConfig, AuthorName, ChapterSurprise, ChapterSurprise_Ref);
};

}  // namespace cfg::mode1
