/*
 * Lays out controls in canvas units and draws them with Dear ImGui, which works in window pixels
 * with y downward. A control typically measures its text, asks Place for a rectangle, draws there,
 * and submits an ImGui item of the same size so that the cursor moves on. Within a row, restOfRow_
 * holds the space still free, and Place cuts from its left. Captions, texts and fields are also
 * recorded in items_, in screen coordinates with y upward.
 */
#include "engine/imgui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/imgui/gui_font.h"
#include "engine/scene/screen.h"

namespace {

ImVec2 ToGui(Vec2 vector) { return {vector.x, vector.y}; }
Vec2 FromGui(ImVec2 vector) { return {vector.x, vector.y}; }
ImU32 Packed(Color color) { return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a}); }

Rect ToScreen(const Rect& pixels) {
  // ImGui counts y from the top, the screen from the bottom: in a window 600 high, a rectangle
  // from 100 to 150 has its bottom edge at 450.
  const Vec2 bottomLeft(pixels.min.x, Screen::WindowSize().y - pixels.Max().y);
  return {bottomLeft / Screen::PixelScale(), pixels.size / Screen::PixelScale()};
}

void Fill(const Rect& pixels, ImU32 color) {
  ImGui::GetWindowDrawList()->AddRectFilled(ToGui(pixels.min), ToGui(pixels.Max()), color,
                                            ImGui::GetStyle().FrameRounding);
}

Rect Inset(const Rect& rect, float distance) { return {rect.min + distance, rect.size - 2 * distance}; }

int ResizeText(ImGuiInputTextCallbackData* data) {
  auto& text = *static_cast<std::string*>(data->UserData);
  text.resize(data->BufTextLen);
  // Resizing can move the string's buffer, so ImGui is given the new address.
  data->Buf = text.data();
  return 0;
}

}  // namespace

Gui::Gui(GuiFont& font, float pixelsPerUnit) : font_(font), pixelsPerUnit_(pixelsPerUnit) {}

Vec2 Gui::CanvasSize() const { return Vec2(Screen::WindowSize()) / pixelsPerUnit_; }

float Gui::RemainingWidth() const {
  return (restOfRow_ ? restOfRow_->size.x : ImGui::GetContentRegionAvail().x) / pixelsPerUnit_;
}

float Gui::TextHeight(std::string_view text, float width) {
  // Wrap and CalcTextSize take their widths from the font, so the glyphs have to be there first.
  font_.Require(text);
  const std::string lines = font_.Wrap(text, width * pixelsPerUnit_);
  return ImGui::CalcTextSize(lines.c_str()).y / pixelsPerUnit_;
}

Rect Gui::Place(Vec2 size) {
  if (size.x == kAuto) size.x = RemainingWidth();
  Rect place{FromGui(ImGui::GetCursorScreenPos()), glm::max(size * pixelsPerUnit_, 1.0f)};
  if (restOfRow_) {
    // Centred on the row's height: a control of 30 pixels in a row of 40 starts 5 below its top.
    place.min = glm::round(Vec2(restOfRow_->min.x, restOfRow_->Center().y - place.size.y / 2));
    const Vec2 taken(place.size.x + kSpacing * pixelsPerUnit_, 0);
    *restOfRow_ = {restOfRow_->min + taken, restOfRow_->size - taken};
    ImGui::SetCursorScreenPos(ToGui(place.min));
  }
  return place;
}

void Gui::Box(const char* id, const Rect& area, const Action& content) {
  ImGui::SetNextWindowPos(ToGui(area.min * pixelsPerUnit_));
  ImGui::SetNextWindowSize(ToGui(area.size * pixelsPerUnit_));
  if (ImGui::Begin(id, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove)) content();
  ImGui::End();
}

void Gui::ScrollView(const char* id, Vec2& scroll, const Action& content) {
  if (ImGui::BeginChild(id, {0, 0}, false, ImGuiWindowFlags_AlwaysUseWindowPadding)) {
    // ImGui makes MoveId active while the window's own background is pressed, which here drags the
    // content.
    const bool isHeld = ImGui::GetActiveID() == ImGui::GetCurrentWindow()->MoveId;
    if (ImGui::IsWindowAppearing()) {
      // The caller's position counts when the view appears; afterwards ImGui's own does, and is
      // written back.
      ImGui::SetScrollY(scroll.y * pixelsPerUnit_);
    } else {
      scroll.y = ImGui::GetScrollY() / pixelsPerUnit_;
      if (isHeld) ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    }
    content();
  }
  ImGui::EndChild();
}

void Gui::RowWithin(const Rect& pixels, const Action& content) {
  const ImVec2 start = ImGui::GetCursorScreenPos();
  restOfRow_ = pixels;
  content();
  restOfRow_.reset();
  // The controls have moved the cursor. Back at the start, the caller's Dummy covers the row as
  // one item.
  ImGui::SetCursorScreenPos(start);
}

void Gui::Row(float height, const Action& content) {
  const Rect place = Place({kAuto, height});
  RowWithin(place, content);
  ImGui::Dummy(ToGui(place.size));
}

