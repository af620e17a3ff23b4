#pragma once

#include "config/record.h"

namespace cfg {
namespace mode1 {
struct Chapter;
struct Sticker;
}  // namespace mode1
namespace mode2 {
struct ChapterMode2;
}  // namespace mode2

struct Vector2 final : ConfigRecord {
  float X = 0;
  float Y = 0;

  Vector2(float x, float y) : X(x), Y(y) {}
  TABLE_RECORD(Vector2, X, Y);
};

/// A cell or a size on the grid of a room.
struct Vector3Int final : ConfigRecord {
  int X = 0;
  int Y = 0;
  int Z = 0;

  Vector3Int(int x, int y, int z) : X(x), Y(y), Z(z) {}
  TABLE_RECORD(Vector3Int, X, Y, Z);
};

/// How far each side of a room may pass the screen's edge, as a share of the room's size.
struct TransformTBLR final : ConfigRecord {
  float Top = 0;
  float Bottom = 0;
  float Left = 0;
  float Right = 0;

  TABLE_RECORD(TransformTBLR, Top, Bottom, Left, Right);
};

/// The zoom at which a section starts, and the bounds of a pinch.
struct MagnifierSettings final : ConfigRecord {
  float Initial = 0;
  float Min = 0;
  float Max = 0;

  TABLE_RECORD(MagnifierSettings, Initial, Min, Max);
};

/// A place in the order of all chapters of both modes.
struct ChapterListItem final : ConfigRecord {
  std::optional<int> Mode1ChapterId;
  const mode1::Chapter* Mode1ChapterId_Ref = nullptr;
  std::optional<int> Mode2ChapterId;
  const mode2::ChapterMode2* Mode2ChapterId_Ref = nullptr;

  TABLE_RECORD(ChapterListItem, Mode1ChapterId, Mode1ChapterId_Ref, Mode2ChapterId, Mode2ChapterId_Ref);
};

/// A text of the configuration. The game shows only `ZhCN`.
struct Localization final : ConfigRecord {
  int Id = 0;
  std::string ZhCN;
  std::string KoKR;
  std::string JaJP;
  std::string ZhTW;
  std::string EnUS;
  std::string DeDE;
  std::string FrFR;
  std::string EsES;
  std::string PtBR;

  TABLE_RECORD(Localization, Id, ZhCN, KoKR, JaJP, ZhTW, EnUS, DeDE, FrFR, EsES, PtBR);
};

/// The text to show, which is empty for a missing row.
inline std::string TextOf(const Localization* text) { return text ? text->ZhCN : ""; }

namespace mode3 {

inline constexpr std::string_view kModule = "cfg.mode3";

/// A sub-tab of the decorate mode.
struct SecondaryCategory final : ConfigRecord {
  std::string CategoryName;
  std::vector<std::string> StickerIds;
  std::vector<const mode1::Sticker*> StickerIds_Ref;

  TABLE_RECORD(SecondaryCategory, CategoryName, StickerIds, StickerIds_Ref);
};

/// A tab of the decorate mode.
struct StickerCategoryList final : ConfigRecord {
  int CategoryId = 0;
  std::vector<SecondaryCategory> SecondaryCategories;

  TABLE_RECORD(StickerCategoryList, CategoryId, SecondaryCategories);
};

}  // namespace mode3
}  // namespace cfg
