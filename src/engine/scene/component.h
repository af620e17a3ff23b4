#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

class Attributes;
class Component;
class DrawList;
struct DrawState;
class Node;

namespace detail {

/// How to make a component of one class, and which of the per-frame callbacks that class has.
struct ComponentType {
  std::unique_ptr<Component> (*make)();
  bool starts;
  bool updates;
  bool lateUpdates;
  bool laysOut;
};

class PartBinder {
 public:
  virtual void Bind(Node& owner) = 0;

 protected:
  explicit PartBinder(Component* owner);
  PartBinder(const PartBinder&) = delete;
  ~PartBinder() = default;
};

}  // namespace detail

/// A piece of behaviour or appearance on a node.
///
/// A component is default-constructed, configured from its layout element, bound to its parts, and woken. From then on
/// it gets the per-frame callbacks while it is enabled and its node is active.
class Component : public Object {
 public:
  Node& GetNode() const { return *node_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return running_; }

  /// Reads the layout element. A clone is configured from the same element. The node's children are not there yet.
  virtual void Configure(const Attributes&) {}
  /// Takes over what has changed since the layout from the original of a clone, which is of the same class.
  virtual void CopyState(const Component&) {}
  /// Once, active or not, when the whole new subtree stands in its place. Children wake before their parents.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first `Update`.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  /// Every frame after all late updates, for components that size or place nodes.
  virtual void UpdateLayout() {}
  virtual void OnDisable() {}
  /// While the rest of the subtree is still alive.
  virtual void OnDestroy() {}

  /// Changes how this node and everything below it is drawn.
  virtual void ModifyDrawState(DrawState&) const {}
  virtual void Draw(DrawList&, const DrawState&) {}

 private:
  friend class Node;
  friend class Scene;
  friend class detail::PartBinder;

  void Wake();
  void RefreshRunning();

  Node* node_ = nullptr;
  const detail::ComponentType* type_ = nullptr;
  std::shared_ptr<const Attributes> attributes_;
  std::vector<detail::PartBinder*> parts_;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool running_ = false;
};

namespace detail {

template <class Member>
concept Inherited = std::is_same_v<Member, void (Component::*)()>;

// Only the classes that override a callback are visited for it, which keeps a screen of images free.
template <class T>
inline constexpr ComponentType kComponentType{
    .make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
    .starts = !requires {requires Inherited<decltype(&T::Start)>;
}  // namespace detail
, .updates = !requires { requires Inherited<decltype(&T::Update)>; }, .lateUpdates = !requires {
  requires Inherited<decltype(&T::LateUpdate)>;
}, .laysOut = !requires { requires Inherited<decltype(&T::UpdateLayout)>; },
}
;

}  // namespace detail
