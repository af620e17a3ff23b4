/*
 * Runs a Dear ImGui interface inside a component and draws it with the engine's own meshes. Key
 * and text events wait as strokes; each `LateUpdate` feeds one of them with the mouse state, runs
 * `OnGui` between `NewFrame` and `Render`, and notes what was shown and where text is typed.
 * `Draw` then turns the draw data of that pass into triangles. Both work on one library context,
 * which must be made current before any library call.
 */
#include "engine/imgui/gui_window.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/graphics/draw_list.h"
#include "engine/imgui/gui_font.h"
#include "engine/input/input.h"
#include "engine/platform/text_input.h"
#include "engine/scene/screen.h"

namespace {

// The names are those that `Input::KeyPressed` reports, compared letter for letter. A key that is
// not listed still uses up a stroke, and so a frame, but presses nothing.
constexpr std::pair<std::string_view, ImGuiKey> kKeys[] = {
    {"Left", ImGuiKey_LeftArrow}, {"Right", ImGuiKey_RightArrow},    {"Home", ImGuiKey_Home},
    {"End", ImGuiKey_End},        {"Backspace", ImGuiKey_Backspace}, {"Delete", ImGuiKey_Delete},
    {"Return", ImGuiKey_Enter},   {"Escape", ImGuiKey_Escape}};

constexpr Color kBackdrop{0.06f, 0.05f, 0.12f, 1};
constexpr std::pair<ImGuiCol, ImU32> kColors[] = {
    {ImGuiCol_WindowBg, IM_COL32(44, 39, 76, 255)},        {ImGuiCol_ChildBg, IM_COL32(28, 25, 51, 255)},
    {ImGuiCol_FrameBg, IM_COL32(16, 14, 30, 255)},         {ImGuiCol_Header, IM_COL32(58, 52, 99, 255)},
    {ImGuiCol_Button, IM_COL32(120, 102, 186, 255)},       {ImGuiCol_ButtonHovered, IM_COL32(139, 122, 201, 255)},
    {ImGuiCol_ButtonActive, IM_COL32(174, 137, 188, 255)}, {ImGuiCol_ScrollbarGrab, IM_COL32(139, 122, 201, 255)},
    {ImGuiCol_CheckMark, IM_COL32(255, 227, 163, 255)}};

// Sizes are scaled to window pixels. Spacing is rounded and the scrollbar is rounded up to whole
// pixels: 24 units at 1.3 pixels each give 31.2, so 32.
void ApplyStyle(ImGuiStyle& style, float pixelsPerUnit) {
  constexpr float kRounding = 8;
  constexpr float kScrollbarWidth = 24;
  const float spacing = std::round(Gui::kSpacing * pixelsPerUnit);
  style.WindowPadding = style.ItemSpacing = {spacing, spacing};
  style.FramePadding = {0, 0};
  style.WindowBorderSize = 0;
  style.WindowRounding = style.ChildRounding = style.FrameRounding = kRounding * pixelsPerUnit;
  style.ScrollbarSize = std::ceil(kScrollbarWidth * pixelsPerUnit);
  for (const auto& [role, color] : kColors) style.Colors[role] = ImGui::ColorConvertU32ToFloat4(color);
}

/// From window pixels, counted from the top left.
Vec2 ToWorld(float x, float y) { return Screen::ToWorld(Vec2(x, Screen::WindowSize().y - y) / Screen::PixelScale()); }

// Unrolls the indexed triangles into meshes of their own, with a new mesh wherever the texture
// changes or the 16-bit indices run out.
void AddCommand(const ImDrawList& source, const ImDrawCmd& command, const Texture& glyphs, DrawList& list,
                DrawState state) {
  const ImVec4 clip = command.ClipRect;
  state.ClipTo(Rect::FromCorners(ToWorld(clip.x, clip.y), ToWorld(clip.z, clip.w)));

  Mesh mesh;
  const Texture* texture = nullptr;
  const auto flush = [&] {
    list.Add(mesh, {}, {.texture = texture}, state);
    mesh.Clear();
  };
  // A multiple of three, so that a full mesh ends between two triangles: 65535 / 3 * 3 is 65535,
  // with 65534 as the last index.
  constexpr size_t kMostVertices = std::numeric_limits<std::uint16_t>::max() / 3 * 3;
  for (unsigned i = 0; i < command.ElemCount; ++i) {
    const ImDrawVert& vertex = source.VtxBuffer[command.VtxOffset + source.IdxBuffer[command.IdxOffset + i]];
    // Chosen for each vertex, so the three vertices of a triangle must agree, or the flush would
    // cut the triangle apart.
    const Texture* needed = vertex.uv.x == GuiFont::kPlainUv ? nullptr : &glyphs;
    // The flush comes before `texture` changes, because the vertices gathered so far belong to the
    // old one.
    if (needed != texture || mesh.vertices.size() == kMostVertices) flush();
    texture = needed;

    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    mesh.indices.push_back(mesh.vertices.size());
    mesh.vertices.push_back(
        {ToWorld(vertex.pos.x, vertex.pos.y), {vertex.uv.x, vertex.uv.y}, {color.x, color.y, color.z, color.w}});
  }
  flush();
}

}  // namespace

