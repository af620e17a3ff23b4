#pragma once

#include "config/collage_records.h"

class Loader;
class Node;

/// Converts a level's canvas units into those of its entrance.
float CoverRatioOf(const cfg::mode1::Level& level);

/// Builds the cover of a completed level below `root`: a picture for each run of still stickers, the animated stickers
/// between them, and the foreground on top.
void BuildCompletedCover(const cfg::mode1::Level& level, Node& root, Loader& loader);
