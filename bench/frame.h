#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "support/player.h"

/// What a frame costs before the graphics device: a step, and building the draw list.
/// Next to no time passes, which leaves out the autosave of every second.
inline void StepAndList(Player& player, DrawList& list) {
  player.Step(1e-6, [&] {
    list.Begin(Scene::Root().WorldBounds(), Screen::WindowSize());
    list.AddTree(Scene::Root());
  });
}
