#pragma once

#include <optional>

#include "config/datatable_manager.h"

/// What the whole game reaches through its main component. The start sequence itself is in `app`.
namespace Quillory {

/// Empty until the start sequence has made it.
std::optional<DatatableManager>& datatableManager();
/// Throws until the tables are loaded.
const cfg::Tables& Tables();

inline const auto& TbChapterList() { return Tables().TbChapterList; }
inline const auto& TbChapter() { return Tables().TbChapter; }
inline const auto& TbLevelGroup() { return Tables().TbLevelGroup; }
inline const auto& TbLayerInLevelGroup() { return Tables().TbLayerInLevelGroup; }
inline const auto& TbChapterSurprise() { return Tables().TbChapterSurprise; }
inline const auto& TbLevel() { return Tables().TbLevel; }
inline const auto& TbSection() { return Tables().TbSection; }
inline const auto& TbSticker() { return Tables().TbSticker; }
inline const auto& TbSurpriseInteractable() { return Tables().TbSurpriseInteractable; }
inline const auto& TbChapterMode2() { return Tables().TbChapterMode2; }
inline const auto& TbLevelMode2() { return Tables().TbLevelMode2; }
inline const auto& TbStickerMode2() { return Tables().TbStickerMode2; }

/// The selected collage level and chapter. They throw when none is selected.
const cfg::mode1::Level& CurrLevelConf();
const cfg::mode1::Chapter& CurrDayDreamChapterConf();

/// Logs the exceptions that nobody catches, each under a tag that tells where it came from.
void InitErrorLog();

}  // namespace Quillory
