#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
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

/// Times whole frames of the screen that is open, drawing included.
inline void TimeScreen(benchmark::State& state, Player& player) {
  RenderTexture target(Screen::WindowSize());
  const auto frame = [&] {
    player.Step(Player::kFrameSeconds, [&] { Graphics::RenderTree(Scene::Root(), Scene::Root().LocalRect(), target); });
    glFinish();
  };
  frame();  // uploads the pictures and makes the glyphs
  for (auto _ : state) frame();
}
