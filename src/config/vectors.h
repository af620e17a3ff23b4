#pragma once

#include "config/shared_records.h"
#include "engine/core/geometry.h"

/// The tables' vectors as the engine's.
namespace Extensions {

inline Vec2 ToEngineVector2(const cfg::Vector2& vector) { return {vector.X, vector.Y}; }
inline Vec3Int ToEngineVector3Int(const cfg::Vector3Int& vector) { return {vector.X, vector.Y, vector.Z}; }
inline Vec3Int ConfigVector3IntToEngineVector3Int(const cfg::Vector3Int& vector) { return ToEngineVector3Int(vector); }

/// For a vector that ought to be there: an absent one is logged, and gives zero.
Vec2 ToEngineVector2(const std::optional<cfg::Vector2>& vector);
Vec3Int ToEngineVector3Int(const std::optional<cfg::Vector3Int>& vector);
Vec2 ConfigVector2ToEngineVector2(const std::optional<cfg::Vector2>& vector);

}  // namespace Extensions

/// For a vector whose absence means zero.
inline Vec2 VectorOrZero(const std::optional<cfg::Vector2>& vector) {
  return vector ? Extensions::ToEngineVector2(*vector) : Vec2(0);
}
