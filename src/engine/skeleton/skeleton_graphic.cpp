/*
 * Plays animations on a skeleton and draws the outcome. Skeletons::Advance moves the active
 * players on; each runs the front entry of its track, lets the next one take over when that is
 * done, and writes the sampled values into its bones. BuildMesh and DrawnBounds both go through
 * Place, so what is drawn and what is measured agree. There is one posed bone for each bone of the
 * data, and entries point into the data's animations, so all of them must change together, as in
 * SetData.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include <fmt/core.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/run_state.h"
#include "engine/core/time.h"
#include "engine/scene/attributes.h"

namespace {

struct Players {
  std::vector<Handle<SkeletonGraphic>> all;
};

// X and Y are offsets from the rest position, so a key of 5 on a bone resting at 40 gives 45. The
// other properties replace the bone's value outright.
void Apply(SkeletonData::Property property, float value, Vec2 restPosition, SkeletonGraphic::Bone& bone) {
  switch (property) {
    using enum SkeletonData::Property;
    case X:
      bone.x = restPosition.x + value;
      break;
    case Y:
      bone.y = restPosition.y + value;
      break;
    case Rotate:
      bone.rotation = value;
      break;
    case Scale:
      bone.scale = value;
      break;
    case ScaleX:
      bone.scaleX = value;
      break;
    case ScaleY:
      bone.scaleY = value;
      break;
    case Alpha:
      bone.alpha = value;
      break;
  }
}

/// Moves the entry on. When that passes an end of its animation, returns the seconds left over.
std::optional<float> Run(TrackEntry& entry, float seconds) {
  const float duration = entry.animation->duration;
  const bool repeats = entry.loop && duration > 0;
  // The end of the round that the entry is in before the step. With a duration of 2, a loop at 1.5
  // ends at 2 and one at 2.5 ends at 4.
  const float end = repeats ? (std::floor(entry.trackTime / duration) + 1) * duration : duration;
  entry.trackTime += seconds;
  // A step of zero or backwards completes nothing, and an animation that does not repeat completes
  // once. A step across several rounds counts as one completion.
  if (seconds <= 0 || entry.trackTime < end || (entry.hasCompleted && !repeats)) return std::nullopt;
  entry.hasCompleted = true;
  // The cap matters when a caller has set the track time far past the end: the next entry then
  // gets no more than this step.
  return std::min(entry.trackTime - end, seconds);
}

}  // namespace

TrackEntry& TrackEntry::OnComplete(Lifetime owner, Action action) {
  completed.Register(std::move(owner), std::move(action));
  return *this;
}

void SkeletonGraphic::SetData(std::shared_ptr<SkeletonData> data) {
  data_ = std::move(data);
  // The sizes must match before Clear, which copies the rest position of each bone from the new
  // data. Without data there are no bones, so nothing reads the null pointer.
  bones_.resize(data_ ? data_->bones.size() : 0);
  Clear();
}

void SkeletonGraphic::FitToBounds() {
  if (!data_) return;
  // The pivot is the origin's place within the bounds as a fraction: a minimum of (-50, 0) and a
  // size of (100, 200) give (0.5, 0), the middle of the bottom edge.
  GetNode().SetPivot(-data_->bounds.min / data_->bounds.size);
  GetNode().SetSize(data_->bounds.size);
}

void SkeletonGraphic::SetFit(Fit fit) {
  fit_ = fit;
  SetMeshDirty();
}

TrackEntry& SkeletonGraphic::Play(std::string_view animation, bool loop) {
  Require(animation);  // before anything is lost
  Clear();
  return Queue(animation, loop);
}

TrackEntry& SkeletonGraphic::Queue(std::string_view animation, bool loop) {
  track_.push_back(std::make_shared<TrackEntry>(TrackEntry{.animation = &Require(animation), .loop = loop}));
  // The first entry starts at once and shows its first frame. One that has to wait must leave the
  // present pose alone.
  if (track_.size() == 1) Pose();
  return *track_.back();
}

void SkeletonGraphic::Clear() {
  // Dropping the entries is not enough, since Advance may still hold one while its handlers run;
  // so their handlers are removed as well.
  for (const auto& entry : std::exchange(track_, {})) entry->completed.Clear();
  Rest();
}

std::string_view SkeletonGraphic::CurrentAnimation() const {
  return Current() ? Current()->animation->name : std::string_view();
}

SkeletonGraphic::Bone* SkeletonGraphic::FindBone(std::string_view name) {
  const int index = data_ ? data_->BoneIndex(name) : -1;
  // The caller may write through the pointer. Writes made later through a kept pointer are picked
  // up by Pose, which marks the mesh dirty at each Advance.
  SetMeshDirty();
  return index < 0 ? nullptr : &bones_[index];
}

void SkeletonGraphic::Advance(float seconds) {
  // The copied pointer keeps the entry alive while its handlers run, as one of them may call Play
  // or Clear and empty the track.
  if (const std::shared_ptr<TrackEntry> entry = track_.empty() ? nullptr : track_.front()) {
    const std::optional<float> leftOver = Run(*entry, seconds * timeScale);
    if (leftOver) entry->completed.RaiseGuarded();

    // The second case is an animation that ended earlier with nothing queued behind it: it gives
    // way at the first step after something is queued. A looping one yields only at the end of a
    // round.
    const bool isOver = leftOver || (entry->hasCompleted && !entry->loop);
    // If a handler has changed what plays, the front is no longer this entry, and the new one must
    // not be skipped.
    if (isOver && track_.size() > 1 && track_.front() == entry) {
      track_.erase(track_.begin());
      // Carrying the rest of the step over keeps a sequence in time: if 0.04 seconds remain, the
      // next animation starts at 0.04.
      track_.front()->trackTime += leftOver.value_or(0);
      // Bones that the next animation has no track for would otherwise keep the last pose of the
      // old one.
      Rest();
    }
  }
  Pose();
}

void SkeletonGraphic::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  attributes.Read("timeScale", timeScale);
  attributes.Read("fit", fit_, {"none", "contain", "cover", "stretch"});
  // Has to come before Play, which looks the animation up in the data, and it empties the track
  // even when the data stays the same.
  SetData(attributes.Get("data", data_));
  const bool loop = attributes.Get("loop", true);
  if (const auto animation = attributes.Get<std::string>("animation", ""); !animation.empty()) Play(animation, loop);
}

void SkeletonGraphic::CopyState(const Component& original) {
  Graphic::CopyState(original);
  const auto& other = static_cast<const SkeletonGraphic&>(original);
  SetData(other.data_);
  // Handlers registered on the original's entries are not carried over.
  for (const auto& entry : other.track_) Queue(entry->animation->name, entry->loop).trackTime = entry->trackTime;
  // Comes after SetData and Queue, because both overwrite the bones. The copy thus also takes over
  // values written by hand.
  bones_ = other.bones_;
  fit_ = other.fit_;
  timeScale = other.timeScale;
}

void SkeletonGraphic::Awake() { RunState<Players>().all.emplace_back(this); }

void SkeletonGraphic::BuildMesh(Mesh& mesh) {
  if (!data_) return;
  const std::vector<Placed> placed = Place();
  const Vec2 atlasSize = data_->atlas ? Vec2(data_->atlas->Size()) : Vec2(1);
  for (const SkeletonData::Attachment& attachment : data_->attachments) {
    const Placed& bone = placed[attachment.bone];
    if (!Shows(bone)) continue;

    const auto corner = [&](Vec2 at) {
      // Corners count upwards but atlas pixels count down from the top, so y is flipped here and
      // again for the texture coordinate. In a 100 by 100 atlas, a region at (10, 20) of size (30,
      // 40) has its bottom left corner at pixel (10, 60), which is (0.1, 0.4) in the texture.
      const Vec2 pixel = attachment.region.min + attachment.region.size * Vec2(at.x, 1 - at.y);
      return Vertex{bone.transform.Point(attachment.rect.min + attachment.rect.size * at),
                    {pixel.x / atlasSize.x, 1 - pixel.y / atlasSize.y},
                    {1, 1, 1, bone.alpha}};
    };
    mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
  }
}

std::optional<Rect> SkeletonGraphic::DrawnBounds(std::string_view bone) const {
  const int top = data_ ? data_->BoneIndex(bone) : -1;
  if (top < 0) return std::nullopt;
  // Climbs towards the root. Parents have smaller indices, so the climb either stops at the top
  // bone or passes below its index, to -1 at the least, which means another branch.
  const auto isBelowTop = [&](int index) {
    while (index > top) index = data_->bones[index].parent;
    return index == top;
  };

  const std::vector<Placed> placed = Place();
  const Affine& toWorld = GetNode().LocalToWorld();
  std::optional<Vec2> min, max;
  for (const SkeletonData::Attachment& attachment : data_->attachments) {
    if (!isBelowTop(attachment.bone) || !Shows(placed[attachment.bone])) continue;
    // All four corners are needed, since a rotated bone or node can make any of them the
    // outermost.
    for (const Vec2 at : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
      const Vec2 local = placed[attachment.bone].transform.Point(attachment.rect.min + attachment.rect.size * at);
      const Vec2 point = toWorld.Point(local);
      min = glm::min(min.value_or(point), point);
      max = glm::max(max.value_or(point), point);
    }
  }
  if (!min) return std::nullopt;
  return Rect::FromCorners(*min, *max);
}

std::vector<SkeletonGraphic::Placed> SkeletonGraphic::Place() const {
  const Placed origin{FitTransform(), 1};
  std::vector<Placed> placed;
  placed.reserve(bones_.size());
  for (const Bone& bone : bones_) {
    // The number of bones placed so far is the index of this one, and its parent is already among
    // them.
    const int parentIndex = data_->bones[placed.size()].parent;
    const Placed& parent = parentIndex < 0 ? origin : placed[parentIndex];
    // The common scale multiplies the scale of each axis. Alpha multiplies down the tree in the
    // same way: 0.5 under a parent of 0.5 shows at 0.25.
    const Vec3 scale{bone.scale * bone.scaleX, bone.scale * bone.scaleY, 1};
    placed.push_back({parent.transform * Affine::From({bone.x, bone.y, 0}, bone.rotation, scale),
                      parent.alpha * glm::clamp(bone.alpha, 0.0f, 1.0f)});
  }
  return placed;
}

bool SkeletonGraphic::Shows(const Placed& bone) {
  // A piece scaled to nothing has no inside, which would mislead a hit test.
  const Vec2 x = bone.transform.xAxis, y = bone.transform.yAxis;
  // The cross product of the axes is zero when either has no length or both lie on one line.
  return bone.alpha > 0 && x.x * y.y != x.y * y.x;
}

const SkeletonData::Animation& SkeletonGraphic::Require(std::string_view animation) const {
  if (const auto* found = data_ ? data_->FindAnimation(animation) : nullptr) return *found;
  throw std::runtime_error(fmt::format("{}: there is no animation \"{}\" for {}", data_ ? data_->origin : "no skeleton",
                                       animation, GetNode().Path()));
}

void SkeletonGraphic::Rest() {
  // Fields not named here fall back to their defaults: no rotation, scale 1 and full alpha.
  for (size_t i = 0; i < bones_.size(); ++i)
    bones_[i] = {.x = data_->bones[i].position.x, .y = data_->bones[i].position.y};
  SetMeshDirty();
}

void SkeletonGraphic::Pose() {
  SetMeshDirty();
  const TrackEntry* entry = Current();
  if (!entry) return;

  const float duration = entry->animation->duration;
  // With a duration of 2, a track time of 5 shows second 1 of a loop, and the last pose, at 2, of
  // an animation that does not loop.
  const float time =
      entry->loop && duration > 0 ? std::fmod(entry->trackTime, duration) : std::min(entry->trackTime, duration);
  for (const SkeletonData::Track& track : entry->animation->tracks) {
    Apply(track.property, track.ValueAt(time), data_->bones[track.bone].position, bones_[track.bone]);
  }
}

// Needs data unless the fit is None. For bounds of 100 by 200 in a rectangle of 300 by 400 the
// scales are 3 and 2: Contain takes 2, Cover takes 3 and Stretch keeps both.
Affine SkeletonGraphic::FitTransform() const {
  if (fit_ == Fit::None) return {};
  const Rect rect = GetNode().LocalRect();
  Vec2 scale = rect.size / data_->bounds.size;
  if (fit_ == Fit::Contain) scale = Vec2(std::min(scale.x, scale.y));
  if (fit_ == Fit::Cover) scale = Vec2(std::max(scale.x, scale.y));
  return Affine::From({rect.Center() - data_->bounds.Center() * scale, 0}, 0, {scale, 1});
}

void Skeletons::Advance() {
  auto& players = RunState<Players>().all;
  std::erase_if(players, [](const auto& player) { return !player.Get(); });
  // A completion handler may add players, which start in the next frame.
  for (size_t i = 0, count = players.size(); i < count; ++i) {
    // An index stays good when a handler makes the list grow, which an iterator would not. The
    // null test covers players destroyed since the sweep above.
    SkeletonGraphic* player = players[i];
    if (player && player->IsActiveAndEnabled()) player->Advance(Time::Delta());
  }
}
