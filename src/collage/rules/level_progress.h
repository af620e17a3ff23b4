#pragma once

#include <string>
#include <vector>

#include "config/catalogue.h"
#include "config/collage_records.h"
#include "foundation/player_level_data.h"

/// The first of a section's groups that holds the sticker; null when none does.
const std::vector<std::string>* FindGroupOf(const std::vector<std::vector<std::string>>& groups,
                                            const std::string& stickerId);

/// Whether the level, as its content is now, can be played on from this saved progress.
bool CanResume(const cfg::mode1::Level& level, const PlayerLevelProgressData& progress);

/// Renumbers the pastes of a section in its configured order, from the least number that they had.
void ResortPastedStickerSaveFile(const cfg::mode1::Section& section, std::vector<PastedStickerInfo>& pastes);
