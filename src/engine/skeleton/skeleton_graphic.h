#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/event.h"
#include "engine/skeleton/skeleton_data.h"

/// One playing of an animation. The reference lasts until another animation takes its place.
struct TrackEntry {
  /// Runs each time the animation reaches its end, and never once it has been replaced. It may play another.
  TrackEntry& OnComplete(Lifetime owner, Action action);

  const SkeletonData::Animation* animation = nullptr;
  bool loop = false;
  /// Seconds played, which go on counting past the duration.
  float trackTime = 0;
  Event<> completed;
  /// Whether it has reached its end at least once.
  bool hasCompleted = false;
};

/// Shows a skeleton and plays its animations, one at a time, while it is active and enabled. An animation that does
/// not loop holds its last pose. `CurrentMesh` is what it last posed.
///
///     curtain->Play("off").OnComplete(this, [this] { curtain->Play("on"); });
///
/// Attributes: `data`; `animation` to start with, and `loop` (true); `timeScale`; `fit`.
class SkeletonGraphic : public Graphic {
 public:
  /// `none` puts the skeleton's origin on the pivot, at its own size. The others centre its bounds in the rectangle
  /// and scale them to lie within it (`contain`), to hide all of it (`cover`) or to match it (`stretch`).
  enum class Fit { None, Contain, Cover, Stretch };

  /// A bone's present pose, relative to its parent. What is written here stays until an animation moves it or starts.
  struct Bone {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scale = 1;
    float scaleX = 1;
    float scaleY = 1;
    float alpha = 1;
  };

  const std::shared_ptr<SkeletonData>& Data() const { return data_; }
  /// Starts afresh in the rest pose, with nothing playing.
  void SetData(std::shared_ptr<SkeletonData> data);
  /// Sizes the node to the skeleton's bounds, with the pivot on its origin.
  void FitToBounds();
  void SetFit(Fit fit);

  /// Replaces what plays and what is queued, and shows the first frame. An unknown name throws, naming the file.
  TrackEntry& Play(std::string_view animation, bool loop = false);
  /// Plays when everything before it has reached its end; a looping animation finishes its round.
  TrackEntry& Queue(std::string_view animation, bool loop = false);
  /// Back to the rest pose, with nothing playing.
  void Clear();
  /// Null when nothing plays.
  TrackEntry* Current() const { return track_.empty() ? nullptr : track_.front().get(); }
  /// Empty when nothing plays.
  std::string_view CurrentAnimation() const;
  float Duration(std::string_view animation) const { return Require(animation).duration; }

  /// Null when there is none. The pointer lasts until the data changes.
  Bone* FindBone(std::string_view name);
  /// What the pictures of a bone and of the bones below it cover in the world, as last posed. None when the bone does
  /// not exist or nothing of it shows.
  std::optional<Rect> DrawnBounds(std::string_view bone) const;

  /// Moves the track on and poses the bones. `Advance(0)` shows a changed track time at once.
  void Advance(float seconds);

  float PreferredWidth() const override { return data_ ? data_->bounds.size.x : 0; }
  float PreferredHeight() const override { return data_ ? data_->bounds.size.y : 0; }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void Awake() override;

  float timeScale = 1;

 protected:
  void BuildMesh(Mesh& mesh) override;
  const Texture* MainTexture() const override { return data_ ? data_->atlas.get() : nullptr; }

 private:
  const SkeletonData::Animation& Require(std::string_view animation) const;
  void Rest();
  void Pose();
  Affine FitTransform() const;
  struct Placed {
    Affine transform;
    float alpha;
  };
  /// Each bone as posed, in the node's space.
  std::vector<Placed> Place() const;
  /// Whether an attachment of this bone shows at all.
  static bool Shows(const Placed& bone);

  std::shared_ptr<SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<std::shared_ptr<TrackEntry>> track_;  // what plays, then what is queued
  Fit fit_ = Fit::None;
};

namespace Skeletons {

/// The frame's step: moves every active skeleton on.
void Advance();

}  // namespace Skeletons
