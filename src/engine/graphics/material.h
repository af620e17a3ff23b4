#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

class Shader;
class Texture;

/// A shader with values for its named properties. A copy can be changed without touching the original.
class Material {
 public:
  /// Without a shader it draws as if there were no material.
  explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

  const std::shared_ptr<Shader>& GetShader() const { return shader_; }

  /// A property that was never set is 0, empty or null.
  float GetFloat(std::string_view name) const { return GetVector(name).x; }
  Vec4 GetVector(std::string_view name) const;
  std::span<const Vec4> GetVectorArray(std::string_view name) const;
  const Texture* GetTexture(std::string_view name) const;

  void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetVector(std::string_view name, Vec4 value) { SetVectorArray(name, {&value, 1}); }
  void SetColor(std::string_view name, Color value) { SetVector(name, value); }
  void SetVectorArray(std::string_view name, std::span<const Vec4> values);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, std::vector<Vec4>, std::less<>> numbers_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};
