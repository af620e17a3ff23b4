/*
 * Takes a component from binding its parts through `Awake` to running, which means awake, enabled
 * and on an active node. `RefreshRunning` turns changes of that state into `OnEnable` and
 * `OnDisable`.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/core/exceptions.h"
#include "engine/scene/part.h"
#include "engine/scene/scene.h"

detail::PartBinder::PartBinder(Component* owner) { owner->parts_.push_back(this); }

void detail::ThrowMissingPart(const Node& owner, std::string_view name) {
  throw std::runtime_error(fmt::format("{}: no part \"{}\" of the kind that the code needs", owner.Path(),
                                       name.empty() ? owner.Name() : name));
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RefreshRunning();
}

void Component::Wake() {
  if (awake_ || !IsAlive()) return;
  for (detail::PartBinder* part : parts_) part->Bind(*node_);
  // Set after binding, which may throw, and before `Awake`, so that a nested `Wake` returns at
  // once.
  awake_ = true;
  Awake();
  Scene::Enlist(*this);
  RefreshRunning();
}

void Component::RefreshRunning() {
  const bool running = awake_ && enabled_ && node_->IsActive();
  if (running == running_) return;
  // Stored before the callback, so a `SetEnabled` inside it compares with the new state.
  running_ = running;
  Exceptions::Guard([&] { running ? OnEnable() : OnDisable(); });
}
