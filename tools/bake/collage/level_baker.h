#pragma once

#include "collage/level.h"
#include "job.h"

namespace bake {

/// Makes all pictures and table rows of a level that a chapter has placed.
void BakeLevel(const Level& level, Output& output);
/// The level's track in the bundle `levelbgm`.
std::string MusicOf(const Level& level);

}  // namespace bake
