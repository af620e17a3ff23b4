/*
 * Keeps the tree of nodes, their life from creation to burial, and their rectangles and
 * transforms. Each node owns its children and components through `unique_ptr`, while `parent_` is
 * a plain pointer back. Setters change the placement and mark the subtree stale, and size and
 * world transform are worked out when next asked for. Activity is pushed down the tree at once,
 * which starts and stops components. A destroyed node is handed to `Scene`, which frees it later,
 * so pointers held by a running callback stay valid meanwhile.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <stdexcept>

#include "engine/core/exceptions.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"

// Counted until the memory is freed, so destroyed nodes that wait for burial are still included.
Node::Node(std::string name) : name_(std::move(name)) { Scene::CountNodes(+1); }
Node::~Node() { Scene::CountNodes(-1); }

// The topmost node is left out when there is anything below it: its grandchild gives
// "Canvas/Menu", not "/Canvas/Menu".
std::string Node::Path() const { return parent_ && parent_->parent_ ? parent_->Path() + "/" + name_ : name_; }

Node& Node::CreateChild(std::string name) {
  if (!IsAlive()) throw std::logic_error(Path() + " is destroyed and can take no child");
  Node& child = *children_.emplace_back(new Node(std::move(name)));
  child.parent_ = this;
  // Set directly, since a new node has no components to notify.
  child.active_ = active_;
  return child;
}

Node& Node::Clone(Node& parent) const {
  // `CopyTo` walks `children_` while it adds to the parent, so a copy into its own subtree would
  // keep meeting itself.
  if (parent.IsWithin(*this)) throw std::logic_error(Path() + " cannot be cloned into itself");
  Node& clone = CopyTo(parent);
  clone.WakeSubtree();
  return clone;
}

// Nothing wakes here; `Clone` does that when the whole copy stands.
Node& Node::CopyTo(Node& parent) const {
  Node& copy = parent.CreateChild(name_);
  copy.SetActive(activeSelf_);
  // Written without `Invalidate`, because a new node is still stale. It precedes the components so
  // that `Configure` sees the right placement.
  copy.place_ = place_;
  for (const auto& original : components_) {
    Component& component = copy.Attach(*original->type_, original->attributes_);
    component.enabled_ = original->enabled_;
    component.CopyState(*original);
  }
  for (const auto& child : children_) child->CopyTo(copy);
  return copy;
}

// Leaves waking to the caller. The node, type and attributes are set before `Configure`, which may
// use them.
Component& Node::Attach(const detail::ComponentType& type, std::shared_ptr<const Attributes> attributes) {
  if (!IsAlive()) throw std::logic_error(Path() + " is destroyed and can take no component");
  Component& component = *components_.emplace_back(type.make());
  component.node_ = this;
  component.type_ = &type;
  component.attributes_ = std::move(attributes);
  if (component.attributes_) component.Configure(*component.attributes_);
  return component;
}

// Callbacks may add components and children, so the walks below go by index or over a copy.
void Node::WakeSubtree() {
  for (Node* child : Children()) child->WakeSubtree();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Wake();
}

// The steps run in a fixed order: components stop, then hear `OnDestroy` while the subtree is
// still alive and attached, then everything is marked destroyed and taken out. A node without a
// parent is not buried here; its owner must do that.
void Node::Destroy() {
  if (dying_) return;
  dying_ = true;
  RefreshActive();
  NotifyDestroy();
  MarkSubtreeDestroyed();
  if (parent_) Scene::Bury(Detach());
}

void Node::DestroyChildren() {
  for (Node* child : Children()) child->Destroy();
}

void Node::NotifyDestroy() {
  // Set before the callbacks, so a callback that destroys this node again has no effect.
  dying_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    // Components that never woke, as in a layout that failed halfway, are not told.
    if (components_[i]->awake_) Exceptions::Guard([&] { components_[i]->OnDestroy(); });
  }
  for (Node* child : Children()) {
    // A callback may already have destroyed this child, which has then had its own notifications.
    if (!child->dying_) child->NotifyDestroy();
  }
}

void Node::MarkSubtreeDestroyed() {
  dying_ = true;
  MarkDestroyed();
  for (const auto& component : components_) component->MarkDestroyed();
  for (const auto& child : children_) child->MarkSubtreeDestroyed();
}

// Needs a parent. The pointer is moved out before the slot is erased, or erasing would delete the
// node.
std::unique_ptr<Node> Node::Detach() {
  const auto slot = parent_->children_.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*slot);
  parent_->children_.erase(slot);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node& parent, Keep keep) {
  if (dying_) return;
  if (!parent_ || !parent.IsAlive() || parent.IsWithin(*this)) {
    throw std::logic_error(Path() + " cannot move below " + parent.Path());
  }
  // A copy, taken while the old parent still applies, because `Invalidate` and `Resolve` replace
  // the cached values.
  const Derived before = Resolved();
  parent.children_.push_back(Detach());
  parent_ = &parent;
  Invalidate();
  if (keep == Keep::World) KeepInWorld(before);
  // Comes last, so callbacks see the node in its final place.
  RefreshActive();
}

// Expresses the old world transform in the new parent's space and splits it into rotation, scale
// and position.
void Node::KeepInWorld(const Derived& before) {
  const Affine local = parent_->LocalToWorld().Inverse() * before.toWorld;
  // A mirrored transform can be read as either axis flipped. Keeping the sign of x keeps an upright node upright.
  const float xSign = std::copysign(1.f, local.xAxis.y == 0 ? local.xAxis.x : place_.scale.x);
  // An x axis of (-2, 0) has the sign -1, which gives angle 0 and x scale -2 rather than a half
  // turn with scale 2.
  const float angle = std::atan2(local.xAxis.y * xSign, local.xAxis.x * xSign);
  SetRotation(glm::degrees(angle));
  SetLocalScale(
      {glm::length(local.xAxis) * xSign, glm::dot(local.yAxis, {-std::sin(angle), std::cos(angle)}), local.zScale});
  // Size delta and position count from the new parent's anchors, so both are worked out afresh.
  // For a width of 150 in a parent 200 wide with anchors 0 and 1, the delta is -50.
  SetSize(before.size);
  SetLocalPosition(local.origin);
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

// Breadth first: the queue grows while it is read, so a shallower match is found before a deeper
// one.
Node* Node::Find(std::string_view name) {
  std::vector<Node*> queue{this};
  for (size_t i = 0; i < queue.size(); ++i) {
    if (queue[i]->name_ == name) return queue[i];
    for (const auto& child : queue[i]->children_) queue.push_back(child.get());
  }
  return nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  const auto from = parent_->children_.begin() + SiblingIndex();
  const auto to = parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount() - 1);
  // Rotating shifts the siblings in between and keeps their order. In A B C D, moving A to 2 gives
  // B C A D, and moving D to 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Node::SetActive(bool active) {
  activeSelf_ = active;
  RefreshActive();
}

void Node::RefreshActive() {
  const bool active = activeSelf_ && !dying_ && (!parent_ || parent_->active_);
  // The state below depends on this node's, so an unchanged result needs no further walk.
  if (active == active_) return;
  active_ = active;
  for (Node* child : Children()) child->RefreshActive();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshRunning();
}

template <class T>
void Node::Change(T& field, T value) {
  // Setting the same value again leaves the cached results of the whole subtree intact.
  if (field == value) return;
  field = value;
  Invalidate();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  Change(place_.anchorMin, min);
  Change(place_.anchorMax, max);
}

void Node::SetPivot(Vec2 pivot) { Change(place_.pivot, pivot); }
void Node::SetAnchoredPosition(Vec2 position) { Change(place_.anchoredPosition, position); }
void Node::SetSizeDelta(Vec2 sizeDelta) { Change(place_.sizeDelta, sizeDelta); }
void Node::SetLocalScale(Vec3 scale) { Change(place_.scale, scale); }
void Node::SetRotation(float degrees) { Change(place_.rotation, degrees); }

// The inverse of `OffsetMin` and `OffsetMax`. With offsets (10, 20) and (-30, -40) and a central
// pivot, the size delta is (-40, -60) and the position (-10, -10).
void Node::SetOffsets(Vec2 min, Vec2 max) {
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + (max - min) * place_.pivot);
}

void Node::Stretch() {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsets(Vec2(0), Vec2(0));
}

void Node::SetLocalPosition(Vec3 position) {
  SetAnchoredPosition(Vec2(position) - AnchorPoint());
  Change(place_.z, position.z);
}

void Node::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Corners Node::WorldCorners() const {
  const Vec2 min = LocalRect().min;
  const Vec2 max = LocalRect().Max();
  return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
          TransformPoint({max.x, min.y, 0})};
}

Rect Node::WorldBounds() const {
  const auto [a, b, c, d] = WorldCorners();
  return Rect::FromCorners(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
}

Vec2 Node::ScreenToLocalPoint(Vec2 screenPoint) const { return InverseTransformPoint(Screen::ToWorld(screenPoint)); }

bool Node::ContainsScreenPoint(Vec2 screenPoint) const {
  const Affine& toWorld = LocalToWorld();
  // The cross product of the axes is zero when a scale of 0 flattens the node. Such a transform
  // has no inverse, so the test must come first.
  const bool hasArea = toWorld.xAxis.x * toWorld.yAxis.y != toWorld.xAxis.y * toWorld.yAxis.x;
  return hasArea && LocalRect().Contains(ScreenToLocalPoint(screenPoint));
}

void Node::Invalidate() {
  // Everything below a stale node is stale already, so the walk can stop here.
  if (stale_) return;
  stale_ = true;
  for (const auto& child : children_) child->Invalidate();
}

// Asking for the parent's size and transform resolves it first, so a fresh node never has a stale
// ancestor.
void Node::Resolve() const {
  derived_.size = AnchorSpan() + place_.sizeDelta;
  const Affine local = Affine::From(LocalPosition(), place_.rotation, place_.scale);
  derived_.toWorld = parent_ ? parent_->LocalToWorld() * local : local;
  stale_ = false;
}

Vec2 Node::AnchorSpan() const { return parent_ ? parent_->Size() * (place_.anchorMax - place_.anchorMin) : Vec2(0); }

// Measured from the parent's pivot, the origin of its space. In a parent of 800 by 600 with a
// central pivot, anchors at (1, 1) give (400, 300).
Vec2 Node::AnchorPoint() const {
  if (!parent_) return Vec2(0);
  return (glm::mix(place_.anchorMin, place_.anchorMax, place_.pivot) - parent_->place_.pivot) * parent_->Size();
}
