/*
 * Holds the easing curves and finds them by name. Only the In curves and Linear have formulas;
 * each Out and InOut curve is derived from its In curve by mirroring, so a change to an In curve
 * changes all three. The curves are plain functions without state, meant for t from 0 to 1.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Easings {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The In curve turned half round: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
float Out(Ease in, float t) { return 1 - in(1 - t); }
float InOut(Ease in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give about 0.001 at 0, so the start is pinned; OutExpo thereby ends at
// exactly 1.
float InExpo(float t) { return t == 0 ? 0 : std::exp2(10 * t - 10); }
// Past 1 the root is of a negative number and gives NaN.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }

float OutQuad(float t) { return Out(InQuad, t); }
float OutCubic(float t) { return Out(InCubic, t); }
float OutQuart(float t) { return Out(InQuart, t); }
float OutQuint(float t) { return Out(InQuint, t); }
float OutSine(float t) { return Out(InSine, t); }
float OutExpo(float t) { return Out(InExpo, t); }
float OutCirc(float t) { return Out(InCirc, t); }

float InOutQuad(float t) { return InOut(InQuad, t); }
float InOutCubic(float t) { return InOut(InCubic, t); }
float InOutQuart(float t) { return InOut(InQuart, t); }
float InOutQuint(float t) { return InOut(InQuint, t); }
float InOutSine(float t) { return InOut(InSine, t); }
float InOutExpo(float t) { return InOut(InExpo, t); }
float InOutCirc(float t) { return InOut(InCirc, t); }

std::optional<Ease> FromName(std::string_view name) {
  constexpr std::pair<std::string_view, Ease> kCurves[] = {
      {"Linear", Linear},         {"InQuad", InQuad},         {"OutQuad", OutQuad},       {"InOutQuad", InOutQuad},
      {"InCubic", InCubic},       {"OutCubic", OutCubic},     {"InOutCubic", InOutCubic}, {"InQuart", InQuart},
      {"OutQuart", OutQuart},     {"InOutQuart", InOutQuart}, {"InQuint", InQuint},       {"OutQuint", OutQuint},
      {"InOutQuint", InOutQuint}, {"InSine", InSine},         {"OutSine", OutSine},       {"InOutSine", InOutSine},
      {"InExpo", InExpo},         {"OutExpo", OutExpo},       {"InOutExpo", InOutExpo},   {"InCirc", InCirc},
      {"OutCirc", OutCirc},       {"InOutCirc", InOutCirc},
  };
  for (const auto& [curveName, curve] : kCurves) {
    if (curveName == name) return curve;
  }
  return std::nullopt;
}

}  // namespace Easings
