/*
 * Maps clip names to effect recipes or music tracks and produces their samples, from the cache if
 * possible and by rendering otherwise. The main thread calls Load or LoadCached for a clip at
 * once, or hands a batch to StartBackground and collects results with TakeReady. The worker
 * touches a job until it sets Done with release order; the main thread reads the job after seeing
 * Done with acquire order, so no lock is needed. Problems found in Prepare travel as reports and
 * are logged on the main thread.
 */
#include "audio/clip_synth.hpp"

#include "audio/clip_cache.hpp"
#include "audio/effect_synth.hpp"
#include "audio/music_synth.hpp"
#include "engine/log.hpp"

namespace audio {

ClipSynth::ClipSynth(std::string cacheDirectory) {
  if (cacheDirectory.empty()) return;
  _cache = std::make_unique<ClipCache>(std::move(cacheDirectory), Version, SampleRate);
  std::string error;
  if (!_cache->Ready(error)) {
    engine::Log::Warning("audio cache disabled: " + error);
    // A null _cache is what the other methods test, so a directory that cannot be created simply
    // means rendering.
    _cache.reset();
    return;
  }
  _cache->RemoveStale(Names());
}

ClipSynth::~ClipSynth() {
  // Set before joining, or the destructor would wait for the whole batch. The join must happen
  // here because the worker uses _cache and the jobs, which are destroyed after this body.
  _cancel.store(true);
  JoinWorker();
}

const std::vector<std::string>& ClipSynth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& r : EffectSynth::Recipes()) v.emplace_back(r.Name);
    for (const auto& m : MusicSynth::Names()) v.push_back(m);
    return v;
  }();
  return names;
}

std::vector<std::string> ClipSynth::Names(ClipKind kind) {
  std::vector<std::string> v;
  for (const auto& n : Names())
    if (KindOf(n) == kind) v.push_back(n);
  return v;
}

bool ClipSynth::Has(std::string_view name) { return EffectSynth::Find(name) || MusicSynth::Has(name); }

ClipKind ClipSynth::KindOf(std::string_view name) {
  if (MusicSynth::Has(name)) return ClipKind::Music;
  const EffectRecipe* r = EffectSynth::Find(name);
  return r && r->Loop ? ClipKind::Loop : ClipKind::Effect;
}

std::size_t ClipSynth::LengthSamples(std::string_view name) {
  if (const EffectRecipe* r = EffectSynth::Find(name)) return EffectSynth::LengthSamples(*r);
  return MusicSynth::LengthSamples(name);
}

double ClipSynth::LengthSeconds(std::string_view name) {
  return static_cast<double>(LengthSamples(name)) / SampleRate;
}

std::vector<std::int16_t> ClipSynth::Render(std::string_view name, const std::atomic<bool>* cancel) {
  if (const EffectRecipe* r = EffectSynth::Find(name)) return EffectSynth::Render(*r);
  return MusicSynth::Render(name, cancel);
}

// Returns a clip with empty Samples when cancelled. A damaged cache file is reported, rendered
// anew and overwritten by Store.
PcmClip ClipSynth::Prepare(std::string_view name, std::vector<Report>& reports,
                           const std::atomic<bool>* cancel) const {
  PcmClip clip;
  clip.Name = std::string(name);
  clip.Kind = KindOf(name);
  const std::size_t expected = LengthSamples(name);
  if (_cache) {
    std::string error;
    switch (_cache->Load(name, expected, clip.Samples, error)) {
      case ClipCache::Status::Loaded: return clip;
      case ClipCache::Status::Corrupt:
        reports.push_back({false, "audio cache file " + _cache->PathFor(name) + " is unusable (" + error +
                                      "); rendering it again"});
        break;
      case ClipCache::Status::Missing: break;
    }
  }
  clip.Samples = Render(name, cancel);
  // Must come before Store, so that a cancelled render is never cached.
  if (clip.Samples.size() != expected) {  // cancelled
    clip.Samples.clear();
    return clip;
  }
  if (_cache) {
    std::string error;
    // A failed write costs just the caching; the clip is still returned.
    if (!_cache->Store(name, clip.Samples, error)) reports.push_back({true, "audio cache not written: " + error});
  }
  return clip;
}

