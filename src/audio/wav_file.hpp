#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

/// The clip cache's file format: a standard 16-bit mono PCM WAV file (any player opens it) with
/// one extra chunk holding the synthesizer version and a digest of the samples, so a damaged or
/// outdated file is recognised instead of played.
class WavFile {
public:
  /// The whole file for these samples at `rate` Hz.
  static std::string Encode(const std::vector<std::int16_t>& samples, int rate, std::uint32_t version);
  /// Reads a file written by Encode; false with a reason in `error` when it is not one of ours, of
  /// another rate or version, truncated, or its samples do not match their digest.
  static bool Decode(const std::string& bytes, int rate, std::uint32_t version, std::vector<std::int16_t>& out,
                     std::string& error);
  /// 64-bit FNV-1a digest of the samples.
  static std::uint64_t Digest(const std::vector<std::int16_t>& samples);
};

}  // namespace audio
