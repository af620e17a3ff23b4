/*
 * Holds pictures in memory and converts them to and from PNG with libspng, one row at a time. PNG
 * stores the top row first and `Pixels` the bottom one, so both directions flip the rows. Each
 * library call goes through `Check`, which turns an error code into an exception naming the
 * origin.
 */
#include "engine/graphics/pixels.h"

#include <fmt/core.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/io/files.h"

namespace {

using Codec = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

/// Covers and previews are saved during play, so speed counts for more than size.
constexpr int kCompressionLevel = 2;

/// The end of the last row is reported as a code of its own, and is no error.
void Check(int code, std::string_view origin) {
  if (code != SPNG_OK && code != SPNG_EOI) throw std::runtime_error(fmt::format("{}: {}", origin, spng_strerror(code)));
}

}  // namespace

// The index of the row just past the top equals the number of pixels: 3 by 2 gives 6, so 24 bytes.
// Negative sides count as 0. `size_` must be declared before `bytes_`, which is computed from it.
Pixels::Pixels(Vec2Int size, Color32 fill) : size_(glm::max(size, 0)), bytes_(IndexOf({0, size_.y}) * sizeof(Color32)) {
  // The bytes already start at zero, so a fill of zeros needs no second pass.
  if (fill != Color32()) std::ranges::fill(Data(), fill);
}

Pixels Pixels::DecodePng(std::string_view bytes, std::string_view origin) {
  const Codec codec(spng_ctx_new(0), spng_ctx_free);
  // Set before the header is read, so an oversized picture is refused before memory is taken for
  // it.
  Check(spng_set_image_limits(codec.get(), kMaxSide, kMaxSide), origin);
  Check(spng_set_png_buffer(codec.get(), bytes.data(), bytes.size()), origin);
  spng_ihdr header{};
  Check(spng_get_ihdr(codec.get(), &header), origin);
  // In progressive mode this only prepares the decoding. The rows follow in the loop.
  Check(spng_decode_image(codec.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE), origin);

  Pixels pixels(Vec2Int(header.width, header.height));
  for (int code = SPNG_OK; code != SPNG_EOI;) {
    spng_row_info row{};
    // The row number is asked for rather than counted, since an interlaced PNG visits rows in
    // several passes. In a picture 4 high, row 0 goes to y = 3.
    Check(spng_get_row_info(codec.get(), &row), origin);
    code =
        spng_decode_row(codec.get(), &pixels.At({0, header.height - 1 - row.row_num}), header.width * sizeof(Color32));
    Check(code, origin);
  }
  return pixels;
}

Pixels Pixels::LoadPng(const std::filesystem::path& path) { return DecodePng(Files::Read(path), path.string()); }

std::string Pixels::EncodePng() const {
  constexpr std::string_view kOrigin = "encoding a PNG";
  const Codec codec(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  Check(spng_set_option(codec.get(), SPNG_ENCODE_TO_BUFFER, 1), kOrigin);
  Check(spng_set_option(codec.get(), SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel), kOrigin);
  Check(spng_set_option(codec.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP), kOrigin);
  spng_ihdr header{.width = static_cast<std::uint32_t>(size_.x),
                   .height = static_cast<std::uint32_t>(size_.y),
                   .bit_depth = 8,
                   .color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
  Check(spng_set_ihdr(codec.get(), &header), kOrigin);
  Check(spng_encode_image(codec.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE),
        kOrigin);
  for (int y = size_.y - 1; y >= 0; --y) {
    Check(spng_encode_row(codec.get(), &Data()[IndexOf({0, y})], size_.x * sizeof(Color32)), kOrigin);
  }

  size_t length = 0;
  int code = SPNG_OK;
  // The caller owns this buffer, which comes from malloc. It is held before the code is checked,
  // so it is freed even if that throws.
  const std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(codec.get(), &length, &code), std::free);
  Check(code, kOrigin);
  return std::string(static_cast<const char*>(png.get()), length);
}

void Pixels::SavePng(const std::filesystem::path& path) const { Files::Write(path, EncodePng()); }
