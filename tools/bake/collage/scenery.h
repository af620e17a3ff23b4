#pragma once

#include "collage/level.h"
#include "job.h"

namespace bake {

/// The background, the foreground cover, the pass light and the blueprint of each section.
void BakeRoomPictures(const Level& level, Output& output);
/// What a chapter's page shows of the level: locked, finished and selected.
void BakeEntrancePictures(const Level& level, Output& output);

}  // namespace bake
