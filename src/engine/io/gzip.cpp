/*
 * Compresses and decompresses gzip data in memory with zlib. Both directions go through `Pump`,
 * which runs one zlib step into a stack buffer and appends the result to the output. `Compressor`
 * keeps the deflate state between calls: any number of `Add`, then one `Finish`. `Compress` is the
 * same sequence for a single piece.
 */
#include "engine/io/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// 15 + 16 = 31: zlib takes the added 16 as a request for a gzip header and trailer around a 32 KiB
// window.
constexpr int kWindowWithGzipHeader = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// The stream only points into `input`, which must outlive its use.
z_stream StreamOver(std::string_view input) {
  if (!std::in_range<uInt>(input.size())) throw std::length_error("too much data for gzip");
  return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

/// Runs one round of `deflate` or `inflate`, appends what comes out and returns its status. Throws rather than let the
/// output pass `maxSize`.
int Pump(int (*step)(z_stream*, int), z_stream& stream, int flush, Bytes& output, size_t maxSize = Bytes().max_size()) {
  char buffer[1 << 16];
  stream.next_out = reinterpret_cast<Bytef*>(buffer);
  stream.avail_out = sizeof buffer;
  const int status = step(&stream, flush);
  const size_t produced = sizeof buffer - stream.avail_out;
  // Subtracting cannot wrap, since the output never passes `maxSize`. With a limit of 100000 and
  // 65536 bytes held, a round may add at most 34464.
  if (produced > maxSize - output.size()) throw std::runtime_error("the gzip stream holds too much data");
  output.append(buffer, produced);
  return status;
}

}  // namespace

namespace Gzip {

Bytes Compress(std::string_view bytes) {
  Compressor compressor;
  compressor.Add(bytes);
  return compressor.Finish();
}

struct Compressor::Stream {
  Stream() {
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kWindowWithGzipHeader, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw std::runtime_error("gzip compression failed");
    }
  }
  ~Stream() { deflateEnd(&z); }

  // Zeroed, so that zlib uses its own allocator.
  z_stream z{};
};

Compressor::Compressor() : stream_(std::make_unique<Stream>()) {}

// Defined here because deleting a `Stream` needs its full type.
Compressor::~Compressor() = default;

void Compressor::Add(std::string_view bytes) {
  const z_stream input = StreamOver(bytes);
  z_stream& stream = stream_->z;
  // Only the input fields are replaced; the others carry the compression under way.
  stream.next_in = input.next_in;
  stream.avail_in = input.avail_in;
  while (stream.avail_in > 0) {
    if (Pump(deflate, stream, Z_NO_FLUSH, output_) != Z_OK) throw std::runtime_error("gzip compression failed");
  }
}

Bytes Compressor::Finish() {
  // `Z_OK` under `Z_FINISH` means that the buffer filled up and more output waits.
  int status = Z_OK;
  while (status == Z_OK) status = Pump(deflate, stream_->z, Z_FINISH, output_);
  if (status != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
  return std::move(output_);
}

Bytes Decompress(std::string_view input, size_t maxSize) {
  z_stream stream = StreamOver(input);
  int status = inflateInit2(&stream, kWindowWithGzipHeader);
  const StreamGuard guard(&stream, inflateEnd);
  Bytes output;
  // Input that runs out before the end of a member leaves `inflate` without progress, which it
  // reports as `Z_BUF_ERROR`; empty input ends so too. `maxSize` covers all members together.
  while (status == Z_OK) {
    status = Pump(inflate, stream, Z_NO_FLUSH, output, maxSize);
    // A stream may be several members laid end to end.
    if (status == Z_STREAM_END && stream.avail_in > 0) status = inflateReset(&stream);
  }
  if (status == Z_BUF_ERROR) throw std::runtime_error("the gzip stream is cut off");
  if (status != Z_STREAM_END) throw std::runtime_error("the gzip stream is corrupt");
  return output;
}

}  // namespace Gzip
