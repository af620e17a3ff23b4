/*
 * Simulates bursts of particles and draws each as a textured quad. `Emit` draws every particle's
 * properties at random once; from then on `Update` ages and moves them and removes the expired,
 * and `BuildMesh` turns the rest into quads. Both steps work from `age`, which starts below zero
 * for a particle that is delayed. Whatever changes the particles must mark the mesh dirty.
 */
#include "engine/effects/particles.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <sstream>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/attributes.h"

namespace {

/// A mesh numbers its vertices in 16 bits.
constexpr int kMaxParticles = 65536 / 4;

// A range whose ends are equal gives that value, which is how a single number serves as a range.
float Within(Vec2 range) { return Random::Range(range.x, range.y); }

/// The value at `progress` of a curve through evenly spread points.
float Sample(const std::vector<float>& points, float progress) {
  // For the points 0, 1, 0 and a progress of 0.75 the place is 1.5, halfway from the second point
  // to the third, which gives 0.5. At a progress of 1 the `min` below keeps the upper index on the
  // last point. The list must not be empty.
  const float place = progress * static_cast<float>(points.size() - 1);
  const auto index = static_cast<size_t>(place);
  return glm::mix(points[index], points[std::min(index + 1, points.size() - 1)], glm::fract(place));
}

std::optional<float> ParseFactor(const std::string& word) {
  std::istringstream text(word);
  float factor = 0;
  // Reaching the end of the text means that the whole word was a number: "0.5" passes and "0.5x"
  // does not.
  return text >> factor && text.eof() ? std::optional(factor) : std::nullopt;
}

template <class T, class Parse>
void ReadList(const Attributes& attributes, std::string_view name, std::vector<T>& list, Parse parse) {
  std::istringstream words(attributes.Get<std::string>(name, ""));
  std::vector<T> values;
  for (std::string word; words >> word;) {
    const std::optional<T> value = parse(word);
    if (!value) attributes.Fail(fmt::format("\"{}\" does not belong in {}", word, name));
    values.push_back(*value);
  }
  // A list without words leaves the present one in place, so the lists that `Sample` and `Emit`
  // index keep at least one element.
  if (!values.empty()) list = std::move(values);
}

}  // namespace

void Particles::Play() {
  for (Particles* emitter : GetNode().GetComponentsInChildren<Particles>()) emitter->Emit();
}

bool Particles::IsPlaying() const {
  // Particles that still wait out their delay count too.
  return std::ranges::any_of(GetNode().GetComponentsInChildren<Particles>(),
                             [](const Particles* emitter) { return !emitter->particles_.empty(); });
}

void Particles::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  attributes.Read("sprite", sprite_);
  attributes.Read("count", count_);
  // Each particle takes four vertices, so 16384 of them use up the indices 0 to 65535.
  if (count_ < 0 || count_ > kMaxParticles) attributes.Fail("the count is out of range");
  attributes.Read("autoplay", autoplay_);
  attributes.Read("delay", delay_);
  attributes.Read("life", life_);
  attributes.Read("speed", speed_);
  attributes.Read("width", width_);
  attributes.Read("spin", spin_);
  attributes.Read("flutter", flutter_);
  attributes.Read("direction", direction_);
  attributes.Read("spread", spread_);
  attributes.Read("area", area_);
  attributes.Read("gravity", gravity_);
  attributes.Read("drag", drag_);
  ReadList(attributes, "colors", colors_, ParseColor);
  ReadList(attributes, "sizeOverLife", sizeOverLife_, ParseFactor);
  ReadList(attributes, "alphaOverLife", alphaOverLife_, ParseFactor);
}

void Particles::OnEnable() {
  // Starts this emitter alone, unlike `Play`; those below it go by their own `autoplay`.
  if (autoplay_) Emit();
}

void Particles::Update() {
  // The mesh was already rebuilt empty in the frame that removed the last particle, so an idle
  // emitter costs nothing more.
  if (particles_.empty()) return;
  const float seconds = Time::Delta();
  // Exponential decay makes the slowing independent of the frame rate: two half steps multiply to
  // the same factor as one whole step. A drag of 1 leaves about 37% of the speed after a second.
  const float slowing = std::exp(-drag_ * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    // A waiting particle grows older but stays where it is.
    if (particle.age < 0) continue;
    particle.velocity = (particle.velocity - Vec2(0, gravity_ * seconds)) * slowing;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
  SetMeshDirty();
}

void Particles::BuildMesh(Mesh& mesh) {
  // Scales the sprite to a width of 1: a picture of 200 by 100 gives 1 by 0.5, so a particle 40
  // wide is 20 high.
  const Vec2 shape = sprite_ ? Vec2(sprite_->Size()) / static_cast<float>(sprite_->Size().x) : Vec2(1);
  for (const Particle& particle : particles_) {
    if (particle.age <= 0) continue;
    const float progress = particle.age / particle.life;
    Vec2 size = shape * particle.width * Sample(sizeOverLife_, progress);
    // Squashing the height by a cosine looks like tumbling. At one tumble a second the particle is
    // edge-on at 0.25 seconds and upside down at 0.5, where the height is negative.
    size.y *= std::cos(glm::radians(360 * particle.flutter * particle.age));
    const Affine placed = Affine::From({particle.position, 0}, particle.angle, {size, 1});
    const Color color = particle.color * Color(1, 1, 1, Sample(alphaOverLife_, progress));
    // `at` serves both as the texture coordinate and, less a half, as the corner of a quad centred
    // on the particle.
    const auto corner = [&](Vec2 at) { return Vertex{placed.Point(at - 0.5f), at, color}; };
    mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
  }
}

void Particles::Emit() {
  // A new burst replaces the one in flight, which keeps the number of particles within `count_`.
  particles_.clear();
  for (int i = 0; i < count_; ++i) {
    // Each takes its own slice of the fan, so that even a few make an even burst.
    const float across = (static_cast<float>(i) + Random::Range(0.0f, 1.0f)) / static_cast<float>(count_) - 0.5f;
    // With 4 particles and a spread of 360, the first has `across` between -0.5 and -0.25, so it
    // heads 180 to 90 degrees below `direction_`.
    const float heading = glm::radians(direction_ + spread_ * across);
    // The initializers run in the order written, so reordering them or adding a draw changes the
    // burst that a given seed produces. `Random::Range` leaves out its upper end, which keeps the
    // colour's index inside the list.
    particles_.push_back({.position = area_ * Vec2{Within({-0.5f, 0.5f}), Within({-0.5f, 0.5f})},
                          .velocity = Vec2(std::cos(heading), std::sin(heading)) * Within(speed_),
                          .age = -Within(delay_),
                          .life = Within(life_),
                          .width = Within(width_),
                          .angle = spin_ == Vec2(0) ? 0 : Within({0, 360}),
                          .spin = Within(spin_),
                          .flutter = Within(flutter_),
                          .color = colors_[Random::Range(0, static_cast<int>(colors_.size()))]});
  }
  // Needed even when nothing is visible yet, to take the previous burst off the screen.
  SetMeshDirty();
}
