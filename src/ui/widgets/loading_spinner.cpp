/*
 * Advances the node's rotation in each update by unscaled time.
 */
#include "ui/widgets/loading_spinner.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/attributes.h"
#include "engine/scene/node.h"

void LoadingSpinner::Configure(const Attributes& attributes) { attributes.Read("speed", speed); }

void LoadingSpinner::Update() {
  // The remainder keeps the angle within one turn, however long it spins.
  GetNode().SetRotation(static_cast<float>(std::fmod(GetNode().Rotation() + speed * Time::UnscaledDelta(), 360)));
}
