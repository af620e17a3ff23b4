#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

/// One pixel, with straight alpha.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Color32&) const = default;
};

/// A picture in main memory. Pixel (0, 0) is at its bottom left.
class Pixels {
 public:
  /// The longest side that a PNG may have.
  static constexpr int kMaxSide = 8192;

  Pixels() = default;
  explicit Pixels(Vec2Int size, Color32 fill = {});

  /// Throws an error that names `origin` when the bytes are not a sound PNG.
  static Pixels DecodePng(std::string_view bytes, std::string_view origin);
  /// Throws an error that names the file when it is missing or broken.
  static Pixels LoadPng(const std::filesystem::path& path);
  std::string EncodePng() const;
  /// Throws on failure, and then leaves an older file whole.
  void SavePng(const std::filesystem::path& path) const;

  Vec2Int Size() const { return size_; }
  bool IsEmpty() const { return bytes_.empty(); }
  Color32& At(Vec2Int pixel) { return Data()[IndexOf(pixel)]; }
  Color32 At(Vec2Int pixel) const { return Data()[IndexOf(pixel)]; }
  /// Row by row, from the bottom one up.
  std::span<Color32> Data() { return {reinterpret_cast<Color32*>(bytes_.data()), bytes_.size() / sizeof(Color32)}; }
  std::span<const Color32> Data() const {
    return {reinterpret_cast<const Color32*>(bytes_.data()), bytes_.size() / sizeof(Color32)};
  }

  bool operator==(const Pixels&) const = default;

 private:
  size_t IndexOf(Vec2Int pixel) const { return static_cast<size_t>(pixel.y) * size_.x + pixel.x; }

  Vec2Int size_{0};
  /// Bytes are cleared as one block. Under the sanitizers, clearing pixel by pixel takes longer than decoding a PNG.
  std::vector<std::uint8_t> bytes_;
};
