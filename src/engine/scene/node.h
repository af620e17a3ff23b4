#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

/// Bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vec3, 4>;

/// A named rectangle in the scene's tree, which owns its children and its components. Later siblings are drawn on top.
///
/// The anchors are two points of the parent's rectangle, as fractions. The node's size is the distance between them
/// plus the size delta, and its pivot lies at the anchored position from the matching point between them.
class Node final : public Object {
 public:
  enum class Keep { World, Local };

  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down, for messages.
  std::string Path() const;

  // The tree

  /// Adds an active last child of 100 by 100 units, centred on this node.
  Node& CreateChild(std::string name);
  /// Copies this subtree as the last child of `parent`, with the same local placement.
  Node& Clone(Node& parent) const;
  /// Takes the subtree out of the tree and ends all that it owns. Its memory goes at the end of the frame.
  void Destroy();
  void DestroyChildren();

  Node* Parent() const { return parent_; }
  /// Makes this the parent's last child, keeping its place, scale and size in the world or its local values.
  void SetParent(Node& parent, Keep keep = Keep::World);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& Child(int index) const { return *children_.at(index); }
  /// A copy, so the tree may change while it is walked.
  std::vector<Node*> Children() const;
  /// The nearest node of that name, this one included; null when there is none.
  Node* Find(std::string_view name);
  /// Whether this is `ancestor` or lies below it.
  bool IsWithin(const Node& ancestor) const;

  int SiblingIndex() const;
  /// An index out of range means the nearer end.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  bool IsActiveSelf() const { return activeSelf_; }
  /// Whether this node and all its ancestors are active.
  bool IsActive() const { return active_; }
  void SetActive(bool active);

  // Components

  template <class T>
  T& AddComponent() {
    Component& component = Attach(detail::kComponentType<T>, nullptr);
    component.Wake();
    return static_cast<T&>(component);
  }
  /// The first component that is a `T`, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  /// Looks at this node, then at each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    T* own = GetComponent<T>();
    return own || !parent_ ? own : parent_->GetComponentInParent<T>();
  }
  /// Every `T` on this node and below it, in drawing order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectComponents(found, includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The rectangle

  Vec2 AnchorMin() const { return place_.anchorMin; }
  Vec2 AnchorMax() const { return place_.anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return place_.pivot; }
  /// Keeps the anchored position, so the rectangle moves.
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const { return place_.anchoredPosition; }
  void SetAnchoredPosition(Vec2 position);
  void SetAnchoredX(float x) { SetAnchoredPosition({x, place_.anchoredPosition.y}); }
  void SetAnchoredY(float y) { SetAnchoredPosition({place_.anchoredPosition.x, y}); }
  Vec2 SizeDelta() const { return place_.sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);
  Vec2 Size() const { return Resolved().size; }
  /// Whatever the anchors are.
  void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
  /// From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
  Vec2 OffsetMin() const { return place_.anchoredPosition - place_.sizeDelta * place_.pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + place_.sizeDelta; }
  void SetOffsets(Vec2 min, Vec2 max);
  /// Covers the parent exactly.
  void Stretch();
  /// In the node's own space, whose origin is the pivot.
  Rect LocalRect() const { return {-place_.pivot * Size(), Size()}; }

  // The transform

  /// The pivot's place in the parent's space.
  Vec3 LocalPosition() const { return {AnchorPoint() + place_.anchoredPosition, place_.z}; }
  void SetLocalPosition(Vec3 position);
  void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, place_.z)); }
  /// The pivot's place in the world.
  Vec3 Position() const { return LocalToWorld().origin; }
  void SetPosition(Vec3 position);
  void SetPosition(Vec2 position) { SetPosition(Vec3(position, Position().z)); }
  Vec3 LocalScale() const { return place_.scale; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
  /// Degrees anticlockwise, relative to the parent.
  float Rotation() const { return place_.rotation; }
  void SetRotation(float degrees);

  const Affine& LocalToWorld() const { return Resolved().toWorld; }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Point(local); }
  Vec3 TransformVector(Vec3 local) const { return LocalToWorld().Vector(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().Inverse().Point(world); }
  Vec3 InverseTransformVector(Vec3 world) const { return LocalToWorld().Inverse().Vector(world); }
  Corners WorldCorners() const;
  /// The smallest upright rectangle of the world that holds the corners.
  Rect WorldBounds() const;
  Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

 private:
  friend class LayoutBuilder;
  friend class Scene;

  struct Placement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};
    float z = 0;
    Vec3 scale{1};
    float rotation = 0;
  };
  struct Derived {
    Vec2 size;
    Affine toWorld;
  };

  explicit Node(std::string name);

  Component& Attach(const detail::ComponentType& type, std::shared_ptr<const Attributes> attributes);
  Node& CopyTo(Node& parent) const;
  void WakeSubtree();
  void RefreshActive();
  void NotifyDestroy();
  void MarkSubtreeDestroyed();
  std::unique_ptr<Node> Detach();
  void KeepInWorld(const Derived& before);

  template <class T>
  void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const auto& child : children_) child->CollectComponents(found, includeInactive);
  }

  template <class T>
  void Change(T& field, T value);
  void Invalidate();
  void Resolve() const;
  const Derived& Resolved() const {
    if (stale_) Resolve();
    return derived_;
  }
  Vec2 AnchorSpan() const;
  Vec2 AnchorPoint() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Placement place_;
  mutable Derived derived_;
  mutable bool stale_ = true;  // when a node is stale, so is everything below it
  bool activeSelf_ = true;
  bool active_ = true;
  bool dying_ = false;
};
