#pragma once

#include <vector>

#include "engine/canvas/graphic.h"

/// A burst of small pictures that fly from the node's pivot, in the node's own space. Each emitter has one sprite; an
/// effect with several is an emitter with more below it. The pieces `kit/StarBurst` and `kit/Confetti` are examples.
///
/// Attributes, where a range is two numbers between which each particle draws its own:
/// - `sprite`; `colors`, a list to draw from; `count`; `autoplay`, to burst each time it is enabled;
/// - ranges: `delay` and `life` (seconds), `speed` (units a second), `width` (units), `spin` (degrees a second), and
///   `flutter` (tumbles a second, as of falling paper);
/// - `direction` and `spread`, the middle and the whole width of the fan in degrees (90 and 360); `area`, the size of
///   the box in which particles start; `gravity` (units a second squared, downward); `drag` (per second);
/// - `sizeOverLife` and `alphaOverLife`, lists of factors that are spread evenly over a particle's life.
class Particles : public Graphic {
 public:
  Particles() { raycastTarget = false; }

  /// Starts a burst from this emitter and from every active one below it.
  void Play();
  /// Whether any of them still has a particle.
  bool IsPlaying() const;

  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void Update() override;

 protected:
  void BuildMesh(Mesh& mesh) override;
  const Texture* MainTexture() const override { return sprite_.get(); }

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age;  // negative while it waits
    float life;
    float width;
    float angle;
    float spin;
    float flutter;
    Color color;
  };

  void Emit();

  Sprite sprite_;
  std::vector<Color> colors_{kWhite};
  int count_ = 12;
  bool autoplay_ = false;
  Vec2 delay_{0};
  Vec2 life_{1};
  Vec2 speed_{300};
  Vec2 width_{40};
  Vec2 spin_{0};
  Vec2 flutter_{0};
  float direction_ = 90;
  float spread_ = 360;
  Vec2 area_{0};
  float gravity_ = 0;
  float drag_ = 0;
  std::vector<float> sizeOverLife_{1};
  std::vector<float> alphaOverLife_{1};
  std::vector<Particle> particles_;
};
