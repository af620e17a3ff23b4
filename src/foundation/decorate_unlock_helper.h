#pragma once

#include <string>
#include <vector>

/// Which stickers of the decorate mode each collage level brings. It lives here because completing a level asks it.
namespace DecorateMode::DecorateUnlockHelper {

bool IsMode1Level(int levelId);
/// The level's stickers that the decorate library offers, each once, in the order of the level's sections.
const std::vector<std::string>& GetStickerIdsByLevel(int levelId);
/// Works the lists out from the tables, unless that has been done in this run.
void EnsureCacheBuilt();

}  // namespace DecorateMode::DecorateUnlockHelper
