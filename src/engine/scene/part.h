#pragma once

#include <string_view>
#include <type_traits>

#include "engine/scene/node.h"

namespace detail {
[[noreturn]] void ThrowMissingPart(const Node& owner, std::string_view name);
}

/// The `T` (a `Node` or a component) on the nearest node of that name at or below `owner`, or on `owner` itself when
/// the name is empty. Throws, naming the layout and the node, when there is none.
template <class T>
T& FindPart(Node& owner, std::string_view name = {}) {
  Node* node = name.empty() ? &owner : owner.Find(name);
  if constexpr (std::is_same_v<T, Node>) {
    if (node) return *node;
  } else if (T* component = node ? node->GetComponent<T>() : nullptr) {
    return *component;
  }
  detail::ThrowMissingPart(owner, name);
}

/// A member that is bound by `FindPart` just before its component wakes:
///
///     Part<Button> btnOk{this, "btnOk"};
///     Part<CanvasGroup> canvasGroup{this};
template <class T>
class Part final : public Handle<T>, detail::PartBinder {
 public:
  explicit Part(Component* owner, const char* name = "") : PartBinder(owner), name_(name) {}

 private:
  void Bind(Node& owner) override { static_cast<Handle<T>&>(*this) = &FindPart<T>(owner, name_); }

  const char* name_;
};

/// Clones the node of a component below `parent`, and returns the clone's component.
template <class T>
T& Instantiate(const T& original, Node& parent) {
  return FindPart<T>(original.GetNode().Clone(parent));
}
