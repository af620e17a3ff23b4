/*
 * Builds trees of nodes from XML and keeps the registry that ties tags to component classes. The
 * text is parsed first, then a recursive walk creates, places and equips the nodes, and the
 * finished subtree is woken once at the end. A `Use` element is replaced by the root of another
 * layout, with its parameters filled in, before the walk goes on. Failures are thrown with the
 * layout's name in front, after the half-built node has been destroyed. The registry lives in the
 * run state, so a component class must be registered before a layout that names it is built.
 */
#include "engine/scene/layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <glm/vector_relational.hpp>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>
#include <typeindex>

#include "engine/assets/loader.h"
#include "engine/core/run_state.h"
#include "engine/scene/attributes.h"

namespace {

// Looks up classes by tag and tags by class. `std::less<>` lets a `string_view` be found without
// first making a string of it.
struct Registry {
  std::map<std::string, const detail::ComponentType*, std::less<>> types;
  std::map<std::type_index, std::string> tags;
};

// Min x, min y, max x, max y.
constexpr std::pair<std::string_view, Vec4> kNamedAnchors[] = {
    {"center", {.5, .5, .5, .5}},    {"top", {.5, 1, .5, 1}},          {"bottom", {.5, 0, .5, 0}},
    {"left", {0, .5, 0, .5}},        {"right", {1, .5, 1, .5}},        {"top-left", {0, 1, 0, 1}},
    {"top-right", {1, 1, 1, 1}},     {"bottom-left", {0, 0, 0, 0}},    {"bottom-right", {1, 0, 1, 0}},
    {"stretch", {0, 0, 1, 1}},       {"stretch-x", {0, .5, 1, .5}},    {"stretch-y", {.5, 0, .5, 1}},
    {"stretch-top", {0, 1, 1, 1}},   {"stretch-bottom", {0, 0, 1, 0}}, {"stretch-left", {0, 0, 0, 1}},
    {"stretch-right", {1, 0, 1, 1}},
};

// A word from the table wins, and other text is read as four numbers. A missing attribute counts
// as "center", so it never reaches the numbers.
Vec4 ReadAnchors(const Attributes& attributes) {
  const std::string word = attributes.Get<std::string>("anchor", "center");
  for (const auto& [name, anchors] : kNamedAnchors) {
    if (name == word) return anchors;
  }
  return attributes.Get("anchor", Vec4());
}

// The order matters: the default size depends on the anchors, and the margin is worked out from
// the pivot.
void Place(Node& node, const Attributes& attributes) {
  const Vec4 anchors = ReadAnchors(attributes);
  node.SetAnchors({anchors.x, anchors.y}, {anchors.z, anchors.w});
  node.SetPivot(attributes.Get("pivot", node.Pivot()));
  node.SetAnchoredPosition(attributes.Get("pos", Vec2(0)));
  // 1 on an axis where the two anchors coincide, 0 where they are apart. A new node has a size
  // delta of (100, 100), so "stretch-x" makes the default (0, 100): as wide as the parent and 100
  // high.
  const Vec2 isPoint = glm::equal(node.AnchorMin(), node.AnchorMax());
  node.SetSizeDelta(attributes.Get("size", node.SizeDelta() * isPoint));
  if (attributes.Find("margin")) {
    // Left, bottom, right and top, measured inwards from the anchors. This replaces both the
    // position and the size set above.
    const Vec4 margin = attributes.Get("margin", Vec4());
    node.SetOffsets({margin.x, margin.y}, {-margin.z, -margin.w});
  }
  node.SetLocalScale(attributes.Get("scale", Vec3(1)));
  node.SetRotation(attributes.Get("rotation", 0.f));
  node.SetActive(attributes.Get("active", true));
}

// The returned element belongs to `document`, which must outlive it.
pugi::xml_node ParseXml(pugi::xml_document& document, std::string_view xml, std::string_view origin) {
  if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
    const auto line = 1 + std::ranges::count(xml.substr(0, result.offset), '\n');
    throw std::runtime_error(fmt::format("{}, line {}: {}", origin, line, result.description()));
  }
  return document.document_element();
}

void SetAttribute(pugi::xml_node element, const char* name, const char* value) {
  (element.attribute(name) ? element.attribute(name) : element.append_attribute(name)).set_value(value);
}

// Compares whole values: for "$label", the value "$label" is replaced but "Say $label" is left
// alone.
void FillInParameter(pugi::xml_node element, std::string_view reference, const std::string& value) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    if (attribute.value() == reference) attribute.set_value(value.c_str());
  }
  for (const pugi::xml_node child : element.children()) FillInParameter(child, reference, value);
}

// Turns the root of a piece into what the <Use> element asks for.
void ApplyUse(pugi::xml_node piece, pugi::xml_node use) {
  constexpr std::string_view kPrefix = "param.";
  // If the piece declares `param.label`, a `label` on the use sets that parameter. Otherwise it
  // sets the plain attribute `label` on the piece's root, replacing the one there.
  for (const pugi::xml_attribute given : use.attributes()) {
    const std::string name = given.name();
    const std::string parameter = std::string(kPrefix) + name;
    if (name != "piece")
      SetAttribute(piece, (piece.attribute(parameter.c_str()) ? parameter : name).c_str(), given.value());
  }
  for (pugi::xml_attribute next = piece.first_attribute(); next;) {
    // Steps on first, because a removed attribute can no longer lead to the next.
    const pugi::xml_attribute attribute = std::exchange(next, next.next_attribute());
    const std::string_view name = attribute.name();
    if (!name.starts_with(kPrefix)) continue;
    // The root's own attributes are covered too, so a later parameter may refer to an earlier one.
    FillInParameter(piece, fmt::format("${}", name.substr(kPrefix.size())), attribute.value());
    piece.remove_attribute(attribute);
  }
  // Added after the filling in, so this piece's parameters do not reach the children given by the
  // use.
  for (const pugi::xml_node child : use.children()) piece.append_copy(child);
}

}  // namespace

