#pragma once

#include "engine/scene/component.h"

/// Marks the node that a room editor works on. It does nothing in the running game.
class CustomPasteEditorUtility : public Component {};
