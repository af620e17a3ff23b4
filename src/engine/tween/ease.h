#pragma once

#include <optional>
#include <string_view>

/// A curve from progress (0 to 1) to an eased value.
using Ease = float (*)(float);

namespace Easings {

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);

/// The curve that is called so above.
std::optional<Ease> FromName(std::string_view name);

}  // namespace Easings
