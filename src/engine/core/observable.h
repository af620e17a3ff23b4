#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/event.h"

/// A value that tells its handlers when it changes. A type without `==` counts every assignment as a change.
template <class T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T value) : value_(std::move(value)) {}

  const T& Value() const { return value_; }

  void Set(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value == value_) return;
    }
    const T before = std::exchange(value_, value);
    changed_.Raise(before, value);
  }
  void SetWithoutNotify(T value) { value_ = std::move(value); }

  /// The handler takes the new value, or the old and the new. Registering does not call it.
  template <class Handler>
  Subscription Register(Lifetime owner, Handler handler) {
    return changed_.Register(std::move(owner), Adapt(std::move(handler)));
  }

  /// Registers, then calls the handler once with the present value.
  template <class Handler>
  Subscription RegisterWithInitValue(Lifetime owner, Handler handler) {
    const Subscription subscription = Register(std::move(owner), handler);
    const T present = value_;
    Adapt(std::move(handler))(present, present);
    return subscription;
  }

 private:
  template <class Handler>
  static auto Adapt(Handler handler) {
    if constexpr (std::invocable<Handler, const T&, const T&>) {
      return handler;
    } else {
      return [handler = std::move(handler)](const T&, const T& now) mutable { handler(now); };
    }
  }

  T value_{};
  Event<const T&, const T&> changed_;
};
