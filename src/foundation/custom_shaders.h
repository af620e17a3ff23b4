#pragma once

#include <memory>
#include <string>

class Shader;

/// The game's own shaders, by name.
namespace CustomShaders {

inline constexpr const char* MeanBlur5x = "Custom/MeanBlur5x";
inline constexpr const char* GaussianBlur = "Custom/GaussianBlur";
inline constexpr const char* AlphaBlendBlit = "Custom/AlphaBlendBlit";
inline constexpr const char* AlphaPow = "Custom/AlphaPow";
inline constexpr const char* GrayscaleToSelf = "Custom/GrayscaleToSelf";
inline constexpr const char* AddColor = "Custom/AddColor";
inline constexpr const char* BrushWithTexture = "Custom/BrushWithTexture";
inline constexpr const char* Recolor = "Custom/Recolor";

/// Null for an unknown name. Each name is looked up once in a run, so a failure is logged once.
std::shared_ptr<Shader> Get(const std::string& shaderName);

}  // namespace CustomShaders
