/*
 * Names the table types, each tying a file name to a record type and, for a `MapTable`, to its key
 * field, and gathers one table of each in `Tables`. The constructor loads them all and then
 * resolves the references between records. Pointers to rows, in records and in lookup maps alike,
 * hold only while the `Tables` object lives, and it cannot be copied because its tables cannot.
 */
#pragma once

#include <functional>

#include "config/collage_records.h"
#include "config/room_records.h"
#include "config/table.h"

namespace cfg {

using TbChapterList = ListTable<"tbchapterlist", ChapterListItem>;
using TbLocalization = MapTable<"tblocalization", Localization, &Localization::Id>;

namespace mode1 {
using TbChapter = MapTable<"mode1_tbchapter", Chapter, &Chapter::ChapterId>;
using TbLevelGroup = MapTable<"mode1_tblevelgroup", LevelGroup, &LevelGroup::LevelGroupId>;
using TbLayerInLevelGroup = MapTable<"mode1_tblayerinlevelgroup", LayerInLevelGroup, &LayerInLevelGroup::LayerId>;
using TbChapterSurprise = MapTable<"mode1_tbchaptersurprise", ChapterSurprise, &ChapterSurprise::Id>;
using TbLevel = MapTable<"mode1_tblevel", Level, &Level::LevelId>;
using TbSection = MapTable<"mode1_tbsection", Section, &Section::SectionId>;
using TbSticker = MapTable<"mode1_tbsticker", Sticker, &Sticker::StickerId>;
using TbSurpriseInteractable =
    MapTable<"mode1_tbsurpriseinteractable", SurpriseInteractable, &SurpriseInteractable::InteractableId>;
}  // namespace mode1

namespace mode2 {
using TbStickerMode2 = MapTable<"mode2_tbstickermode2", StickerConfig, &StickerConfig::StickerId>;
using TbChapterMode2 = MapTable<"mode2_tbchaptermode2", ChapterMode2, &ChapterMode2::ChapterId>;
using TbLevelMode2 = MapTable<"mode2_tblevelmode2", LevelMode2, &LevelMode2::LevelId>;
}  // namespace mode2

namespace mode3 {
using TbStickerCategoryList = ListTable<"mode3_tbstickercategorylist", StickerCategoryList>;
}  // namespace mode3

/// The whole configuration, with every reference between its records resolved.
class Tables {
 public:
  using FileLoader = std::function<TableByteReader(std::string_view fileName)>;

  /// Loads all or nothing: throws `TableFormatError`, naming the file, when one is damaged or repeats a key.
  explicit Tables(const FileLoader& load);

  // In the order of loading.
  cfg::TbChapterList TbChapterList;
  // The type is qualified because the member takes the alias's own name, which would otherwise
  // change its meaning inside the class.
  cfg::TbLocalization TbLocalization;
  mode1::TbChapter TbChapter;
  mode1::TbLevelGroup TbLevelGroup;
  mode1::TbLayerInLevelGroup TbLayerInLevelGroup;
  mode3::TbStickerCategoryList TbStickerCategoryList;
  // The keys of its map are views of the records' own `StickerId` strings, so an id must not
  // change after loading.
  mode2::TbStickerMode2 TbStickerMode2;
  // Its records point at `LevelMode2` rows, which are loaded only after it.
  mode2::TbChapterMode2 TbChapterMode2;
  mode2::TbLevelMode2 TbLevelMode2;
  mode1::TbChapterSurprise TbChapterSurprise;
  mode1::TbLevel TbLevel;
  mode1::TbSection TbSection;
  mode1::TbSticker TbSticker;
  mode1::TbSurpriseInteractable TbSurpriseInteractable;

  // Drives the pass that resolves references: a table left out here would load but keep its
  // references unresolved.
  auto All() const {
    return std::tie(TbChapterList, TbLocalization, TbChapter, TbLevelGroup, TbLayerInLevelGroup, TbStickerCategoryList,
                    TbStickerMode2, TbChapterMode2, TbLevelMode2, TbChapterSurprise, TbLevel, TbSection, TbSticker,
                    TbSurpriseInteractable);
  }
};

}  // namespace cfg
