/*
 * Turns a figure of a drawing into a skeleton file and an atlas of its pieces. The builder's
 * constructor walks the figure: marked elements become bones, their motions become tracks, and
 * what lies between is cut out as attachments. Pack then fills the atlas and adds the attachments
 * to the XML, so it has to run before Xml. Bones are referred to by index while building and by
 * name in the file.
 */
#include "art/skeleton.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "art/shelves.h"
#include "engine/skeleton/skeleton_data.h"

namespace bake {
namespace {

constexpr float kDefaultLoopSeconds = 4;
/// In pixels.
constexpr float kAtlasGap = 2;

/// A ready-made track for the animation "loop". Each key is a share of one cycle and a share of the amount.
struct Motion {
  std::string_view name;
  const char* property;
  // Added to every key: the property's value in the rest pose, such as 1 for a scale.
  float rest;
  float defaultAmount;
  const char* ease;
  std::vector<Vec2> keys;
};

std::vector<Motion> Motions() {
  // A sine wave in straight pieces, since easing between its extremes could not start from the rest pose.
  constexpr int kWaveSteps = 24;
  std::vector<Vec2> wave;
  for (int i = 0; i <= kWaveSteps; ++i) wave.emplace_back(1.0f * i / kWaveSteps, std::sin(2 * M_PI * i / kWaveSteps));
  // Each motion ends where it began, or a full turn on with the default amount, so that the loop
  // has no jump. "blink" stays at 1, then dips to 0.1 at 75% of the cycle.
  return {{"sway", "rotate", 0, 5, "Linear", wave},
          {"bob", "y", 0, 6, "Linear", wave},
          {"drift", "x", 0, 10, "Linear", wave},
          {"spin", "rotate", 0, -360, "Linear", {{0, 0}, {1, 1}}},
          {"breathe", "scaleY", 1, 0.04f, "InOutSine", {{0, 0}, {0.5f, 1}, {1, 0}}},
          {"pulse", "scale", 1, 0.1f, "InOutSine", {{0, 0}, {0.5f, 1}, {1, 0}}},
          {"twinkle", "alpha", 1, 0.6f, "InOutSine", {{0, 0}, {0.5f, -1}, {1, 0}}},
          {"blink", "scaleY", 1, 0.9f, "InOutSine", {{0, 0}, {0.72f, 0}, {0.75f, -1}, {0.78f, 0}, {1, 0}}}};
}

/// Collects the bones, attachments and animations of one figure.
class SkeletonBuilder {
 public:
  SkeletonBuilder(const Drawing& drawing, Element figure, Rect bounds, Grid grid)
      : drawing_(drawing), grid_(grid), bones_{{"root", bounds.Center()}} {
    skeleton_.append_attribute("bounds") = Text({bounds.size * -0.5f, bounds.size}).c_str();
    skeleton_.append_child("bone").append_attribute("name") = "root";
    // Copied before the walk, so that motions join a "loop" that the figure defines and take its
    // duration.
    for (const Element element : Subtree(figure)) {
      if (Is(element, "animation")) skeleton_.append_copy(element);
    }
    // Of the root only the children are visited; any other figure is visited itself and may be a
    // bone.
    Visit(figure == drawing.Root() ? PaintedChildren(figure) : Elements{figure}, 0);
    if (attachments_.empty()) drawing.Fail(figure, "the skeleton is empty");
  }

  Element Animation(const std::string& name) {
    Element animation = skeleton_.find_child_by_attribute("animation", "name", name.c_str());
    if (animation) return animation;
    animation = skeleton_.append_child("animation");
    animation.append_attribute("name") = name.c_str();
    animation.append_attribute("duration") = kDefaultLoopSeconds;
    return animation;
  }

