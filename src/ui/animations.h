#pragma once

#include "engine/canvas/graphic.h"
#include "engine/tween/tween.h"

namespace Extensions {

/// Tweens red, green and blue, and leaves the alpha to whoever else drives it.
Tween DOColorRGB(Graphic& graphic, Color target, float duration);

}  // namespace Extensions

namespace Utility {

inline constexpr Color warningColor{243 / 255.f, 140 / 255.f, 99 / 255.f, 1};
inline constexpr Color hintColor{1, 190 / 255.f, 251 / 255.f, 1};
/// What a red flash turns a picture towards, whatever its own colour.
inline constexpr Color flashRed{232 / 255.f, 54 / 255.f, 60 / 255.f, 1};

/// Springs from the node's present scale to 1.
Sequence PopUpAnimation(Node& node);
/// Flashes until it is killed.
Sequence PlayWarningAnim(Graphic& graphic);
/// Flashes red until it is killed. The graphic needs a red-flash material of its own, which blends towards red where a
/// tint would multiply.
Sequence PlayRedFlash(Graphic& graphic);
/// Pulses until it is killed. The graphic needs a hint material of its own.
Sequence PlayHintAnim(Graphic& graphic);

}  // namespace Utility
