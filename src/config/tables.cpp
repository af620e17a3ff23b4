/*
 * Fills the tables one by one through the caller's loader, then resolves references in a second
 * pass. Records may point at rows of their own table or of one loaded later, so the second pass
 * waits until every table is in place.
 */
#include "config/tables.h"

namespace cfg {
namespace {

template <class Table>
Table Load(const Tables::FileLoader& load) {
  TableByteReader reader = load(Table::kFileName);
  try {
    return Table(reader);
  } catch (const TableFormatError& error) {
    // The reader throws with an empty text, whereas a repeated key brings its own.
    const std::string reason = *error.what() ? error.what() : "it is cut short or damaged";
    throw TableFormatError("cannot load the table " + std::string(Table::kFileName) + ": " + reason);
  }
}

}  // namespace

Tables::Tables(const FileLoader& load)
    : TbChapterList(Load<cfg::TbChapterList>(load)),
      TbLocalization(Load<cfg::TbLocalization>(load)),
      TbChapter(Load<mode1::TbChapter>(load)),
      TbLevelGroup(Load<mode1::TbLevelGroup>(load)),
      TbLayerInLevelGroup(Load<mode1::TbLayerInLevelGroup>(load)),
      TbStickerCategoryList(Load<mode3::TbStickerCategoryList>(load)),
      TbStickerMode2(Load<mode2::TbStickerMode2>(load)),
      TbChapterMode2(Load<mode2::TbChapterMode2>(load)),
      TbLevelMode2(Load<mode2::TbLevelMode2>(load)),
      TbChapterSurprise(Load<mode1::TbChapterSurprise>(load)),
      TbLevel(Load<mode1::TbLevel>(load)),
      TbSection(Load<mode1::TbSection>(load)),
      TbSticker(Load<mode1::TbSticker>(load)),
      TbSurpriseInteractable(Load<mode1::TbSurpriseInteractable>(load)) {
  // `All` gives const references; the cast is allowed because the members themselves are not
  // const.
  std::apply([this]<class... Table>(const Table&... tables) { (const_cast<Table&>(tables).ResolveRef(*this), ...); },
             All());
}

}  // namespace cfg
