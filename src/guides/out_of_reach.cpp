/*
 * Judges a target's reach by the centre of its world bounds.
 */
#include "guides/out_of_reach.h"

bool IsOutOfReach(const Node* target, const Node& screen) {
  return !target || !screen.WorldBounds().Contains(target->WorldBounds().Center());
}