void Gui::BoxedRow(float height, const Action& content) {
  const Rect place = Place({kAuto, height + 2 * kSpacing});
  Fill(place, ImGui::GetColorU32(ImGuiCol_Header));
  RowWithin(Inset(place, kSpacing * pixelsPerUnit_), content);
  ImGui::Dummy(ToGui(place.size));
}

void Gui::Space(float height) { ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::round(height * pixelsPerUnit_)); }

void Gui::Write(std::string_view text, const Rect& pixels, Color tint) {
  // Text out of view is neither wrapped, drawn nor listed in items_, though its caller still takes
  // up the space.
  if (!ImGui::IsRectVisible(ToGui(pixels.min), ToGui(pixels.Max()))) return;
  ImGui::GetWindowDrawList()->AddText(ToGui(pixels.min), Packed(tint), font_.Wrap(text, pixels.size.x).c_str());
  items_.push_back({std::string(text), ToScreen(pixels)});
}

void Gui::Label(std::string_view text, const LabelStyle& style) {
  const float width = style.width == kAuto ? RemainingWidth() : style.width;
  const float textHeight = TextHeight(text, width);
  const Rect place = Place({width, std::max(style.height, textHeight)});
  const Vec2 size(place.size.x, textHeight * pixelsPerUnit_);
  Write(text, {place.Center() - size / 2.0f, size}, style.tint);
  ImGui::Dummy(ToGui(place.size));
}

void Gui::Paragraphs(std::string_view text) {
  while (!text.empty()) {
    // Without a line feed, find gives npos and all the rest is taken. Two line feeds in a row make
    // an empty label between them, and one at the very end adds none.
    const size_t end = std::min(text.find('\n'), text.size());
    Label(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

void Gui::TextArea(std::string_view text, float minHeight, Color tint) {
  const float height = TextHeight(text, RemainingWidth() - 2 * kSpacing) + 2 * kSpacing;
  const Rect place = Place({kAuto, std::max(minHeight, height)});
  Fill(place, ImGui::GetColorU32(ImGuiCol_FrameBg));
  Write(text, Inset(place, kSpacing * pixelsPerUnit_), tint);
  ImGui::Dummy(ToGui(place.size));
}

void Gui::ProgressBar(float fraction, float height, Color track, Color fill) {
  const Rect place = Place({kAuto, height});
  Fill(place, Packed(track));
  if (fraction > 0) Fill({place.min, place.size * Vec2(fraction, 1)}, Packed(fill));
  ImGui::Dummy(ToGui(place.size));
}

bool Gui::Button(const std::string& caption, Vec2 size, bool enabled) {
  font_.Require(caption);
  const Rect place = Place(size);
  items_.push_back({caption, ToScreen(place)});
  ImGui::BeginDisabled(!enabled);
  const bool clicked = ImGui::Button(caption.c_str(), ToGui(place.size));
  ImGui::EndDisabled();
  return clicked;
}

bool Gui::Toggle(const std::string& caption, bool isOn, Vec2 size) {
  const float textHeight = TextHeight(caption, size.x) * pixelsPerUnit_;
  const Rect place = Place(size);
  const bool clicked = ImGui::InvisibleButton(caption.c_str(), ToGui(place.size));

  // At a height of 30 the radius is 10, so the circle spans the first 20 pixels and the caption
  // starts after it.
  const float radius = place.size.y / 3;
  const ImVec2 center(place.min.x + radius, place.Center().y);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddCircleFilled(center, radius, ImGui::GetColorU32(ImGuiCol_FrameBg));
  if (isOn) list.AddCircleFilled(center, radius * 0.6f, ImGui::GetColorU32(ImGuiCol_CheckMark));
  Write(caption, {{center.x + radius, center.y - textHeight / 2}, {place.size.x - 2 * radius, textHeight}}, kWhite);
  return clicked;
}

void Gui::TextField(const char* id, std::string& text, Vec2 size, bool enabled) {
  font_.Require(text);
  // A width of kAuto comes through min as 0, which Place then widens to the rest of the line.
  const Rect place = Place({std::min(size.x, RemainingWidth()), size.y});
  items_.push_back({id, ToScreen(place)});

  ImGui::PushID(id);
  // Vertical padding fills the frame to the height asked for: 40 pixels with a font of 26 leaves 7
  // above and below.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {kSpacing * pixelsPerUnit_, (place.size.y - ImGui::GetFontSize()) / 2});
  ImGui::BeginDisabled(!enabled);
  ImGui::SetNextItemWidth(place.size.x);
  // The buffer size ImGui expects counts the closing zero, which capacity does not.
  ImGui::InputText("##text", text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize, ResizeText, &text);
  // Refers to the item submitted last, so it has to follow InputText directly.
  if (ImGui::IsItemActive()) typingArea_ = ToScreen(place);
  ImGui::EndDisabled();
  ImGui::PopStyleVar();
  ImGui::PopID();
}
