#pragma once

#include <string>
#include <string_view>

/// The two encodings of RFC 4648.
namespace Base64 {

std::string Encode(std::string_view bytes);
/// With "-" and "_" for "+" and "/", and without the padding, so that it can be a file name.
std::string EncodeUrlSafe(std::string_view bytes);

}  // namespace Base64
