/*
 * Sizes and places a tree of nodes, one axis at a time. `LayOut` goes from parent to child: a
 * fitter sets the node's length, its group places the children, and then each active child gets
 * the same. Wanted lengths are found the other way, by recursion through `PreferredLength`,
 * `LengthOf` and `FittedLength`. They are computed anew at each call, so a change below a node
 * counts in the next pass.
 */
#include "engine/widgets/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphic.h"
#include "engine/scene/attributes.h"

namespace {

template <class T>
T* Enabled(const Node& node) {
  T* component = node.GetComponent<T>();
  return component && component->IsEnabled() ? component : nullptr;
}

const ContentSizeFitter* FitterOf(const Node& node, int axis) {
  const auto* fitter = Enabled<ContentSizeFitter>(node);
  return fitter && fitter->Fits(axis) ? fitter : nullptr;
}

// A group counts before a graphic, and a node with neither keeps its present size. The node's own
// fitter is left out on purpose: `FittedLength` calls this for its own node and would never end.
float PreferredLengthOf(const Node& node, int axis) {
  if (const auto* group = Enabled<LayoutGroup>(node)) return group->PreferredLength(axis);
  if (const auto* graphic = Enabled<Graphic>(node))
    return axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight();
  return node.Size()[axis];
}

void SetLength(Node& node, int axis, float length) {
  Vec2 size = node.Size();
  if (size[axis] == length) return;
  size[axis] = length;
  node.SetSize(size);
}

void LayOut(Node& node, int axis) {
  // The fitter has to come before `Arrange`, which aligns and divides by the node's own length.
  // The children follow last, since their groups need the lengths given here.
  if (const auto* fitter = FitterOf(node, axis)) SetLength(node, axis, fitter->FittedLength(axis));
  if (auto* group = Enabled<LayoutGroup>(node)) group->Arrange(axis);
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i).IsActiveSelf()) LayOut(node.Child(i), axis);
  }
}

// Three items with a spacing of 10 have gaps of 20. The test also keeps `count - 1` from wrapping
// around at 0.
float Gaps(size_t count, float spacing) { return count > 1 ? static_cast<float>(count - 1) * spacing : 0; }

}  // namespace

void RebuildLayout(Node& node) {
  LayOut(node, 0);
  LayOut(node, 1);
}

void AutoLayout::UpdateLayout() {
  // The outermost one lays out all that are below it.
  for (const Node* node = &GetNode(); node; node = node->Parent()) {
    // The walk starts at this node and goes up to the root, past nodes without a layout. When a
    // node has both a group and a fitter enabled, just the first found does the work, which covers
    // both.
    const auto* first = Enabled<AutoLayout>(*node);
    if (first && first != this) return;
  }
  RebuildLayout(GetNode());
}

void LayoutGroup::Configure(const Attributes& attributes) {
  const Vec4 edges = attributes.Get("padding", Vec4(0));
  padding = {edges.x, edges.y, edges.z, edges.w};
  int place = 0;
  attributes.Read("align", place,
                  {"top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"});
  // The names form rows of three, so the whole-number division gives the row: "right" is 5, column
  // 2 and row 1, which makes (1, 0.5).
  alignment_ = Vec2(place % 3, place / 3) / 2.0f;
}

void LayoutGroup::CopyState(const Component& original) { padding = static_cast<const LayoutGroup&>(original).padding; }

std::vector<Node*> LayoutGroup::Items() const {
  std::vector<Node*> items = GetNode().Children();
  // A disabled `IgnoreLayout` has no effect, so its node is placed like the others.
  std::erase_if(items, [](const Node* item) { return !item->IsActiveSelf() || Enabled<IgnoreLayout>(*item); });
  return items;
}

