/*
 * Unwraps optional table vectors, then hands the plain value to the header's overloads, so the
 * calls do not recurse.
 */
#include "config/vectors.h"

#include "engine/core/log.h"

namespace Extensions {
namespace {

// `function` is the caller's `__func__`, so the log names the converter and not this helper.
template <class Vector>
Vector Expect(const std::optional<Vector>& vector, const char* function) {
  if (!vector) Log::Error("{} Is Null", function);
  return vector.value_or(Vector());
}

}  // namespace

Vec2 ToEngineVector2(const std::optional<cfg::Vector2>& vector) { return ToEngineVector2(Expect(vector, __func__)); }
Vec3Int ToEngineVector3Int(const std::optional<cfg::Vector3Int>& vector) {
  return ToEngineVector3Int(Expect(vector, __func__));
}
Vec2 ConfigVector2ToEngineVector2(const std::optional<cfg::Vector2>& vector) {
  return ToEngineVector2(Expect(vector, __func__));
}

}  // namespace Extensions
