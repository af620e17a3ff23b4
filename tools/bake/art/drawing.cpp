/*
 * Loads SVG files and paints chosen parts of them through librsvg. Constructing a drawing first
 * indexes its own ids, then copies in what its references need from the library, then turns uses
 * of props with bones into real groups; each step relies on the one before. Painting writes a
 * small SVG document in Excerpt, parses it in Load and renders it onto the picture. CutOut
 * measures such a document first, to learn how large the picture must be. The code after a Fail
 * counts on that call not to return.
 */
#include "art/drawing.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <set>

/// Read by the leak sanitizer. The first SVG text loads the machine's font settings, which are never freed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }

namespace bake {
namespace {

using Svg = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

/// In units: how far paint may reach beyond the measured geometry, without and with a filter.
constexpr float kInkMargin = 4;
constexpr float kFilterMargin = 80;
constexpr int kMaxPropDepth = 64;

template <class Map>
Element Lookup(const Map& map, std::string_view id) {
  const auto entry = map.find(id);
  return entry == map.end() ? Element() : entry->second;
}

// An emplace that adds nothing means that the id is taken, in this file or in another indexed into
// the same map.
void IndexIds(const Source& source, ElementsById& byId) {
  for (const Element element : Subtree(source.Root())) {
    const auto id = element.attribute("id");
    if (id && !byId.emplace(id.value(), element).second) source.Fail(element, "duplicate id");
  }
}

bool IsLink(pugi::xml_attribute attribute) {
  return std::string_view(attribute.name()).ends_with("href") && attribute.value()[0] == '#';
}

/// The ids that an element's own attributes refer to.
std::vector<std::string_view> ReferencesOf(Element element) {
  constexpr std::string_view kUrl = "url(#";
  std::vector<std::string_view> ids;
  for (const pugi::xml_attribute attribute : element.attributes()) {
    std::string_view value = attribute.value();
    if (IsLink(attribute)) ids.push_back(value.substr(1));
    // One attribute may hold several, as in "fill:url(#a);stroke:url(#b)", which gives a and b.
    // The views point into the attribute's text and last only as long as it stays unchanged.
    for (size_t start; (start = value.find(kUrl)) != value.npos;) {
      value.remove_prefix(start + kUrl.size());
      ids.push_back(value.substr(0, value.find(')')));
    }
  }
  return ids;
}

Affine Translation(Vec2 offset) { return {.origin = {offset, 0}}; }

std::optional<Affine> TransformStep(std::string_view name, std::vector<float> n) {
  // Counted before the resize, which fills missing numbers with zeros: "scale(2)" has to scale y
  // by 2 as well, while "translate(5)" means a y of 0.
  const size_t count = n.size();
  if (count == 0) return std::nullopt;
  n.resize(6);
  if (name == "translate") return Translation({n[0], n[1]});
  if (name == "scale") return Affine{{n[0], 0}, {0, count > 1 ? n[1] : n[0]}};
  if (name == "rotate") return Affine::From({n[1], n[2], 0}, n[0], Vec3(1)) * Translation({-n[1], -n[2]});
  if (name == "matrix") return Affine{{n[0], n[1]}, {n[2], n[3]}, 1, {n[4], n[5], 0}};
  if (name == "skewX") return Affine{{1, 0}, {std::tan(glm::radians(n[0])), 1}};
  if (name == "skewY") return Affine{{1, std::tan(glm::radians(n[0]))}};
  return std::nullopt;
}

void Set(Element element, const char* name, const std::string& value) {
  element.remove_attribute(name);
  element.append_attribute(name) = value.c_str();
}

/// Adds a group that passes on the same style and transform as `original`, within copies of the groups above it.
Element CopyAncestry(Element original, Element root) {
  if (original.type() != pugi::node_element) return root;
  Element copy = CopyAncestry(original.parent(), root).append_child("g");
  for (const pugi::xml_attribute attribute : original.attributes()) {
    const std::string_view name = attribute.name();
    if (name != "id" && !name.starts_with("xmlns")) copy.append_copy(attribute);
  }
  return copy;
}

// Takes over the error. The message is copied first, since nothing after Fail would get to free
// it.
void Check(const Drawing& drawing, Element element, GError* error) {
  if (!error) return;
  const std::string reason = error->message;
  g_error_free(error);
  drawing.Fail(element, reason);
}

Svg Load(const Drawing& drawing, Element element, const std::string& text) {
  GError* error = nullptr;
  Svg svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error), g_object_unref);
  Check(drawing, element, error);
  return svg;
}

}  // namespace

