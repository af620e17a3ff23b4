/*
 * Looks shaders up by asset name, shares one object per asset, and compiles it when Compiled is
 * first called. The source is kept, so the program can be built again when device_ is no longer
 * set.
 */
#include "engine/graphics/shader.h"

#include <algorithm>
#include <map>

#include "engine/assets/bundles.h"
#include "engine/core/run_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/program.h"
#include "engine/io/files.h"

namespace {
/// Compiling is slow and shaders are few, so they stay for the whole run.
struct FoundShaders {
  std::map<std::string, std::shared_ptr<Shader>> byAsset;
};
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  std::string asset(name);
  std::replace(asset.begin(), asset.end(), '/', '_');
  std::shared_ptr<Shader>& shader = RunState<FoundShaders>().byAsset[asset];
  if (shader) return shader;
  // A miss leaves a null entry, so the next Find looks for the asset again.
  if (const auto path = Bundles::PathOf("shaders", asset, ".frag")) {
    shader = std::make_shared<Shader>(std::string(name), Files::Read(*path));
  }
  return shader;
}

Shader::Shader(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {}

Shader::~Shader() {
  if (device_) program_->Delete();
}

const Program& Shader::Compiled() const {
  if (!device_) {
    Device& device = Device::Get();
    program_ = std::make_unique<Program>(name_, source_);
    // Set last, so that the next call tries again if compiling throws.
    device_ = &device;
  }
  return *program_;
}
