/*
 * Keeps a picture in main memory until it is first bound, then moves it to the device with its
 * mipmaps. SetPixels stores the picture as pending and derives its opacity and visible area; Bind
 * creates the device texture if there is none and calls Upload, which consumes what is pending.
 * AlphaAt and ReadPixels therefore check for pending pixels to decide where to read. Pending
 * pixels have straight alpha, those on the device premultiplied.
 */
#include "engine/graphics/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/run_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/pixels.h"
#include "engine/graphics/renderer.h"

namespace {

/// Every texture holds a share of the token.
struct TextureCensus {
  std::shared_ptr<void> token = std::make_shared<char>();
};

/// The coarsest mipmap is an eighth of the picture's width.
constexpr int kLastMipmap = 3;
/// How far, in pixels, filtering can carry a colour.
constexpr int kFilterReach = 2 << kLastMipmap;

Rect FindVisibleArea(const Pixels& pixels) {
  const auto isVisible = [](Color32 pixel) { return pixel.a != 0; };
  const Vec2Int size = pixels.Size();
  // Starting min at the far corner and max at zero lets the first visible row set both. If max.y
  // is still 0 after the loop, nothing is visible.
  Vec2Int min = size;
  Vec2Int max(0);
  for (int y = 0; y < size.y; ++y) {
    const auto row = pixels.Data().subspan(static_cast<size_t>(y) * size.x, size.x);
    const auto first = std::find_if(row.begin(), row.end(), isVisible);
    if (first == row.end()) continue;
    min = glm::min(min, Vec2Int(first - row.begin(), y));
    max = glm::max(max, Vec2Int(row.rend() - std::find_if(row.rbegin(), row.rend(), isVisible), y + 1));
  }
  if (max.y == 0) return {};
  // The margin takes in colour that filtering spreads: with a reach of 16 in a picture 64 pixels
  // wide, columns 20 to 30 become 4 to 46, or 0.0625 to 0.71875.
  return Rect::FromCorners(Vec2(glm::max(min - kFilterReach, 0)) / Vec2(size),
                           Vec2(glm::min(max + kFilterReach, size)) / Vec2(size));
}

void Premultiply(Pixels& pixels) {
  for (Color32& pixel : pixels.Data()) {
    // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25727 / 255 = 100.
    const auto scaled = [&](unsigned channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
    pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
  }
}

/// The next mipmap: each pixel is the mean of the four nearest to its centre.
Pixels Halved(const Pixels& source) {
  const Vec2Int from = source.Size();
  const Vec2Int to = glm::max(from / 2, 1);
  // The first of the two source pixels around a target pixel's centre. From 5 pixels to 2 these
  // are 0 and 3, so pixels 0, 1 and 3, 4 are averaged and 2 is left out.
  const auto firstOf = [&](int axis, int i) { return ((2 * i + 1) * from[axis] - to[axis]) / (2 * to[axis]); };
  std::vector<int> columns(to.x);
  for (int x = 0; x < to.x; ++x) columns[x] = firstOf(0, x);
  // Zero along a side of one pixel, so the same pixel is taken twice instead of one past the edge.
  const Vec2Int next = glm::min(from - 1, 1);

  Pixels half(to);
  Color32* out = half.Data().data();
  for (int y = 0; y < to.y; ++y) {
    const Color32* upper = source.Data().data() + firstOf(1, y) * from.x;
    const Color32* lower = upper + next.y * from.x;
    for (const int x : columns) {
      const Color32 a = upper[x], b = upper[x + next.x], c = lower[x], d = lower[x + next.x];
      const auto mean = [&](auto channel) {
        return std::uint8_t((a.*channel + b.*channel + c.*channel + d.*channel + 2) / 4);
      };
      *out++ = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
    }
  }
  return half;
}

}  // namespace

struct Texture::Storage {
  std::shared_ptr<void> censusToken = RunState<TextureCensus>().token;
  /// Until it is uploaded.
  Pixels pending;
  /// After that, unless it is opaque.
  std::vector<std::uint8_t> alpha;
  Handle<Device> device;
  GLuint name = 0;
};

Texture::Texture(Vec2Int size) : size_(size), storage_(std::make_unique<Storage>()) {
  if (size.x < 1 || size.y < 1) throw std::invalid_argument("a texture needs at least one pixel");
}

Texture::Texture(Pixels pixels, std::string name) : Texture(pixels.Size()) {
  name_ = std::move(name);
  // SetPixels refuses a texture that is not readable, so this comes first.
  readable_ = true;
  SetPixels(std::move(pixels));
}

Texture::~Texture() {
  if (storage_->device) glDeleteTextures(1, &storage_->name);
}

// The census holds one share itself, which is taken off.
int Texture::LiveCount() { return static_cast<int>(RunState<TextureCensus>().token.use_count()) - 1; }

float Texture::AlphaAt(Vec2Int pixel) const {
  // An opaque texture stores no alpha and a render texture has none at hand, so both answer 1.
  if (opaque_ || !readable_) return 1;
  pixel = glm::clamp(pixel, Vec2Int(0), size_ - 1);
  const Pixels& pending = storage_->pending;
  return (pending.IsEmpty() ? storage_->alpha[pixel.y * size_.x + pixel.x] : pending.At(pixel).a) / 255.0f;
}

Pixels Texture::ReadPixels() const {
  return storage_->pending.IsEmpty() ? Device::Get().GetRenderer().Read(*this) : storage_->pending;
}

void Texture::SetPixels(Pixels pixels) {
  if (!readable_ || pixels.IsEmpty()) throw std::invalid_argument("these pixels cannot be put into this texture");
  size_ = pixels.Size();
  opaque_ = std::all_of(pixels.Data().begin(), pixels.Data().end(), [](Color32 pixel) { return pixel.a == 255; });
  visibleArea_ = FindVisibleArea(pixels);
  storage_->pending = std::move(pixels);
}

unsigned Texture::Bind() const {
  const bool isNew = !storage_->device;
  if (isNew) {
    storage_->device = &Device::Get();
    glGenTextures(1, &storage_->name);
  }
  glBindTexture(GL_TEXTURE_2D, storage_->name);
  if (isNew) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default filter would need mipmaps, which a render texture lacks. Upload chooses another
    // filter once it has made some.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  Upload(isNew);
  return storage_->name;
}

void Texture::Upload(bool) const {
  if (storage_->pending.IsEmpty()) return;
  Pixels pixels = std::exchange(storage_->pending, {});
  storage_->alpha = std::vector<std::uint8_t>(opaque_ ? 0 : pixels.Data().size());
  if (!opaque_) {
    std::transform(pixels.Data().begin(), pixels.Data().end(), storage_->alpha.begin(), [](Color32 c) { return c.a; });
    Premultiply(pixels);
  }
  // One mipmap at a time: blending two would double the work of a software rasteriser.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  // Tells GL where the chain ends; otherwise a larger picture would count as incomplete for want
  // of its smaller levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLastMipmap);
  // Made here, since a software rasteriser would first compile a shader to make them.
  for (int level = 0; level <= kLastMipmap; ++level) {
    // Halving follows Premultiply, so transparent pixels add no colour to the mean.
    if (level > 0) pixels = Halved(pixels);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pixels.Size().x, pixels.Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.Data().data());
  }
}
