#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/object.h"

namespace detail {
struct Listener {
  Lifetime owner;
  bool removed = false;
  bool IsGone() const { return removed || owner.IsOver(); }
};
}  // namespace detail

/// Ends one registration before its owner does. Dropping it ends nothing.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::Listener> listener) : listener_(std::move(listener)) {}

  void Unregister() {
    if (const auto listener = std::exchange(listener_, {}).lock()) listener->removed = true;
  }

 private:
  std::weak_ptr<detail::Listener> listener_;
};

/// A list of handlers, called in the order of their registration.
///
/// A handler may register and unregister others, or destroy the event. Those added meanwhile hear the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;

  Subscription Register(Lifetime owner, Handler handler) {
    std::erase_if(listeners_, [](const auto& listener) { return listener->IsGone(); });
    listeners_.push_back(std::make_shared<Listener>(Listener{{std::move(owner)}, std::move(handler)}));
    return Subscription(listeners_.back());
  }

  void Clear() {
    for (const auto& listener : std::exchange(listeners_, {})) listener->removed = true;
  }

  /// An exception from a handler reaches the caller.
  void Raise(Args... args) const {
    for (const auto& listener : std::vector(listeners_)) {
      if (!listener->IsGone()) listener->handler(args...);
    }
  }

  /// An exception from a handler is reported, and the others still run.
  void RaiseGuarded(Args... args) const {
    for (const auto& listener : std::vector(listeners_)) {
      if (!listener->IsGone()) Exceptions::Guard([&] { listener->handler(args...); });
    }
  }

 private:
  struct Listener : detail::Listener {
    Handler handler;
  };
  std::vector<std::shared_ptr<Listener>> listeners_;
};