void ClipSynth::LogReports(const std::vector<Report>& reports) {
  for (const Report& r : reports) {
    // An unwritable cache would otherwise repeat the same line for every clip.
    if (r.WriteFailure) {
      if (_writeFailureLogged) continue;
      _writeFailureLogged = true;
    }
    engine::Log::Warning(r.Text);
  }
}

std::optional<PcmClip> ClipSynth::Load(std::string_view name) {
  if (!Has(name)) {
    engine::Log::Warning("audio: no clip named \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  std::vector<Report> reports;
  PcmClip clip = Prepare(name, reports, nullptr);
  LogReports(reports);
  return clip;
}

std::optional<PcmClip> ClipSynth::LoadCached(std::string_view name) const {
  if (!_cache || !Has(name)) return std::nullopt;
  PcmClip clip;
  clip.Name = std::string(name);
  clip.Kind = KindOf(name);
  std::string error;
  // A damaged file is dropped silently here, since Prepare will report it when the clip is
  // rendered.
  if (_cache->Load(name, LengthSamples(name), clip.Samples, error) != ClipCache::Status::Loaded) return std::nullopt;
  return clip;
}

bool ClipSynth::StartBackground(const std::vector<std::string>& names) {
  // Both checks run before anything changes, so a refused batch leaves the jobs and the worker as
  // they were.
  for (const auto& job : _jobs)
    if (!job->Done.load(std::memory_order_acquire)) {
      engine::Log::Warning("audio: background clips already in preparation; new batch refused");
      return false;
    }
  for (const auto& n : names)
    if (!Has(n)) {
      engine::Log::Warning("audio: no clip named \"" + n + "\"; background batch refused");
      return false;
    }
  // The old thread has finished its jobs but is still joinable, and assigning over a joinable
  // std::thread ends the program.
  JoinWorker();
  // Jobs of the previous batch not yet taken stay: TakeReady still hands them over.
  std::vector<Job*> batch;
  for (const auto& n : names) {
    auto job = std::make_unique<Job>();
    job->Name = n;
    // The raw pointer stays valid while _jobs grows, because the vector moves the unique_ptr and
    // not the Job.
    batch.push_back(job.get());
    _jobs.push_back(std::move(job));
  }
  _worker = std::thread([this, batch] {
    for (Job* job : batch) {
      if (!_cancel.load(std::memory_order_relaxed)) job->Clip = Prepare(job->Name, job->Reports, &_cancel);
      // Must be the worker's last touch of the job, as TakeReady may delete it right after.
      // Cancelled jobs are marked too, with an empty clip.
      job->Done.store(true, std::memory_order_release);
    }
  });
  return true;
}

std::vector<PcmClip> ClipSynth::TakeReady() {
  std::vector<PcmClip> ready;
  for (const auto& job : _jobs) {
    if (job->Taken || !job->Done.load(std::memory_order_acquire)) continue;
    job->Taken = true;
    LogReports(job->Reports);
    // Cancelled jobs have no samples and are dropped instead of being handed over.
    if (!job->Clip.Samples.empty()) ready.push_back(std::move(job->Clip));
  }
  std::erase_if(_jobs, [](const std::unique_ptr<Job>& j) { return j->Taken; });
  return ready;
}

bool ClipSynth::BackgroundPending() const {
  for (const auto& job : _jobs)
    if (!job->Taken) return true;
  return false;
}

// The finished clips still wait in _jobs for TakeReady.
void ClipSynth::FinishBackground() { JoinWorker(); }

std::string ClipSynth::CacheDirectory() const { return _cache ? _cache->Directory() : std::string(); }

void ClipSynth::JoinWorker() {
  if (_worker.joinable()) _worker.join();
}

}  // namespace audio
