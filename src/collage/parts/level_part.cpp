/*
 * Keeps one panel under two types, for neighbours and for binding.
 */
#include "collage/parts/level_part.h"

#include "collage/game_main_panel.h"

LevelPart::LevelPart(QuilloryUI::GameMainPanel& panel) : Object(PartOf{panel}), panel(panel), layout(&panel) {}
