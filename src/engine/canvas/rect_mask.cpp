/*
 * Clips drawing and tests hits against the same world bounds, converting the pointer from screen
 * to world first.
 */
#include "engine/canvas/rect_mask.h"

#include "engine/graphics/draw_list.h"
#include "engine/scene/screen.h"

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint) {
  return GetNode().WorldBounds().Contains(Vec2(Screen::ToWorld(screenPoint)));
}

void RectMask::ModifyDrawState(DrawState& state) const { state.ClipTo(GetNode().WorldBounds()); }
