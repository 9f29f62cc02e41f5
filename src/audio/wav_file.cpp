/*
 * Packs 16-bit mono samples into a RIFF/WAVE byte string and unpacks them again, refusing input
 * that fails a check. Encode writes format, digest and data in that order, and Decode relies on
 * it: it walks the chunks and finishes at the first data chunk, so the other two must already have
 * been seen. Both sides share Digest, so changing the hash makes files already written fail to
 * decode.
 */
#include "audio/wav_file.hpp"

#include <bit>
#include <cstring>

namespace audio {
namespace {

// The array also holds a terminator, so Encode appends exactly 4 bytes of it.
constexpr char kDigestChunk[] = "pkdg";
constexpr std::uint32_t kDigestBytes = 12;  // version (4) + digest (8)

void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put64(std::string& s, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::uint32_t Get32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  // Starts at the highest byte, so 2C 01 00 00 reads as 300. The unsigned cast stops bytes from
  // 0x80 up from sign-extending. Callers check the range first.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
std::uint16_t Get16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}
std::uint64_t Get64(const std::string& s, std::size_t at) {
  return static_cast<std::uint64_t>(Get32(s, at)) | (static_cast<std::uint64_t>(Get32(s, at + 4)) << 32);
}

}  // namespace

std::uint64_t WavFile::Digest(const std::vector<std::int16_t>& samples) {
  // FNV-1a over four samples at a time: fast enough for megabytes of music on every boot.
  std::uint64_t h = 1469598103934665603ull;
  std::size_t i = 0;
  for (; i + 4 <= samples.size(); i += 4) {
    std::uint64_t word = 0;
    // Going through uint16_t keeps a negative sample inside its own 16 bits: -1 becomes 0xFFFF and
    // leaves its neighbours alone. Shifts make the word the same on either byte order.
    for (int k = 0; k < 4; ++k) word |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(samples[i + k])) << (16 * k);
    h = (h ^ word) * 1099511628211ull;
  }
  // The last one to three samples are hashed singly: six samples take one word step and two single
  // ones.
  for (; i < samples.size(); ++i) h = (h ^ static_cast<std::uint16_t>(samples[i])) * 1099511628211ull;
  return h;
}

std::string WavFile::Encode(const std::vector<std::int16_t>& samples, int rate, std::uint32_t version) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + 8 + kDigestBytes + dataBytes);
  s += "RIFF";
  // Counts everything after the first 8 bytes. Two samples give 4 + 24 + 20 + 12 = 60 in a 68-byte
  // file.
  Put32(s, 4 + (8 + 16) + (8 + kDigestBytes) + (8 + dataBytes));
  s += "WAVE";
  s += "fmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, static_cast<std::uint32_t>(rate));
  Put32(s, static_cast<std::uint32_t>(rate) * 2);
  Put16(s, 2);
  Put16(s, 16);
  s.append(kDigestChunk, 4);
  Put32(s, kDigestBytes);
  Put32(s, version);
  Put64(s, Digest(samples));
  s += "data";
  Put32(s, dataBytes);
  if constexpr (std::endian::native == std::endian::little) {
    s.append(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
  } else {
    for (std::int16_t v : samples) Put16(s, static_cast<std::uint16_t>(v));
  }
  return s;
}

bool WavFile::Decode(const std::string& bytes, int rate, std::uint32_t version, std::vector<std::int16_t>& out,
                     std::string& error) {
  // The length test runs first, so the reads at offsets 4 and 8 stay in range and the subtraction
  // below can't wrap.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a WAV file";
    return false;
  }
  if (Get32(bytes, 4) != bytes.size() - 8) {
    error = "size field says " + std::to_string(Get32(bytes, 4) + 8ull) + " bytes, file has " +
            std::to_string(bytes.size());
    return false;
  }
  bool haveFormat = false, haveDigest = false;
  std::uint64_t digest = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = Get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Comparing with the bytes left avoids a sum that could overflow; the loop condition
    // guarantees body is within the file.
    if (size > bytes.size() - body) {
      error = "chunk '" + id + "' runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      // A longer format chunk is accepted; a shorter one is refused before its fields are read.
      if (size < 16 || Get16(bytes, body) != 1 || Get16(bytes, body + 2) != 1 ||
          Get32(bytes, body + 4) != static_cast<std::uint32_t>(rate) || Get16(bytes, body + 14) != 16) {
        error = "not 16-bit mono PCM at " + std::to_string(rate) + " Hz";
        return false;
      }
      haveFormat = true;
    } else if (id == kDigestChunk) {
      if (size != kDigestBytes) {
        error = "digest chunk has the wrong size";
        return false;
      }
      if (Get32(bytes, body) != version) {
        error = "written by synthesizer version " + std::to_string(Get32(bytes, body));
        return false;
      }
      digest = Get64(bytes, body + 4);
      haveDigest = true;
    } else if (id == "data") {
      if (!haveFormat || !haveDigest) {
        error = "format or digest chunk missing before the data";
        return false;
      }
      if (size % 2 != 0) {
        error = "odd number of data bytes";
        return false;
      }
      // Earlier failures leave the caller's vector untouched; a digest mismatch empties it.
      out.resize(size / 2);
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out.data(), bytes.data() + body, size);
      } else {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::int16_t>(Get16(bytes, body + 2 * i));
      }
      if (Digest(out) != digest) {
        out.clear();
        error = "samples do not match their digest";
        return false;
      }
      return true;
    }
    // Unknown chunks are skipped too. Chunks start on even offsets, so a size of 5 advances 6
    // bytes past the header.
    at = body + size + (size & 1);
  }
  error = "no data chunk";
  return false;
}

}  // namespace audio
