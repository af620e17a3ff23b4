/*
 * Turns the XML of a skeleton into SkeletonData and answers lookups by name. Parse reads the
 * header, then the bones, and only then the attachments and animations, because those name bones
 * that must already be in the list. Names become indices here, so posing needs no search for a
 * bone. Bad input ends in an error that carries the origin. ValueAt is the part that runs during
 * play: it samples a track at a given time.
 */
#include "engine/skeleton/skeleton_data.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/scene/attributes.h"

namespace {

/// A mesh numbers its vertices in 16 bits.
constexpr size_t kMaxAttachments = 65536 / 4;

// As an easing curve this stays at 0, so the mix in ValueAt keeps the previous key's value right
// up to the next key's time.
float HoldUntilNextKey(float) { return 0; }

Attributes AttributesOf(pugi::xml_node element, const SkeletonData& data) {
  std::vector<Attributes::Entry> entries;
  for (const pugi::xml_attribute attribute : element.attributes())
    entries.push_back({attribute.name(), attribute.value()});
  return {fmt::format("{}, <{}>", data.origin, element.name()), std::move(entries), nullptr};
}

template <class T>
T Required(const Attributes& attributes, std::string_view name) {
  if (!attributes.Find(name)) attributes.Fail(fmt::format("\"{}\" is missing", name));
  return attributes.Get(name, T{});
}

Rect ReadRect(const Attributes& attributes, std::string_view name) {
  const auto numbers = Required<Vec4>(attributes, name);
  return {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
}

// Searches the bones read so far, so a name that comes later in the file counts as unknown.
int ReadBoneIndex(const Attributes& attributes, std::string_view name, const SkeletonData& data) {
  const auto bone = Required<std::string>(attributes, name);
  const int index = data.BoneIndex(bone);
  if (index < 0) attributes.Fail(fmt::format("there is no bone \"{}\"", bone));
  return index;
}

std::vector<SkeletonData::Key> ReadKeys(const Attributes& attributes) {
  std::vector<SkeletonData::Key> keys;
  std::istringstream text(Required<std::string>(attributes, "keys"));
  // The body runs before the end is tested, so an empty text fails as a bad pair. That gives each
  // track at least one key, without which ValueAt would read past the end.
  do {
    SkeletonData::Key key;
    char colon = 0;
    if (!(text >> key.time >> colon >> key.value) || colon != ':') attributes.Fail("keys must be seconds:value pairs");
    // Equal times are allowed and make a jump: with "0:0 1:5 1:8" the value climbs towards 5 and
    // is 8 from second 1 on.
    if (!keys.empty() && key.time < keys.back().time) attributes.Fail("keys must be in order of time");
    keys.push_back(key);
  } while (!(text >> std::ws).eof());
  return keys;
}

SkeletonData::Track ReadTrack(const Attributes& attributes, const SkeletonData& data) {
  SkeletonData::Track track{.bone = ReadBoneIndex(attributes, "bone", data), .keys = ReadKeys(attributes)};
  // Called for its check alone, as the result is dropped. The names in the next line stand in the
  // order of the Property values.
  Required<std::string>(attributes, "property");
  attributes.Read("property", track.property, {"x", "y", "rotate", "scale", "scaleX", "scaleY", "alpha"});
  if (const std::string* name = attributes.Find("ease")) {
    const std::optional<Ease> ease = *name == "Step" ? HoldUntilNextKey : Easings::FromName(*name);
    if (!ease) attributes.Fail(fmt::format("there is no easing curve \"{}\"", *name));
    track.ease = *ease;
  }
  return track;
}

// A missing duration counts as 0. Such an animation has no round to repeat, so the player treats
// it as one that does not loop.
SkeletonData::Animation ReadAnimation(pugi::xml_node element, const SkeletonData& data) {
  const Attributes attributes = AttributesOf(element, data);
  SkeletonData::Animation animation{.name = Required<std::string>(attributes, "name"),
                                    .duration = attributes.Get("duration", 0.0f)};
  if (!std::isfinite(animation.duration) || animation.duration < 0) attributes.Fail("the duration is out of range");
  for (const pugi::xml_node track : element.children("track")) {
    animation.tracks.push_back(ReadTrack(AttributesOf(track, data), data));
  }
  return animation;
}

}  // namespace

float SkeletonData::Track::ValueAt(float time) const {
  // Finds the first key strictly later than the time. Between two keys their times therefore
  // differ, and the division below cannot be by zero. Before the first key and after the last, the
  // nearest value holds. With keys 0:10 and 2:30 and the default ease, time 1 is halfway and gives
  // 20.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& previous = *(next - 1);
  if (next == keys.end()) return previous.value;
  return glm::mix(previous.value, next->value, ease((time - previous.time) / (next->time - previous.time)));
}

SkeletonData SkeletonData::Parse(std::string_view xml, std::string origin) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  const pugi::xml_node root = document.child("skeleton");
  if (!parsed || !root) {
    throw std::runtime_error(fmt::format("{}: {}", origin, parsed ? "not a skeleton" : parsed.description()));
  }

  // The origin goes in first, because AttributesOf puts it into the error messages of all that
  // follows.
  SkeletonData data{.origin = std::move(origin)};
  const Attributes header = AttributesOf(root, data);
  data.atlasName = Required<std::string>(header, "atlas");
  data.bounds = ReadRect(header, "bounds");
  // Worded so that a NaN fails too. Fitting a skeleton to a rectangle divides by this size.
  if (!(data.bounds.size.x > 0 && data.bounds.size.y > 0)) header.Fail("the bounds are empty");

  // A parent is looked up before its child is added, so its index is always the smaller one.
  // SkeletonGraphic relies on this to place the bones in a single pass.
  for (const pugi::xml_node element : root.children("bone")) {
    const Attributes bone = AttributesOf(element, data);
    data.bones.push_back({Required<std::string>(bone, "name"),
                          bone.Find("parent") ? ReadBoneIndex(bone, "parent", data) : -1, bone.Get("pos", Vec2(0))});
  }
  for (const pugi::xml_node element : root.children("attachment")) {
    const Attributes attachment = AttributesOf(element, data);
    data.attachments.push_back(
        {ReadBoneIndex(attachment, "bone", data), ReadRect(attachment, "rect"), ReadRect(attachment, "region")});
  }
  // Each attachment becomes a quad of four vertices, so 16384 of them use up the numbers 0 to
  // 65535.
  if (data.attachments.size() > kMaxAttachments) header.Fail("there are too many attachments");
  for (const pugi::xml_node element : root.children("animation"))
    data.animations.push_back(ReadAnimation(element, data));
  return data;
}

// When bones share a name, the first one is found.
int SkeletonData::BoneIndex(std::string_view name) const {
  const auto bone = std::ranges::find(bones, name, &Bone::name);
  return bone == bones.end() ? -1 : static_cast<int>(bone - bones.begin());
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const auto animation = std::ranges::find(animations, name, &Animation::name);
  return animation == animations.end() ? nullptr : &*animation;
}
