#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

class Material;

/// A fragment shader linked with the engine's vertex shader, on the open device.
class Program {
 public:
  /// Throws an error that names the shader when it does not compile.
  Program(std::string_view name, std::string_view fragmentSource);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Makes it current, for a picture of `view`. The caller then binds `_MainTex` to the active texture unit.
  void Use(const Rect& view, const Material* material) const;
  /// Frees it on the device, which must still be open.
  void Delete() const;

 private:
  struct Property {
    std::string name;
    int location;
    unsigned type;
    int length;
  };

  void FindProperties();

  unsigned name_ = 0;
  int viewLocation_ = -1;
  std::vector<Property> properties_;
};