  /// Places the attachments on an atlas.
  Picture Pack() {
    std::vector<Vec2> sizes;
    float area = 0;
    float width = 0;
    for (const Attachment& attachment : attachments_) {
      const Vec2 size = sizes.emplace_back(attachment.picture.Size());
      area += (size.x + kAtlasGap) * (size.y + kAtlasGap);
      width = std::max(width, size.x);
    }
    std::vector<Rect> regions(sizes.size());
    Vec2 extent{0};
    // Four boxes of 98 × 98 count as 100 × 100 each, so the width is 1.2 × 200 = 240 and they
    // stand two by two.
    for (const Shelf& shelf : PackShelves(sizes, std::max(width, std::sqrt(area) * 1.2f), kAtlasGap)) {
      Vec2 corner{0, extent.y};
      for (const size_t box : shelf.boxes) {
        regions[box] = {corner, sizes[box]};
        corner.x += sizes[box].x + kAtlasGap;
      }
      extent = {std::max(extent.x, corner.x), extent.y + shelf.size.y + kAtlasGap};
    }

    // One unit per pixel and whole corners, so the pieces are drawn without being resampled.
    Picture atlas({{0, 0}, extent}, Vec2Int(extent));
    for (size_t i = 0; i < attachments_.size(); ++i) {
      const auto& [bone, picture] = attachments_[i];
      atlas.DrawAt(picture, regions[i]);
      const Vec2 bottomLeft{picture.Area().min.x, picture.Area().Max().y};
      Element element = skeleton_.append_child("attachment");
      element.append_attribute("bone") = bones_[bone].name.c_str();
      element.append_attribute("rect") = Text({FromBone(bone, bottomLeft), picture.Area().size}).c_str();
      element.append_attribute("region") = Text(regions[i]).c_str();
    }
    return atlas;
  }

  std::string Xml(const std::string& atlasName) {
    skeleton_.prepend_attribute("atlas") = atlasName.c_str();
    return ToXml(skeleton_);
  }

 private:
  struct Bone {
    std::string name;
    Vec2 pivot;
  };
  struct Attachment {
    size_t bone;
    Picture picture;
  };

  static std::string Text(Rect rect) {
    return fmt::format("{:.3f} {:.3f} {:.3f} {:.3f}", rect.min.x, rect.min.y, rect.size.x, rect.size.y);
  }

  // Flips y, which points down in the drawing and up in the skeleton: with the pivot at (10, 20),
  // the point (13, 15) becomes (3, 5).
  Vec2 FromBone(size_t bone, Vec2 point) const { return (point - bones_[bone].pivot) * Vec2(1, -1); }

  /// Neighbours that follow the same bone share one attachment.
  void Visit(const Elements& elements, size_t bone) {
    Elements run;
    for (const Element element : elements) {
      if (!HasBones(element)) {
        run.push_back(element);
        continue;
      }
      // What came before goes first, to keep the painting order. An empty run gives an empty
      // picture, which adds no attachment.
      Attach(std::exchange(run, {}), bone);
      const size_t inner = IsBone(element) ? AddBone(element, bone) : bone;
      // Only inner bones make it necessary to split an element; otherwise it stays one piece.
      if (element.find_node(IsBone)) {
        Visit(PaintedChildren(element), inner);
      } else {
        Attach({element}, inner);
      }
    }
    Attach(run, bone);
  }

  void Attach(const Elements& parts, size_t bone) {
    if (Picture picture = drawing_.CutOut(parts, grid_); !picture.IsEmpty())
      attachments_.push_back({bone, std::move(picture)});
  }

