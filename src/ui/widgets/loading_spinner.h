#pragma once

#include "engine/scene/component.h"

/// Turns its node, once a second clockwise unless the attribute `speed` gives other degrees per second.
class LoadingSpinner : public Component {
 public:
  void Configure(const Attributes& attributes) override;
  void Update() override;

 private:
  float speed = -360;
};