// All files share one map, so an id must be unique in the whole folder. The list never moves a
// file when it grows, and the map's elements point into those files' trees.
Library::Library(const std::filesystem::path& folder) {
  for (const auto& path : FilesIn(folder, ".svg")) IndexIds(files_.emplace_back(path), byId_);
}

Element Library::Find(std::string_view id) const { return Lookup(byId_, id); }

Drawing::Drawing(std::filesystem::path path, const Library& library) : Source(std::move(path)) {
  // Indexed before the import, so that a drawing's own element takes precedence over one with the
  // same id in the library.
  IndexIds(*this, byId_);
  Import(Root(), library);
  InlineMovingProps(Root(), 0);
}

void Drawing::Import(Element user, const Library& library) {
  for (const Element element : Subtree(user)) {
    for (const std::string_view id : ReferencesOf(element)) {
      if (Find(id)) continue;
      const Element shared = library.Find(id);
      if (!shared) Fail(element, fmt::format("unknown id \"{}\"", id));
      const Element copy = Root().append_child("defs").append_copy(shared);
      // Registered before its own references are followed, so that two shared elements that refer
      // to each other end the recursion.
      byId_.emplace(id, copy);
      Import(copy, library);
    }
  }
}

// Bones are found by walking the tree, so a prop that has some must really be where it is used.
void Drawing::InlineMovingProps(Element element, int depth) {
  // Counts every painted level down from the root, not only props. A prop that leads back to
  // itself through others would go on growing, and this stops it.
  if (depth > kMaxPropDepth) Fail(element, "a prop uses itself");
  if (const auto link = element.find_attribute(IsLink); link && Is(element, "use")) {
    if (const Element prop = Find(link.value() + 1); HasBones(prop)) {
      // SVG applies x and y as a translation after the transform: "scale(2)" with an x of 10
      // becomes "scale(2) translate(10 0)", which puts the prop at 20.
      const std::string transform = fmt::format("{} translate({} {})", element.attribute("transform").value(),
                                                Number(element, "x", 0), Number(element, "y", 0));
      if (std::ranges::count(Subtree(prop), element) > 0) Fail(element, "a prop uses itself");
      element.set_name("g");
      element.remove_attribute(link);
      Set(element, "transform", transform);
      // The original keeps the id. The copy is a child now, so the loop below also inlines what it
      // uses.
      element.prepend_copy(prop).remove_attribute("id");
    }
  }
  for (const Element child : element.children()) {
    if (IsPainted(child)) InlineMovingProps(child, depth + 1);
  }
}

Element Drawing::Find(std::string_view id) const { return Lookup(byId_, id); }

Rect Drawing::ViewBox(Element element) const {
  const std::vector<float> box = Numbers(element, "viewBox", 4);
  if (box.empty() || box[2] <= 0 || box[3] <= 0) Fail(element, "\"viewBox\" is missing or empty");
  return {{box[0], box[1]}, {box[2], box[3]}};
}

// Works from the root down, with each step to the right of those before it: in a group with
// "translate(10 0)", an element with "scale(2)" puts its point 1 at 12.
Affine Drawing::TransformOf(Element element) const {
  if (!element) return {};
  Affine transform = TransformOf(element.parent());
  std::string_view text = element.attribute("transform").value();
  for (size_t open; (open = text.find('(')) != text.npos;) {
    const size_t start = text.find_first_not_of(" ,\t\r\n");
    const auto step =
        TransformStep(text.substr(start, text.find_first_of(" (", start) - start), ParseNumbers(text.substr(open + 1)));
    const size_t close = text.find(')', open);
    if (!step || close == text.npos) Fail(element, "the transform is malformed");
    transform = transform * *step;
    text.remove_prefix(close + 1);
  }
  return transform;
}

