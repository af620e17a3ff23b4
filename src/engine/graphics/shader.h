#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"

class Program;

/// A fragment shader, compiled when it is first drawn with. docs/bundles.md says how to write one.
class Shader {
 public:
  /// "Custom/X" is the asset `Custom_X` of the bundle `shaders`. Null when there is none.
  static std::shared_ptr<Shader> Find(std::string_view name);

  Shader(std::string name, std::string source);
  ~Shader();

  const std::string& Name() const { return name_; }
  /// For the renderer. Throws an error that names the shader when it does not compile.
  const Program& Compiled() const;

 private:
  std::string name_;
  std::string source_;
  mutable std::unique_ptr<Program> program_;
  mutable Handle<Object> device_;
};
