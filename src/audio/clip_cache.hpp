#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

/// Rendered clips kept as files "<name>-v<version>.wav" in one directory, so a warm boot reads
/// them instead of synthesizing. Holds no mutable state and never logs: the worker thread uses
/// it too, and reports go back to the caller.
class ClipCache {
public:
  enum class Status { Loaded, Missing, Corrupt };

  /// A cache in `directory` (created when missing) for clips of that synthesizer version and rate.
  ClipCache(std::string directory, std::uint32_t version, int rate);
  /// False when the directory could not be created; `error` says why.
  bool Ready(std::string& error) const;
  const std::string& Directory() const { return _directory; }
  /// The file a clip is cached in.
  std::string PathFor(std::string_view name) const;
  /// Reads a clip that must have `expectedSamples` samples; on Corrupt `error` says what is wrong.
  Status Load(std::string_view name, std::size_t expectedSamples, std::vector<std::int16_t>& out,
              std::string& error) const;
  /// Writes the clip atomically (temporary file, then rename); false with `error` on failure.
  bool Store(std::string_view name, const std::vector<std::int16_t>& samples, std::string& error) const;
  /// Deletes files of these clips written by other versions and temporary files left by
  /// interrupted writes; returns how many were removed.
  int RemoveStale(const std::vector<std::string>& names) const;

private:
  std::string _directory;
  std::uint32_t _version;
  int _rate;
  std::string _createError;
};

}  // namespace audio
