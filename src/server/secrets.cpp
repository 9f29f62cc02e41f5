/*
 * Turns random bytes from OpenSSL's generator and SHA-256 digests into text through one shared hex
 * helper, which gives two lower-case digits for a byte.
 */
#include "server/secrets.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {
std::string Hex(const unsigned char* data, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // High four bits first, so the byte 0x3f becomes "3f".
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}
}  // namespace

std::string RandomHex(int bytes) {
  std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
  // RAND_bytes returns 1 only on success; throwing keeps a buffer it did not fill from being used.
  if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("the system's random generator failed");
  return Hex(buffer.data(), buffer.size());
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

}  // namespace server
