#pragma once

#include <string_view>

#include "engine/io/bytes.h"

/// The gzip format of RFC 1952.
namespace Gzip {

/// At the best ratio.
Bytes Compress(std::string_view bytes);
/// Throws when the stream is corrupt or cut off, or holds more than `maxSize` bytes.
Bytes Decompress(std::string_view stream, size_t maxSize = size_t{256} << 20);

}  // namespace Gzip
