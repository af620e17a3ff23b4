#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

/// A typeface of the bundle `fonts`, which measures characters and turns them into pixels.
class Font {
 public:
  struct Metrics {
    /// In ems.
    float advance = 0;
    bool hasInk = false;
  };

  struct Bitmap {
    Vec2Int size{0};
    /// From the pen, on the baseline, to the bottom left corner.
    Vec2Int offset{0};
    /// Row by row, from the bottom one up.
    std::vector<std::uint8_t> coverage;
  };

  /// The asset `main` or `bold`, opened on first use.
  static Font& Get(bool bold);

  /// Throws an error that names the file when it is missing or broken.
  explicit Font(std::string_view asset);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  Metrics Measure(char32_t character);
  /// The character at `emPixels`, grown on every side by `outlinePixels`.
  Bitmap Rasterize(char32_t character, float emPixels, float outlinePixels);

 private:
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::unordered_map<char32_t, Metrics> metrics_;
};
