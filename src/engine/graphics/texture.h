#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"

class Pixels;

/// A picture that can be drawn. Pixel (0, 0) and texture coordinate (0, 0) are at its bottom left.
///
/// It goes to the graphics device when it is first drawn. From then on only its alpha stays in main memory.
class Texture {
 public:
  explicit Texture(Pixels pixels, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture();

  /// The textures of this run that have not been freed, of every kind.
  static int LiveCount();

  /// The asset's name, for messages.
  const std::string& Name() const { return name_; }
  Vec2Int Size() const { return size_; }
  /// Whether `AlphaAt` can answer: true for all but render textures.
  bool IsReadable() const { return readable_; }
  /// From 0 to 1. The pixel is clamped to the picture.
  float AlphaAt(Vec2Int pixel) const;
  bool IsOpaque() const { return opaque_; }
  /// In texture coordinates: outside this, the picture is transparent.
  const Rect& VisibleArea() const { return visibleArea_; }

  /// A copy of the picture, fetched from the graphics device if it is there.
  Pixels ReadPixels() const;
  /// Replaces the picture and its size. Not for render textures.
  void SetPixels(Pixels pixels);

  /// For the renderer: brings the device's copy up to date, binds it to the active unit and returns its name there.
  unsigned Bind() const;

 protected:
  /// For a picture that lives on the device alone.
  explicit Texture(Vec2Int size);
  /// Fills the bound device texture: once when `isNew`, and with whatever has changed on later calls.
  virtual void Upload(bool isNew) const;

 private:
  struct Storage;

  std::string name_;
  Vec2Int size_{0};
  bool readable_ = false;
  bool opaque_ = false;
  Rect visibleArea_{{0, 0}, {1, 1}};
  std::unique_ptr<Storage> storage_;
};

/// What an image shows: always a whole texture, with one pixel to the canvas unit as its native size.
using Sprite = std::shared_ptr<Texture>;
