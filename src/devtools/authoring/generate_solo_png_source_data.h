#pragma once

#include <string>

#include "engine/graphics/texture.h"

/// One job of making a tray picture from a source picture.
struct GenerateSoloPngSourceData {
  bool IsValid() const { return sourceTex && !outputPath.empty(); }

  Sprite sourceTex;
  std::string outputPath;
  Color InnerColor = kClear;
  Color OuterColor = kClear;
  bool outLineOnly = false;
  bool need2Output = true;
  /// The result.
  Sprite outPutTexture;
};
