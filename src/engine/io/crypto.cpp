/*
 * Hashes bytes, makes random ids and seals content under a password with AES-256-GCM. `Encrypt`
 * writes a header with a fresh salt and nonce, and `Cipher` reads them back from it in both
 * directions, so the same password gives the same key. A `Cipher` serves one message: `Apply`
 * first, then `MakeTag` or `MatchesTag`.
 */
#include "engine/io/crypto.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace {

// Sealed bytes are the magic, the salt, the nonce, the cipher text and the tag, in this order.
constexpr std::string_view kMagic = "QENC1";
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
// 5 + 16 + 12 = 33 bytes, so even empty content takes 49 with its tag.
constexpr size_t kHeaderSize = kMagic.size() + kSaltSize + kNonceSize;
constexpr size_t kTagSize = 16;
constexpr size_t kKeySize = 32;
/// The key is derived within a frame, which limits the work that can go into it.
constexpr int kKeyRounds = 50'000;

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(Bytes& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Check(int result) {
  if (result != 1) throw std::runtime_error("the cryptography library failed");
}

Bytes RandomBytes(size_t count) {
  Bytes bytes(count, 0);
  Check(RAND_bytes(Out(bytes), count));
  return bytes;
}

// Bytes are read as unsigned, or those from 0x80 up could turn negative. The width of two keeps
// leading zeros: 10 becomes "0a".
std::string Hex(std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

/// One pass of the cipher, set up from a header.
class Cipher {
 public:
  // The values are those that `EVP_CipherInit_ex` takes for its direction.
  enum Direction { kDecrypt = 0, kEncrypt = 1 };

  // The header may have more bytes after it, as when `Decrypt` passes the whole sealed text, but
  // it must not be shorter than `kHeaderSize`.
  Cipher(Direction direction, std::string_view header, std::string_view password) {
    const std::string_view salt = header.substr(kMagic.size(), kSaltSize);
    const std::string_view nonce = header.substr(kMagic.size() + kSaltSize, kNonceSize);
    Bytes key(kKeySize, 0);
    Check(PKCS5_PBKDF2_HMAC(password.data(), password.size(), In(salt), salt.size(), kKeyRounds, EVP_sha256(),
                            key.size(), Out(key)));
    Check(EVP_CipherInit_ex(context_.get(), EVP_aes_256_gcm(), nullptr, In(key), In(nonce), direction));
  }

  // The output is as long as the input, since GCM adds no padding. When decrypting, it must not be
  // used before `MatchesTag` has agreed.
  Bytes Apply(std::string_view input) {
    Bytes output(input.size(), 0);
    int size = 0;
    if (!input.empty()) Check(EVP_CipherUpdate(context_.get(), Out(output), &size, In(input), input.size()));
    return output;
  }
  Bytes MakeTag() {
    Check(Finish());
    Bytes tag(kTagSize, 0);
    Check(EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_GET_TAG, tag.size(), tag.data()));
    return tag;
  }
  // The tag has to be set before `Finish`, which does the comparing. A mismatch is an answer and
  // not a library failure, so it bypasses `Check`.
  bool MatchesTag(Bytes tag) {
    Check(EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_SET_TAG, tag.size(), tag.data()));
    return Finish() == 1;
  }

 private:
  int Finish() {
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int size = 0;
    return EVP_CipherFinal_ex(context_.get(), rest, &size);
  }

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

}  // namespace

namespace Crypto {

std::string Sha256Hex(std::string_view bytes) {
  Bytes digest(SHA256_DIGEST_LENGTH, 0);
  Check(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_sha256(), nullptr));
  return Hex(digest);
}

std::string RandomHex(int byteCount) { return Hex(RandomBytes(byteCount)); }

std::string NewGuid() {
  Bytes bytes = RandomBytes(16);
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // the version and the variant of a random id, as in RFC 4122
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  std::string text = Hex(bytes);
  // The positions count the dashes already put in: 8, 12 + 1, 16 + 2 and 20 + 3.
  for (const size_t position : {8, 13, 18, 23}) text.insert(position, "-");
  return text;
}

// The random header makes two sealings of the same content differ.
Bytes Encrypt(std::string_view plain, std::string_view password) {
  Bytes sealed = Bytes(kMagic) + RandomBytes(kSaltSize + kNonceSize);
  Cipher cipher(Cipher::kEncrypt, sealed, password);
  sealed += cipher.Apply(plain);
  return sealed + cipher.MakeTag();
}

Bytes Decrypt(std::string_view sealed, std::string_view password) {
  // The length is checked first, because the subtraction below would wrap around for shorter
  // input.
  if (sealed.size() < kHeaderSize + kTagSize || !sealed.starts_with(kMagic)) throw std::runtime_error("not encrypted");
  const size_t tagStart = sealed.size() - kTagSize;
  Cipher cipher(Cipher::kDecrypt, sealed, password);
  Bytes plain = cipher.Apply(sealed.substr(kHeaderSize, tagStart - kHeaderSize));
  if (!cipher.MatchesTag(Bytes(sealed.substr(tagStart)))) throw std::runtime_error("wrong password or damaged content");
  return plain;
}

}  // namespace Crypto
