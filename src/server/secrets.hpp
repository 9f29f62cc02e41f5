#pragma once
#include <string>

namespace server {

/// `bytes` random bytes from the system's generator, as lower-case hex.
std::string RandomHex(int bytes);
/// SHA-256 of `text` as lower-case hex: credentials are stored only as this hash.
std::string Sha256Hex(const std::string& text);

}  // namespace server