/// Builds one layout. Its components share a loader, which goes with the last of them.
class LayoutBuilder {
 public:
  explicit LayoutBuilder(std::string origin) : origin_(std::move(origin)) {}

  std::string ReadSource(std::string_view path) const {
    // "ui/menus/main" gives the bundle "ui" and the asset "menus/main". Without a slash the whole
    // path is the bundle and the asset is empty.
    const size_t slash = std::min(path.find('/'), path.size());
    const auto text = Loader().Load<TextAsset>(path.substr(0, slash), path.substr(std::min(slash + 1, path.size())));
    if (!text) throw std::runtime_error(fmt::format("{}: there is no layout \"{}\"", origin_, path));
    return text->bytes;
  }

  Node& Build(std::string_view xml, Node& parent) {
    pugi::xml_document document;
    const pugi::xml_node root = ParseXml(document, xml, origin_);
    // Created after parsing, so malformed XML leaves no node to clean up.
    Node& node = parent.CreateChild(root.attribute("name").value());
    try {
      Fill(node, root, 0);
      // Waits for the whole tree, since components look up their parts by name among the nodes
      // below them.
      node.WakeSubtree();
    } catch (const std::exception& error) {
      node.Destroy();
      // A message that already begins with the origin is passed on as it is, so the name does not
      // appear twice.
      if (std::string_view(error.what()).starts_with(origin_)) throw;
      throw std::runtime_error(fmt::format("{}: {}", origin_, error.what()));
    }
    return node;
  }

 private:
  static constexpr int kMaxDepth = 64;

  void Fill(Node& node, pugi::xml_node element, int depth) {
    const auto attributes = AttributesOf(element, node);
    // Both nested nodes and nested pieces add to the depth, so a piece that uses itself stops at
    // depth 65 instead of recursing without end.
    if (depth > kMaxDepth) attributes->Fail("nested too deeply; does a piece use itself?");
    const std::string_view tag = element.name();
    if (tag == "Use") {
      const std::string path = element.attribute("piece").value();
      pugi::xml_document document;
      const pugi::xml_node piece = ParseXml(document, ReadSource(path), path);
      ApplyUse(piece, element);
      // The piece fills the same node, so a use adds no level to the tree. Its attributes are
      // checked there, after merging.
      return Fill(node, piece, depth + 1);
    }

    // The name was used when the node was created. Looking it up here keeps `RejectUnread` from
    // refusing it.
    attributes->Find("name");
    Place(node, *attributes);
    if (tag != "Node") Add(node, tag, attributes);
    attributes->RejectUnread();
    for (const pugi::xml_node child : element.children()) {
      // A named child becomes a node of its own, while a nameless one is a component on this node.
      if (const pugi::xml_attribute name = child.attribute("name")) {
        Fill(node.CreateChild(name.value()), child, depth + 1);
      } else {
        Add(node, child.name(), AttributesOf(child, node));
        if (child.first_child()) attributes->Fail(fmt::format("<{}> has children, so it needs a name", child.name()));
      }
    }
  }

  static void Add(Node& node, std::string_view tag, const std::shared_ptr<Attributes>& attributes) {
    const auto& types = RunState<Registry>().types;
    const auto type = types.find(tag);
    if (type == types.end()) attributes->Fail(fmt::format("unknown component <{}>", tag));
    // `Configure` runs inside `Attach`, so `RejectUnread` must come after it. The enabled flag is
    // set before the component wakes.
    node.Attach(*type->second, attributes).SetEnabled(attributes->Get("enabled", true));
    attributes->RejectUnread();
  }

  std::shared_ptr<Attributes> AttributesOf(pugi::xml_node element, const Node& node) const {
    std::vector<Attributes::Entry> entries;
    for (const pugi::xml_attribute attribute : element.attributes())
      entries.push_back({attribute.name(), attribute.value()});
    // Shared because the component holds on to its attributes, from which clones are configured
    // later.
    return std::make_shared<Attributes>(fmt::format("{}, node \"{}\"", origin_, node.Name()), std::move(entries),
                                        loader_);
  }

  std::string origin_;
  std::shared_ptr<Loader> loader_ = std::make_shared<Loader>();
};

// Stores the address of `type`, which must outlive the registry. Registering a tag again replaces
// its class.
void detail::RegisterComponent(std::string tag, const std::type_info& info, const ComponentType& type) {
  RunState<Registry>().types[tag] = &type;
  RunState<Registry>().tags[info] = std::move(tag);
}

namespace Layouts {

Node& Load(std::string_view bundle, std::string_view asset, Node& parent) {
  const std::string path = fmt::format("{}/{}", bundle, asset);
  LayoutBuilder builder(path + ".xml");
  return builder.Build(builder.ReadSource(path), parent);
}

Node& Parse(std::string_view xml, std::string_view origin, Node& parent) {
  return LayoutBuilder(std::string(origin)).Build(xml, parent);
}

const std::string& TagOf(const std::type_info& info) {
  const auto& tags = RunState<Registry>().tags;
  const auto tag = tags.find(info);
  if (tag == tags.end()) throw std::logic_error(fmt::format("the component {} is not registered", info.name()));
  return tag->second;
}

}  // namespace Layouts
