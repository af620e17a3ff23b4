/*
 * Finds shaders by name and remembers each answer for the run.
 */
#include "foundation/custom_shaders.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/graphics/shader.h"

namespace {
struct ShaderCache : std::unordered_map<std::string, std::shared_ptr<Shader>> {};
}  // namespace

std::shared_ptr<Shader> CustomShaders::Get(const std::string& shaderName) {
  // Returns before the cache is reached, so an empty name logs its error on each call.
  if (shaderName.empty()) {
    Log::Error("Shader 名不能为空");
    return nullptr;
  }
  ShaderCache& cache = RunState<ShaderCache>();
  if (const auto cached = cache.find(shaderName); cached != cache.end()) return cached->second;
  const std::shared_ptr<Shader> shader = Shader::Find(shaderName);
  if (!shader) Log::Error("Shader.Find 失败：{}", shaderName);
  // A null result is stored as well, which keeps a failed name from being searched again.
  return cache[shaderName] = shader;
}
