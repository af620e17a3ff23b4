#pragma once

#include <string>
#include <string_view>

#include "engine/io/bytes.h"

/// Digests, secrets and encryption.
namespace Crypto {

/// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// Unpredictable, whatever seed `Random` has: two lower-case hexadecimal digits for each random byte.
std::string RandomHex(int byteCount);
/// A random id in its lower-case form of 36 characters with hyphens.
std::string NewGuid();

/// AES-256-GCM under a key derived from the password with a random salt.
Bytes Encrypt(std::string_view plain, std::string_view password);
/// Throws when the password is wrong or a byte has changed.
Bytes Decrypt(std::string_view sealed, std::string_view password);

}  // namespace Crypto
