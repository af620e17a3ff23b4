#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/geometry.h"

class Shader;
class Texture;

/// A shader with values for its named properties. A copy can be changed without touching the original.
class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);

  /// A property that was never set is 0.
  float GetFloat(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetVector(std::string_view name, Vec4 value);
  void SetColor(std::string_view name, Color value) { SetVector(name, value); }
  void SetVectorArray(std::string_view name, std::span<const Vec4> values);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
};
