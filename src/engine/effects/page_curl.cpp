#include "engine/effects/page_curl.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/pixels.h"
#include "engine/tween/ease.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// The page is wound half way round a cylinder that lies on it, and runs straight back from there. A distance along the
/// page is measured from the line where it leaves the ground.
struct Roll {
  Vec2 foot;       // a point of that line
  Vec2 direction;  // across it, towards the corner
  float radius;

  float DistanceOf(Vec2 point) const { return glm::dot(point - foot, direction); }
  /// 0 on the ground and pi where the page is upside down.
  float AngleAt(float distance) const { return glm::clamp(distance / radius, 0.0f, kPi); }

  Vec2 Bend(Vec2 point) const {
    const float distance = DistanceOf(point);
    if (distance <= 0) return point;
    const float seenAt = radius * std::sin(AngleAt(distance)) - std::max(distance - kPi * radius, 0.0f);
    return point + direction * (seenAt - distance);
  }

  /// Light falls from above, so the page is darkest where it stands on edge.
  Color ShadeAt(float distance) const {
    constexpr Color kOnEdge{0.7f, 0.66f, 0.74f, 1};
    const float steepness = std::sin(AngleAt(distance));
    return glm::mix(kWhite, kOnEdge, steepness * steepness);
  }
};

/// The part of a convex polygon where `margin` is not negative.
template <class Margin>
std::vector<Vec2> Cut(const std::vector<Vec2>& polygon, Margin margin) {
  std::vector<Vec2> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float atA = margin(a), atB = margin(b);
    if (atA >= 0) kept.push_back(a);
    if ((atA < 0) != (atB < 0)) kept.push_back(glm::mix(a, b, atA / (atA - atB)));
  }
  return kept;
}

/// Adds the strip of the page that lies between two distances.
void AddStrip(Mesh& mesh, const Rect& page, const Roll& roll, float from, float to) {
  std::vector<Vec2> strip{page.min, {page.min.x, page.Max().y}, page.Max(), {page.Max().x, page.min.y}};
  strip = Cut(strip, [&](Vec2 point) { return roll.DistanceOf(point) - from; });
  strip = Cut(strip, [&](Vec2 point) { return to - roll.DistanceOf(point); });

  const size_t first = mesh.vertices.size();
  for (const Vec2 point : strip) {
    mesh.vertices.push_back({roll.Bend(point), (point - page.min) / page.size, roll.ShadeAt(roll.DistanceOf(point))});
  }
  for (size_t last = first + 2; last < mesh.vertices.size(); ++last) {
    for (const size_t corner : {first, last - 1, last}) mesh.indices.push_back(static_cast<std::uint16_t>(corner));
  }
}

Sprite BlankOf(const Texture& picture) {
  constexpr int kMaxSide = 640;
  const Vec2Int size = glm::min(picture.Size(), kMaxSide);
  const Vec2 step = Vec2(picture.Size()) / Vec2(size);
  Pixels blank(size);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const float alpha = picture.AlphaAt((Vec2(x, y) + 0.5f) * step);
      blank.At({x, y}) = {255, 255, 255, static_cast<std::uint8_t>(alpha * 255 + 0.5f)};
    }
  }
  return std::make_shared<Texture>(std::move(blank));
}

}  // namespace

void PageCurl::SetPage(Sprite sprite, Vec2 size) {
  sprite_ = std::move(sprite);
  blank_ = sprite_ && sprite_->IsReadable() ? BlankOf(*sprite_) : nullptr;
  GetNode().SetSize(size);
  pull_ = {0, 0};
  settleTime_.reset();
  onFlat_ = {};
  SetMeshDirty();
}

void PageCurl::DragCornerTo(Vec2 point) {
  const Rect page = GetNode().LocalRect();
  pull_ = point - Vec2(page.Max().x, page.min.y);
  settleTime_.reset();
  SetMeshDirty();
}

void PageCurl::Release(Action onFlat) {
  settleTime_ = 0;
  onFlat_ = std::move(onFlat);
}

void PageCurl::Update() {
  constexpr float kSettleSeconds = 1;
  if (!settleTime_) return;
  SetMeshDirty();

  const auto pullLeft = [this] { return 1 - Easings::OutQuad(*settleTime_ / kSettleSeconds); };
  const float before = pullLeft();
  *settleTime_ += Time::Delta();
  if (*settleTime_ < kSettleSeconds && pullLeft() > 0) {
    pull_ *= pullLeft() / before;
    return;
  }

  pull_ = {0, 0};
  settleTime_.reset();
  if (const Action onFlat = std::exchange(onFlat_, {})) onFlat();
}

void PageCurl::Draw(DrawList& list, const DrawState& state) {
  constexpr Color kPaper{1, 0.98f, 0.95f, 1};
  constexpr Color kShowThrough{1, 1, 1, 0.16f};

  Graphic::Draw(list, state);
  if (back_.indices.empty()) return;
  DrawShadow(list, state);
  list.Add(back_, GetNode().LocalToWorld(), {.texture = blank_.get(), .tint = kPaper * GetColor()}, state);
  list.Add(back_, GetNode().LocalToWorld(), {.texture = sprite_.get(), .tint = kShowThrough * GetColor()}, state);
}

void PageCurl::BuildMesh(Mesh& mesh) {
  constexpr int kStrips = 20;  // round the cylinder
  constexpr float kLeastRadius = 0.01f;

  back_.Clear();
  const Rect page = GetNode().LocalRect();
  const float radius = CurlRadius();
  if (radius < kLeastRadius) return mesh.AddRect(page, {{0, 0}, {1, 1}});

  const float pulled = glm::length(pull_), arc = kPi * radius;
  const Vec2 direction = -pull_ / pulled;
  const Roll roll{Vec2(page.Max().x, page.min.y) - direction * (pulled + arc) / 2.0f, direction, radius};
  const float beyondPage = glm::length(page.size) + pulled + arc;

  AddStrip(mesh, page, roll, -beyondPage, 0);
  for (int i = 0; i < kStrips; ++i) {
    const auto at = static_cast<float>(i);
    AddStrip(i < kStrips / 2 ? mesh : back_, page, roll, arc * at / kStrips, arc * (at + 1) / kStrips);
  }
  AddStrip(back_, page, roll, arc, beyondPage);
}

float PageCurl::CurlRadius() const {
  constexpr float kShareOfPage = 0.085f;  // of its diagonal
  // The curl tightens to nothing as the corner comes down, which leaves the page exactly flat.
  return std::min(glm::length(GetNode().Size()) * kShareOfPage, glm::length(pull_) / kPi);
}

void PageCurl::DrawShadow(DrawList& list, const DrawState& state) const {
  // Faint copies of the raised part, scattered evenly over a disc, add up to a soft shadow. Lengths are in radii.
  constexpr int kCopies = 24;
  constexpr Color kCopyColor{0.23f, 0.16f, 0.3f, 0.018f};
  constexpr Vec2 kFall{0.05f, -0.3f};
  constexpr float kSoftness = 0.5f;
  constexpr float kGoldenAngle = 2.39996f;

  for (int i = 0; i < kCopies; ++i) {
    const auto at = static_cast<float>(i);
    const Vec2 scatter =
        std::sqrt((at + 0.5f) / kCopies) * Vec2(std::cos(at * kGoldenAngle), std::sin(at * kGoldenAngle));
    const Affine shift{.origin = {(kFall + scatter * kSoftness) * CurlRadius(), 0}};
    list.Add(back_, GetNode().LocalToWorld() * shift, {.texture = blank_.get(), .tint = kCopyColor * GetColor()},
             state);
  }
}
