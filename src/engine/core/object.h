#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>

using Action = std::function<void()>;

namespace detail {
enum class Stage : unsigned char { Alive, Destroyed, Freed };
[[noreturn]] void ThrowDeadHandle();
}  // namespace detail

/// Something that can own tasks, tweens and subscriptions, and that a `Handle` can watch.
///
/// Nodes and components are objects. A plain class that is a member of one becomes an object that ends with it by
/// passing `PartOf{whole}` to this base.
class Object {
 public:
  struct PartOf {
    const Object& whole;
  };

  Object() : stage_(std::make_shared<detail::Stage>(detail::Stage::Alive)) {}
  explicit Object(PartOf part) : stage_(part.whole.stage_) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *stage_ = detail::Stage::Freed; }

  bool IsAlive() const { return *stage_ == detail::Stage::Alive; }

 protected:
  void MarkDestroyed() { *stage_ = detail::Stage::Destroyed; }

 private:
  friend class Lifetime;
  std::shared_ptr<detail::Stage> stage_;
};

/// How long a task, tween or subscription may go on. Pass the owner (usually `this`) wherever one is asked for.
class Lifetime {
 public:
  /// For the subscriptions of services that last as long as the game runs.
  static Lifetime WholeRun() { return Lifetime(nullptr); }

  Lifetime(const Object* owner) : stage_(owner ? owner->stage_ : nullptr) {}
  Lifetime(const Object& owner) : stage_(owner.stage_) {}

  bool IsOver() const { return stage_ && *stage_ != detail::Stage::Alive; }
  bool IsFreed() const { return stage_ && *stage_ == detail::Stage::Freed; }

 private:
  std::shared_ptr<const detail::Stage> stage_;
};

/// A pointer that turns null when its target is destroyed.
///
/// `->` and `*` keep working until the target is freed at the end of that frame, so a handler can finish after closing
/// its own panel. After that, or when empty, they throw.
template <class T>
class Handle {
 public:
  Handle(T* target = nullptr) : target_(target), lifetime_(target) {}

  T* Get() const { return lifetime_.IsOver() ? nullptr : target_; }
  operator T*() const { return Get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!target_ || lifetime_.IsFreed()) detail::ThrowDeadHandle();
    return target_;
  }

 private:
  T* target_;
  Lifetime lifetime_;
};