std::string Drawing::Excerpt(const Elements& parts, Rect area) const {
  pugi::xml_document document;
  Element svg = document.append_child("svg");
  Set(svg, "xmlns", "http://www.w3.org/2000/svg");
  Set(svg, "xmlns:xlink", "http://www.w3.org/1999/xlink");
  Set(svg, "viewBox", fmt::format("{} {} {} {}", area.min.x, area.min.y, area.size.x, area.size.y));
  Set(svg, "preserveAspectRatio", "none");
  Element defs = svg.append_child("defs");
  for (const Element style : Root().children("style")) defs.append_copy(style);

  Element body = svg.append_child("g");
  Set(body, "id", "excerpt");
  Element parent;
  Element parentCopy;
  for (const Element part : parts) {
    // Parts that follow each other under one parent share a copy of its ancestry, so a group's
    // opacity applies to them together.
    if (part.parent() != parent) parentCopy = CopyAncestry(parent = part.parent(), body);
    parentCopy.append_copy(part);
  }

  // Works through a growing list: each target's own subtree joins it, so references within
  // definitions are followed too. The set keeps a target from being copied twice and ends cycles.
  std::set<Element> copied;
  for (Elements users = Subtree(body); !users.empty();) {
    const Element user = users.back();
    users.pop_back();
    for (const std::string_view id : ReferencesOf(user)) {
      const Element target = Find(id);
      if (!copied.insert(target).second) continue;
      std::ranges::copy(Subtree(defs.append_copy(target)), std::back_inserter(users));
    }
  }
  return ToXml(svg);
}

void Drawing::Paint(const Elements& parts, Picture& picture) const {
  if (parts.empty()) return;
  const Svg svg = Load(*this, parts[0], Excerpt(parts, picture.Area()));
  picture.Paint([&](cairo_t* cairo) {
    const RsvgRectangle viewport{0, 0, static_cast<double>(picture.Size().x), static_cast<double>(picture.Size().y)};
    GError* error = nullptr;
    rsvg_handle_render_document(svg.get(), cairo, &viewport, &error);
    Check(*this, parts[0], error);
  });
}

Picture Drawing::CutOut(const Elements& parts, Grid grid) const {
  if (parts.empty()) return {};
  // The document shows 1000 units on a viewport of 1000, so the measured ink is in the drawing's
  // own units.
  constexpr RsvgRectangle kViewport{0, 0, 1000, 1000};
  const std::string text = Excerpt(parts, {{0, 0}, {kViewport.width, kViewport.height}});
  RsvgRectangle ink{};
  GError* error = nullptr;
  rsvg_handle_get_geometry_for_layer(Load(*this, parts[0], text).get(), "#excerpt", &kViewport, &ink, nullptr, &error);
  Check(*this, parts[0], error);

  // Any mention of the word in the text is enough. Too wide a margin is trimmed away below.
  const float margin = text.find("filter") == text.npos ? kInkMargin : kFilterMargin;
  Picture picture(Inflated({{ink.x, ink.y}, {ink.width, ink.height}}, margin), grid);
  Paint(parts, picture);
  return picture.Trimmed();
}

bool IsPainted(Element element) {
  constexpr std::string_view kTags[] = {"g",    "use",      "path",    "rect", "circle", "ellipse",
                                        "line", "polyline", "polygon", "text", "svg"};
  return std::ranges::count(kTags, element.name()) > 0;
}

Elements PaintedChildren(Element element) {
  Elements children;
  std::ranges::copy_if(element.children(), std::back_inserter(children), IsPainted);
  return children;
}

bool IsBone(Element element) { return element.attribute("data-bone") || element.attribute("data-motion"); }

// find_node looks at descendants only, so the element itself needs its own check.
bool HasBones(Element element) { return IsBone(element) || element.find_node(IsBone); }

}  // namespace bake
