#pragma once

#include <vector>

#include "engine/scene/node.h"

/// Sizes and places everything at and below the node now, for code that cannot wait for the frame's layout step.
void RebuildLayout(Node& node);

/// A component that sets sizes or places in every frame: all the widths first, since a text's height depends on its
/// width. An axis is 0 for x and 1 for y.
class AutoLayout : public Component {
 public:
  void UpdateLayout() override;
};

/// Places the active children of its node, apart from those with an `IgnoreLayout`.
///
/// Attributes: `padding` (left, bottom, right, top); `align`, where the children lie when there is room to spare, as
/// `top-left` (the default), `top`, `top-right`, `left`, `center`, `right`, `bottom-left`, `bottom` or `bottom-right`.
class LayoutGroup : public AutoLayout {
 public:
  struct Padding {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
  };

  /// The length that just holds the children and the padding.
  virtual float PreferredLength(int axis) const = 0;
  virtual void Arrange(int axis) = 0;

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;

  Padding padding;

 protected:
  std::vector<Node*> Items() const;
  float PaddingAlong(int axis) const;
  float InnerLength(int axis) const { return GetNode().Size()[axis] - PaddingAlong(axis); }
  /// Where something of that length starts when it is aligned, from the left or top edge.
  float AlignedStart(int axis, float length) const;
  static void Place(Node& item, int axis, float start, float length);

 private:
  Vec2 alignment_{0};  // fractions from the top left
};

/// Lines the children up. Each keeps its own size, unless it has a size fitter or the attributes say otherwise.
///
/// Attributes: those of `LayoutGroup`; `spacing`; `fitChildren`, which gives each child its preferred size;
/// `stretchChildren`, which makes each as broad as the line; `shareLength`, which divides the line's length evenly.
class LineLayoutGroup : public LayoutGroup {
 public:
  float PreferredLength(int axis) const override;
  void Arrange(int axis) override;
  void Configure(const Attributes& attributes) override;

  float spacing = 0;

 protected:
  explicit LineLayoutGroup(int axis) : axis_(axis) {}

 private:
  float LengthOf(const Node& item, int axis) const;

  int axis_;
  bool fitChildren_ = false;
  bool stretchChildren_ = false;
  bool shareLength_ = false;
};

/// From left to right.
class HorizontalLayoutGroup : public LineLayoutGroup {
 public:
  HorizontalLayoutGroup() : LineLayoutGroup(0) {}
};

/// From top to bottom.
class VerticalLayoutGroup : public LineLayoutGroup {
 public:
  VerticalLayoutGroup() : LineLayoutGroup(1) {}
};

/// Puts the children into cells of one size, row by row.
///
/// Attributes: those of `LayoutGroup`; `cell`; `spacing`; `columns` (0, the default, for as many as fit).
class GridLayoutGroup : public LayoutGroup {
 public:
  float PreferredLength(int axis) const override { return BlockLength(axis) + PaddingAlong(axis); }
  void Arrange(int axis) override;
  void Configure(const Attributes& attributes) override;

  Vec2 cellSize{100};
  Vec2 spacing{0};
  int columns = 0;

 private:
  int ColumnCount() const;
  float BlockLength(int axis) const;
};

/// Gives its node the size that the layout group on it prefers, or else its graphic. The node grows about its pivot.
///
/// Attributes: `fit`, as `width`, `height` (the default) or `both`; `min` and `max` sizes.
class ContentSizeFitter : public AutoLayout {
 public:
  bool Fits(int axis) const { return fit_ == Fit::Both || static_cast<int>(fit_) == axis; }
  float FittedLength(int axis) const;
  void Configure(const Attributes& attributes) override;

 private:
  enum class Fit { Width, Height, Both };

  Fit fit_ = Fit::Height;
  Vec2 min_{0};
  Vec2 max_{1e6f};
};

/// Keeps its node out of the layout group of its parent.
class IgnoreLayout : public Component {};
