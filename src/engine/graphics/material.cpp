/*
 * Stores shader properties by name, with numbers of every kind held as arrays of Vec4. A single
 * value is the first element of its array.
 */
#include "engine/graphics/material.h"

Vec4 Material::GetVector(std::string_view name) const {
  const auto values = GetVectorArray(name);
  return values.empty() ? Vec4(0) : values.front();
}

// The span points into the stored values, so setting the same property again can invalidate it.
std::span<const Vec4> Material::GetVectorArray(std::string_view name) const {
  const auto entry = numbers_.find(name);
  return entry == numbers_.end() ? std::span<const Vec4>() : entry->second;
}

const Texture* Material::GetTexture(std::string_view name) const {
  const auto entry = textures_.find(name);
  return entry == textures_.end() ? nullptr : entry->second.get();
}

void Material::SetVectorArray(std::string_view name, std::span<const Vec4> values) {
  numbers_[std::string(name)].assign(values.begin(), values.end());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  textures_[std::string(name)] = std::move(texture);
}