  size_t AddBone(Element element, size_t parent) {
    std::string name = element.attribute("data-bone").value();
    // The root is bone 0, so an unnamed bone right after it becomes "#1".
    if (name.empty()) name = fmt::format("#{}", bones_.size());
    if (std::ranges::count(bones_, name, &Bone::name) > 0)
      drawing_.Fail(element, fmt::format("duplicate bone \"{}\"", name));
    // A given pivot is in the element's own coordinates, while bones keep theirs in the drawing's.
    // Without one, the centre of the element's cut-out serves.
    const std::optional<Vec2> given = drawing_.Point(element, "data-pivot");
    const Vec2 pivot =
        given ? drawing_.TransformOf(element).Point(*given) : drawing_.CutOut({element}, grid_).Area().Center();

    const Vec2 position = FromBone(parent, pivot);
    Element bone = skeleton_.append_child("bone");
    bone.append_attribute("name") = name.c_str();
    bone.append_attribute("parent") = bones_[parent].name.c_str();
    bone.append_attribute("pos") = fmt::format("{:.3f} {:.3f}", position.x, position.y).c_str();
    bones_.push_back({name, pivot});

    for (std::string_view motions = element.attribute("data-motion").value(); !motions.empty();) {
      // "bob 6;sway 5 2" is taken apart at the semicolon. The last motion may have none, hence the
      // limit on what is removed.
      const std::string_view motion = motions.substr(0, motions.find(';'));
      AddMotion(element, name, SplitWords(motion));
      motions.remove_prefix(std::min(motions.size(), motion.size() + 1));
    }
    return bones_.size() - 1;
  }

  /// The words are the motion's name, its amount and its cycles in one loop.
  void AddMotion(Element element, const std::string& bone, std::vector<std::string> words) {
    if (words.empty()) return;
    const auto motion = std::ranges::find(motions_, words[0], &Motion::name);
    if (motion == motions_.end()) drawing_.Fail(element, fmt::format("unknown motion \"{}\"", words[0]));
    // Missing words become empty. The first number is the amount, so cycles can be given only
    // along with one: "bob 3 2" moves by 3, twice in a loop.
    words.resize(3);
    const std::vector<float> numbers = ParseNumbers(words[1] + ' ' + words[2]);
    const float amount = numbers.empty() ? motion->defaultAmount : numbers[0];
    const int cycles = numbers.size() > 1 ? std::max(1, RoundToInt(numbers[1])) : 1;

    Element loop = Animation("loop");
    const float period = loop.attribute("duration").as_float() / cycles;
    std::string keys;
    for (int cycle = 0; cycle < cycles; ++cycle) {
      // Where two cycles meet, two keys share one time. "spin" with two cycles in 4 seconds
      // reaches -360 at 2 and starts again from 0 there, which looks the same.
      for (const Vec2 key : motion->keys)
        keys += fmt::format("{:.3f}:{:.3f} ", (cycle + key.x) * period, motion->rest + amount * key.y);
    }
    Element track = loop.append_child("track");
    track.append_attribute("bone") = bone.c_str();
    track.append_attribute("property") = motion->property;
    track.append_attribute("keys") = keys.c_str();
    track.append_attribute("ease") = motion->ease;
  }

  const Drawing& drawing_;
  const Grid grid_;
  const std::vector<Motion> motions_ = Motions();
  pugi::xml_document document_;
  // Made from `document_`, so it must be declared after it.
  Element skeleton_ = document_.append_child("skeleton");
  std::vector<Bone> bones_;
  std::vector<Attachment> attachments_;
};

}  // namespace

void BakeSkeleton(const Drawing& drawing, Element figure, Rect bounds, Grid grid, const Asset& asset, Output& output,
                  const std::vector<std::string>& requiredAnimations) {
  SkeletonBuilder builder(drawing, figure, bounds, grid);
  // Adds an empty animation for each name that the figure has not supplied.
  for (const std::string& name : requiredAnimations) builder.Animation(name);
  const Asset atlas{asset.bundle, asset.name + "_atlas"};
  output.AddPicture(atlas, builder.Pack());
  const std::string xml = builder.Xml(atlas.name);
  try {
    // Read back only as a check, since animations copied from the drawing have not been examined
    // until now. A failure is reported at the figure, before the skeleton file is added.
    SkeletonData::Parse(xml, "in the skeleton");
  } catch (const std::runtime_error& error) {
    drawing.Fail(figure, error.what());
  }
  output.AddFile(asset, ".skel", xml);
}

}  // namespace bake