/// The library works in window pixels, which keeps its text sharp. So all this is made anew when their size changes.
struct GuiWindow::Context {
  Context(Skin skin, float pixelsPerUnit)
      : skin(skin), pixelsPerUnit(pixelsPerUnit), font(*MakeCurrent().Fonts, skin.fontSize * pixelsPerUnit) {
    ImGuiIO& io = MakeCurrent();
    // Keeps the library from saving its window layout to a file.
    io.IniFilename = nullptr;
    // Allows draw lists too long for 16-bit indices; in return `AddCommand` has to add `VtxOffset`
    // to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Maps each key to itself, so that `FeedInput` can index `KeysDown` by the library's own key
    // values.
    for (const auto& [name, key] : kKeys) io.KeyMap[key] = key;
    ApplyStyle(ImGui::GetStyle(), pixelsPerUnit);
  }

  ImGuiIO& MakeCurrent() const {
    ImGui::SetCurrentContext(library.get());
    return ImGui::GetIO();
  }

  static void Destroy(ImGuiContext* context) {
    ImGui::SetCurrentContext(context);
    ImGui::DestroyContext(context);
  }

  // Declared before `font`, whose initializer already needs this context through `MakeCurrent`. It
  // is also destroyed after the font.
  std::unique_ptr<ImGuiContext, decltype(&Destroy)> library{ImGui::CreateContext(), Destroy};
  Skin skin;
  float pixelsPerUnit;
  GuiFont font;
};

GuiWindow::GuiWindow() = default;
GuiWindow::~GuiWindow() = default;

// Strokes are kept only while the last pass had a text field in use; what is pressed at other
// times is dropped.
void GuiWindow::Awake() {
  Input::KeyPressed().Register(this, [this](const std::string& key) {
    if (isTyping_) strokes_.push_back({.key = key});
  });
  Input::TextEntered().Register(this, [this](const std::string& text) {
    if (isTyping_) strokes_.push_back({.text = text});
  });
}

void GuiWindow::FeedInput() {
  // The library wants a positive frame time, so a delta of 0 is raised to a millisecond.
  constexpr float kShortestFrame = 0.001f;
  ImGuiIO& io = context_->MakeCurrent();
  const Vec2 window = Screen::WindowSize();
  const Vec2 mouse = Input::MousePosition() * Screen::PixelScale();
  io.DisplaySize = {window.x, window.y};
  io.DeltaTime = std::max(Time::Delta(), kShortestFrame);
  // The library counts y from the top: in a window 600 pixels high, a mouse at 100 from the bottom
  // is at 500.
  io.MousePos = {mouse.x, window.y - mouse.y};
  io.MouseDown[ImGuiMouseButton_Left] = Input::MouseButton();
  io.MouseWheel = Input::WheelNotches();

  const Stroke stroke = strokes_.empty() ? Stroke() : strokes_.front();
  if (!strokes_.empty()) strokes_.pop_front();
  io.AddInputCharactersUTF8(stroke.text.c_str());
  for (const auto& [name, key] : kKeys) {
    io.KeysDown[key] = name == stroke.key;
    io.KeysDownDuration[key] = -1;  // every stroke is a new press: the system repeats a held key itself
  }
}

void GuiWindow::LateUpdate() {
  const Skin skin = GetSkin();
  const float pixelsPerUnit = skin.scale * Screen::PixelScale();
  // Any change of skin or pixel size makes a new context, which loses scroll positions and focus.
  // Waiting strokes survive, since the window holds them.
  if (!context_ || context_->skin != skin || context_->pixelsPerUnit != pixelsPerUnit) {
    context_ = std::make_unique<Context>(skin, pixelsPerUnit);
  }

  // Has to precede `NewFrame`, as it makes the context current. Replacing a context destroys the
  // old one last, which leaves none current.
  FeedInput();
  ImGui::NewFrame();
  Gui gui(context_->font, pixelsPerUnit);
  try {
    OnGui(gui);
  } catch (...) {
    context_.reset();  // the library cannot go on from half a pass
    throw;
  }
  ImGui::Render();
  shown_ = gui.Items();
  SetTypingArea(gui.TypingArea());
}

void GuiWindow::OnDisable() { SetTypingArea(std::nullopt); }

// `Start` is repeated in every pass with an area, so that the area can follow the field. `Stop`
// runs only when typing ends.
void GuiWindow::SetTypingArea(const std::optional<Rect>& area) {
  if (area) {
    TextInput::Start(*area);
  } else if (isTyping_) {
    TextInput::Stop();
  }
  isTyping_ = area.has_value();
}

void GuiWindow::Draw(DrawList& list, const DrawState& state) {
  if (!context_) return;
  Mesh backdrop;
  backdrop.AddRect(list.View(), {}, kBackdrop);
  list.Add(backdrop, {}, {}, state);

  // `GetDrawData` reads the current context, which may be another window's by now. A context that
  // exists here has finished a pass, since a failed one resets it.
  context_->MakeCurrent();
  const ImDrawData& data = *ImGui::GetDrawData();
  for (const ImDrawList* source : std::span(data.CmdLists, data.CmdListsCount)) {
    for (const ImDrawCmd& command : source->CmdBuffer) AddCommand(*source, command, context_->font.Page(), list, state);
  }
}
