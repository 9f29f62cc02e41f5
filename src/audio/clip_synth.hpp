#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "audio/dsp.hpp"

namespace audio {

class ClipCache;

/// What a clip is for: a one-shot effect, an effect loop (engine hum) or a music track.
enum class ClipKind { Effect, Loop, Music };

/// A rendered clip: 16-bit mono PCM at ClipSynth::SampleRate.
struct PcmClip {
  std::string Name;
  ClipKind Kind = ClipKind::Effect;
  std::vector<std::int16_t> Samples;
  /// Length in seconds.
  double Seconds() const { return static_cast<double>(Samples.size()) / dsp::kRate; }
};

/// Every sound of the game, synthesized by code: the effects, the effect loops and the music.
/// Rendered clips are kept in a cache directory; music can be prepared on a worker thread whose
/// only output is finished clips, taken on the main thread with TakeReady().
class ClipSynth {
public:
  /// Sample rate of every clip in Hz: the mixer's own rate, so clips play without resampling.
  static constexpr int SampleRate = dsp::kRate;
  /// Version of the synthesis; bump it whenever any clip's sound changes so caches are redrawn.
  static constexpr std::uint32_t Version = 1;

  /// A synthesizer caching into `cacheDirectory`; empty means no cache (every clip is rendered).
  explicit ClipSynth(std::string cacheDirectory = {});
  /// Stops the worker (it abandons the clip it is on) and waits for it.
  ~ClipSynth();
  ClipSynth(const ClipSynth&) = delete;
  ClipSynth& operator=(const ClipSynth&) = delete;

  /// Names of every clip, effects and loops first, then music.
  static const std::vector<std::string>& Names();
  /// Names of the clips of one kind.
  static std::vector<std::string> Names(ClipKind kind);
  static bool Has(std::string_view name);
  /// Kind of a known clip (Effect for an unknown name).
  static ClipKind KindOf(std::string_view name);
  /// Length in samples without rendering (0 for an unknown name).
  static std::size_t LengthSamples(std::string_view name);
  /// Length in seconds without rendering (0 for an unknown name).
  static double LengthSeconds(std::string_view name);
  /// Renders a clip with no cache involved; the same name always gives the same samples.
  /// Empty for an unknown name or when `cancel` turns true.
  static std::vector<std::int16_t> Render(std::string_view name, const std::atomic<bool>* cancel = nullptr);

  /// The clip from the cache, else rendered now and cached. Main thread (logs). None for an unknown name.
  std::optional<PcmClip> Load(std::string_view name);
  /// The clip if the cache holds a sound copy of it; never renders (a missing or damaged file
  /// gives none, and preparing the clip later reports and replaces it). Main thread.
  std::optional<PcmClip> LoadCached(std::string_view name) const;
  /// Starts preparing these clips (cache or render) on a worker thread, in this order. False,
  /// with a log line, if a batch is still running or a name is unknown.
  bool StartBackground(const std::vector<std::string>& names);
  /// Clips the worker has finished since the last call, and logs what it reported. Main thread.
  std::vector<PcmClip> TakeReady();
  /// True while a started clip has not been taken yet.
  bool BackgroundPending() const;
  /// Waits for the worker to finish its batch. For tools, tests and benchmarks: the game's
  /// frame loop never calls it.
  void FinishBackground();
  /// The cache directory ("" without a cache).
  std::string CacheDirectory() const;

private:
  struct Report {
    bool WriteFailure;
    std::string Text;
  };
  struct Job {
    std::string Name;
    PcmClip Clip;
    std::vector<Report> Reports;
    std::atomic<bool> Done{false};
    bool Taken = false;
  };
  // Shared by Load and the worker: no logging here, reports go back to the main thread.
  PcmClip Prepare(std::string_view name, std::vector<Report>& reports, const std::atomic<bool>* cancel) const;
  void LogReports(const std::vector<Report>& reports);
  void JoinWorker();

  std::unique_ptr<ClipCache> _cache;
  bool _writeFailureLogged = false;
  std::vector<std::unique_ptr<Job>> _jobs;
  std::atomic<bool> _cancel{false};
  std::thread _worker;
};

}  // namespace audio