float LayoutGroup::PaddingAlong(int axis) const {
  return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::AlignedStart(int axis, float length) const {
  // With a left padding of 10, an inner width of 300 and a length of 100, centred children start
  // at 110. Children that are too long make the spare room negative, and centred ones then stick
  // out evenly at both ends.
  return (axis == 0 ? padding.left : padding.top) + (InnerLength(axis) - length) * alignment_[axis];
}

void LayoutGroup::Place(Node& item, int axis, float start, float length) {
  constexpr Vec2 kTopLeft{0, 1};
  // Read before the anchors move, as that can change the size. With both anchors at one point the
  // size delta is the size itself, whatever the parent's size.
  Vec2 size = item.Size();
  size[axis] = length;
  item.SetAnchors(kTopLeft, kTopLeft);
  item.SetSizeDelta(size);
  if (axis == 0) {
    item.SetAnchoredX(start + length * item.Pivot().x);
  } else {
    // `start` counts downwards from the top but y grows upwards. A start of 10, a length of 100
    // and a pivot at 0.5 give -60.
    item.SetAnchoredY(-start - length * (1 - item.Pivot().y));
  }
}

// Along the line the lengths add up, and across it the greatest counts. Children of 50 and 70 with
// a spacing of 10 need 130 along, or 70 across, plus padding.
float LineLayoutGroup::PreferredLength(int axis) const {
  const std::vector<Node*> items = Items();
  float length = axis == axis_ ? Gaps(items.size(), spacing) : 0;
  for (const Node* item : items) {
    length = axis == axis_ ? length + LengthOf(*item, axis) : std::max(length, LengthOf(*item, axis));
  }
  return length + PaddingAlong(axis);
}

void LineLayoutGroup::Arrange(int axis) {
  const std::vector<Node*> items = Items();
  if (axis != axis_) {
    for (Node* item : items) {
      // A child's own fitter wins over stretching, since `LayOut` applies it to the child right
      // afterwards and would undo the breadth given here.
      const float breadth = stretchChildren_ && !FitterOf(*item, axis) ? InnerLength(axis) : LengthOf(*item, axis);
      Place(*item, axis, AlignedStart(axis, breadth), breadth);
    }
    return;
  }

  // A shared line fills the inner length, so alignment has nothing left to shift: 320 for three
  // items with a spacing of 10 gives 100 each. Without items the loop, and its division, never
  // runs.
  const float total = shareLength_ ? InnerLength(axis) : PreferredLength(axis) - PaddingAlong(axis);
  float start = AlignedStart(axis, total);
  for (Node* item : items) {
    const float length =
        shareLength_ ? (total - Gaps(items.size(), spacing)) / static_cast<float>(items.size()) : LengthOf(*item, axis);
    Place(*item, axis, start, length);
    start += length + spacing;
  }
}

void LineLayoutGroup::Configure(const Attributes& attributes) {
  LayoutGroup::Configure(attributes);
  attributes.Read("spacing", spacing);
  attributes.Read("fitChildren", fitChildren_);
  attributes.Read("stretchChildren", stretchChildren_);
  attributes.Read("shareLength", shareLength_);
}

float LineLayoutGroup::LengthOf(const Node& item, int axis) const {
  if (const auto* fitter = FitterOf(item, axis)) return fitter->FittedLength(axis);
  return fitChildren_ ? PreferredLengthOf(item, axis) : item.Size()[axis];
}

void GridLayoutGroup::Arrange(int axis) {
  const int columnCount = ColumnCount();
  const float start = AlignedStart(axis, BlockLength(axis));
  int index = 0;
  for (Node* item : Items()) {
    // With three columns, item 5 goes to column 2 and row 1, counted from 0.
    const int cell = axis == 0 ? index % columnCount : index / columnCount;
    Place(*item, axis, start + static_cast<float>(cell) * (cellSize + spacing)[axis], cellSize[axis]);
    ++index;
  }
}

void GridLayoutGroup::Configure(const Attributes& attributes) {
  LayoutGroup::Configure(attributes);
  attributes.Read("cell", cellSize);
  attributes.Read("spacing", spacing);
  attributes.Read("columns", columns);
}

int GridLayoutGroup::ColumnCount() const {
  constexpr float kRounding = 0.001f;
  if (columns > 0) return columns;
  // The last column needs no spacing behind it, so one is added to the width: 320 with cells of
  // 100 and a spacing of 10 gives 330 / 110 = 3. The small extra keeps a rounding error from
  // losing a column. Rows depend on this too, so the width must be settled before the height.
  return std::max(static_cast<int>((InnerLength(0) + spacing.x + kRounding) / std::max(cellSize.x + spacing.x, 1.0f)),
                  1);
}

float GridLayoutGroup::BlockLength(int axis) const {
  const size_t count = Items().size(), columnCount = ColumnCount();
  // Seven items in three columns take 3 cells across and, rounded up, 3 down. Two items take only
  // 2 across.
  const size_t cells = axis == 0 ? std::min(count, columnCount) : (count + columnCount - 1) / columnCount;
  return static_cast<float>(cells) * cellSize[axis] + Gaps(cells, spacing[axis]);
}

float ContentSizeFitter::FittedLength(int axis) const {
  // The minimum is applied last and so wins over a smaller maximum.
  return std::max(std::min(PreferredLengthOf(GetNode(), axis), max_[axis]), min_[axis]);
}

void ContentSizeFitter::Configure(const Attributes& attributes) {
  // The order must match `Fit`, whose first two values `Fits` compares with the axis numbers 0 and
  // 1.
  attributes.Read("fit", fit_, {"width", "height", "both"});
  attributes.Read("min", min_);
  attributes.Read("max", max_);
}
