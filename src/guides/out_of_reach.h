#pragma once

#include "engine/scene/node.h"

/// Whether a tutorial's target can no longer be touched: it is gone, it was never set, or its middle lies off the
/// screen (as after a resize). Nothing can be panned under a tutorial's overlay, so a tap then ends the tutorial
/// rather than shutting the player in.
bool IsOutOfReach(const Node* target, const Node& screen);
