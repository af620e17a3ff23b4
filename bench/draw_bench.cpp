// What the engine adds to the cost of drawing, and what a crowded frame costs before it is drawn.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/canvas/image.h"
#include "engine/graphics/device.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "support/player.h"

namespace {

// Both ways of drawing take their pictures and places from these, so that they can be compared.
struct Quad {
  Sprite sprite;
  Rect rect;
};

/// It has colour up to its edges, so the engine can trim nothing from it.
Sprite MakeSprite(Vec2Int size, std::uint8_t alpha) {
  Pixels pixels(size);
  std::uint8_t shade = 0;
  // Red counts up and wraps from 255 to 0, while alpha is the same in each pixel, so no border is
  // emptier than the middle.
  for (Color32& pixel : pixels.Data()) pixel = {shade++, 120, 200, alpha};
  return std::make_shared<Texture>(std::move(pixels));
}

/// An opaque layer, two sheer ones, and 100 sprites that each have a texture of their own.
std::vector<Quad> LayersAndSprites() {
  const Rect screen = Scene::Root().LocalRect();
  std::vector<Quad> quads;
  // The opaque layer has to come first: it would cover whatever was drawn before it, and the bare
  // loop draws the quad at index 0 without blending.
  for (const int alpha : {255, 128, 128}) quads.push_back({MakeSprite(screen.size, alpha), screen});
  for (int i = 0; i < 100; ++i) {
    // Ten to a row: i = 37 is column 7, row 3, offset by (700, 690). Columns are 100 apart and
    // sprites 160 wide, so neighbours in a row overlap by 60.
    quads.push_back({MakeSprite({160, 160}, 200), {screen.min + Vec2(i % 10 * 100, i / 10 * 230), {160, 160}}});
  }
  return quads;
}

Node& AddImage(Node& parent, const Quad& quad) {
  Node& node = parent.CreateChild("image");
  node.SetSize(quad.rect.size);
  node.SetAnchoredPosition(quad.rect.Center());
  node.AddComponent<Image>().SetSprite(quad.sprite);
  return node;
}

/// The first frame uploads textures and compiles shaders, and is not timed.
template <class Draw>
void TimeFrames(benchmark::State& state, Draw draw) {
  draw();
  // Waits until the device is done, so that nothing of the first frame runs on into the timed
  // ones. In the loop it makes each iteration last until its drawing is finished, not merely
  // submitted.
  glFinish();
  for (auto _ : state) {
    draw();
    glFinish();
  }
}

// The least that can draw a textured quad. Each corner is one vec4: xy is already in clip space,
// zw is the place in the texture. The sampler is not set and keeps its initial value, texture unit
// 0.
GLuint BareProgram() {
  const GLuint program = glCreateProgram();
  const auto attach = [&](GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  };
  attach(GL_VERTEX_SHADER, R"(#version 300 es
    layout(location = 0) in vec4 corner; out vec2 uv;
    void main() { uv = corner.zw; gl_Position = vec4(corner.xy, 0.0, 1.0); })");
  attach(GL_FRAGMENT_SHADER, R"(#version 300 es
    precision highp float; uniform sampler2D picture; in vec2 uv; out vec4 color;
    void main() { color = texture(picture, uv); })");
  glLinkProgram(program);
  return program;
}

// Budget: at most 1.10 times Draw/Bare.
void DrawEngine(benchmark::State& state) {
  const Player player;
  for (const Quad& quad : LayersAndSprites()) AddImage(Scene::Root(), quad);
  RenderTexture target(Screen::WindowSize());
  TimeFrames(state, [&] { Graphics::RenderTree(Scene::Root(), Scene::Root().LocalRect(), target); });
}
BENCHMARK(DrawEngine)->Name("Draw/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();

void DrawBare(benchmark::State& state) {
  const Player player;
  const std::vector<Quad> quads = LayersAndSprites();
  std::vector<GLuint> textures;
  std::vector<Vec4> corners;
  for (const auto& [sprite, rect] : quads) {
    textures.push_back(sprite->Bind());
    // The corners go round the quad, as a triangle fan needs. In another order the two triangles
    // would not fill it.
    for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
      // Scene coordinates, counted from the middle of the screen, become clip space from -1 to 1:
      // on a screen 1000 wide, x = 250 becomes 0.5.
      corners.emplace_back((rect.min + rect.size * uv) * 2.0f / Screen::Size(), uv);
    }
  }
  const RenderTexture target(Screen::WindowSize());
  Device::Get().GetRenderer().TargetTexture(target);

  GLuint vertexArray = 0;
  GLuint buffer = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, corners.size() * sizeof(Vec4), corners.data(), GL_STATIC_DRAW);
  // The null pointer is an offset of 0 into the buffer bound to GL_ARRAY_BUFFER, which is why that
  // is bound first. A stride of 0 means that the corners lie close together.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  glUseProgram(BareProgram());

  TimeFrames(state, [&] {
    glClear(GL_COLOR_BUFFER_BIT);
    // The frame before has left blending on, so it is turned off again for the opaque layer and on
    // from index 1.
    glDisable(GL_BLEND);
    for (size_t i = 0; i < textures.size(); ++i) {
      if (i == 1) glEnable(GL_BLEND);
      glBindTexture(GL_TEXTURE_2D, textures[i]);
      // Quad i owns corners 4i to 4i + 3, so quad 2 starts at corner 8.
      glDrawArrays(GL_TRIANGLE_FAN, 4 * i, 4);
    }
  });
  // A program that failed to link makes glUseProgram record an error, which would otherwise pass
  // as a very quick loop.
  if (glGetError() != GL_NO_ERROR) state.SkipWithError("the bare loop did not draw");
}
BENCHMARK(DrawBare)->Name("Draw/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();

// Budget: at most 0.5 ms.
void FrameNodes2000(benchmark::State& state) {
  Player player;
  const Sprite sprites[] = {MakeSprite({32, 32}, 200), MakeSprite({32, 32}, 200)};
  const Rect screen = Scene::Root().LocalRect();
  for (int i = 0; i < 2000; ++i) {
    // Neighbours alternate between two textures. Forty to a row: i = 85 is column 5, row 2, offset
    // by (130, 92).
    Node& node = AddImage(Scene::Root(), {sprites[i % 2], {screen.min + Vec2(i % 40 * 26, i / 40 * 46), {32, 32}}});
    // One node in ten, 200 in all, is given a tween, so a frame has movement to work out as well
    // as a tree to walk.
    if (i % 10 == 0) Tweens::AnchorPos(node, {0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
  }
  DrawList list;
  for (auto _ : state) {
    player.Frames();
    list.Begin(screen, Screen::WindowSize());
    list.AddTree(Scene::Root());
    benchmark::DoNotOptimize(list.Vertices().data());
  }
}
BENCHMARK(FrameNodes2000)->Name("Frame/Nodes2000")->Unit(benchmark::kMillisecond);

}  // namespace
