/*
 * Encodes with OpenSSL and derives the URL-safe form from the plain one.
 */
#include "engine/io/base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace Base64 {

std::string Encode(std::string_view bytes) {
  // Every three bytes begun take four characters: 4 bytes give 6 / 3 * 4 = 8.
  std::string text((bytes.size() + 2) / 3 * 4, 0);
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                  bytes.size());
  return text;
}

std::string EncodeUrlSafe(std::string_view bytes) {
  std::string text = Encode(bytes);
  std::erase(text, '=');
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

}  // namespace Base64
