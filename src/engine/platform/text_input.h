#pragma once

#include <optional>

#include "engine/core/geometry.h"

/// Tells the window when a text field wants typing, which then arrives through the events of `Input`.
namespace TextInput {

/// `area` is the field in screen units: an input method shows its candidates beside it. Call again when it moves.
void Start(const Rect& area);
void Stop();
/// The area of the field that is being typed in, if any.
const std::optional<Rect>& Area();

}  // namespace TextInput
