#pragma once

#include <memory>
#include <string_view>

#include "engine/io/bytes.h"

/// The gzip format of RFC 1952.
namespace Gzip {

/// At the best ratio.
Bytes Compress(std::string_view bytes);

/// Makes one stream a piece at a time, at the best ratio, for a caller that does something between the pieces.
class Compressor {
 public:
  Compressor();
  ~Compressor();
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  void Add(std::string_view bytes);
  /// Ends the stream and gives it whole. Nothing may be added afterwards.
  Bytes Finish();

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  Bytes output_;
};
/// Throws when the stream is corrupt or cut off, or holds more than `maxSize` bytes.
Bytes Decompress(std::string_view stream, size_t maxSize = size_t{256} << 20);

}  // namespace Gzip
