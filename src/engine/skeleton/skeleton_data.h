#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/tween/ease.h"

class Texture;

/// A baked skeleton: its bones at rest, the pictures that they carry, and its animations. docs/bundles.md describes
/// the file. It is shared by every `SkeletonGraphic` that shows it.
struct SkeletonData {
  enum class Property { X, Y, Rotate, Scale, ScaleX, ScaleY, Alpha };

  struct Bone {
    std::string name;
    /// The index of an earlier bone, or -1.
    int parent = -1;
    Vec2 position{0};
  };

  struct Attachment {
    int bone = 0;
    Rect rect;
    /// In atlas pixels from the top left.
    Rect region;
  };

  struct Key {
    float time = 0;
    float value = 0;
  };

  struct Track {
    int bone = 0;
    Property property = Property::X;
    /// At least one, in order of time.
    std::vector<Key> keys;
    Ease ease = Easings::InOutSine;

    float ValueAt(float time) const;
  };

  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Track> tracks;
  };

  /// Reads all but the atlas itself. An error names `origin`.
  static SkeletonData Parse(std::string_view xml, std::string origin);

  /// -1 when there is none.
  int BoneIndex(std::string_view name) const;
  /// Null when there is none.
  const Animation* FindAnimation(std::string_view name) const;

  std::string origin;
  /// A picture in the skeleton's own bundle.
  std::string atlasName;
  std::shared_ptr<Texture> atlas;
  Rect bounds;
  std::vector<Bone> bones;
  /// In drawing order.
  std::vector<Attachment> attachments;
  std::vector<Animation> animations;
};
