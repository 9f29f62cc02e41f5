/*
 * Synthesizes sounds sample by sample into a float Signal and converts the result to 16-bit PCM.
 * AddTone, AddNoise and AddVoice each shape an oscillator or noise with an envelope and place it
 * at its start time; AddBell is built from several tones. Filter settings and slow curves are
 * refreshed every 32 samples to save work, while phases and envelopes advance per sample.
 * FadeEdges and FoldLoop treat the ends of a float buffer, and ToPcm or ToPcmRms then sets its
 * level. Noise and voices draw from the caller's generator, so the order of calls affects the
 * samples.
 */
#include "audio/dsp.hpp"

#include "engine/random.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace audio::dsp {
namespace {

constexpr int kTableSize = kSineTableSize;
// Filter coefficients and pitch curves change at this control rate, not every sample.
constexpr std::size_t kControlStep = 32;

// The extra last entry holds the sine at a full turn, so interpolation can read t[i + 1] without
// wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Correction of a naive step at a discontinuity, two samples wide (polyBLEP).
float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Phases advance by less than a turn a sample, so one subtraction wraps them.
float Advance(float phase, float dt) {
  phase += dt;
  return phase >= 1.0f ? phase - 1.0f : phase;
}

// Shared envelope: linear attack, exponential decay, linear release after the hold length.
class Envelope {
public:
  // Attack and release last at least one sample because both are divisors. The level falls to 1/e
  // in `decay` seconds; a decay of 0 gives a multiplier of 1, which holds the level.
  Envelope(float attack, float decay, double length, float release)
      : _attack(std::max<std::size_t>(1, Samples(attack))),
        _length(Samples(length)),
        _release(std::max<std::size_t>(1, Samples(release))),
        _decayMul(decay > 0 ? static_cast<float>(std::exp(-1.0 / (decay * kRate))) : 1.0f) {}
  std::size_t Total() const { return _length + _release; }
  // A decaying sound below -80 dB is over; stopping there saves most of a bell's or drum's tail.
  bool Silent() const { return _decayMul < 1.0f && _level < 1e-4f; }
  std::size_t HoldLength() const { return _length; }
  // Call once per sample with i rising from 0, since the decay is kept in _level. Decay starts
  // after the attack, and the release scales whatever level is left: at i = _length the factor is
  // still 1.
  float Next(std::size_t i) {
    float a;
    if (i < _attack) {
      a = static_cast<float>(i) / static_cast<float>(_attack);
    } else {
      a = _level;
      _level *= _decayMul;
    }
    if (i >= _length) a *= 1.0f - static_cast<float>(i - _length) / static_cast<float>(_release);
    return a;
  }

private:
  std::size_t _attack, _length, _release;
  float _decayMul;
  float _level = 1.0f;
};

float Lerp(float a, float b, float u) { return a + (b - a) * u; }

}  // namespace

const float* const kSineTable = SineTable().data();

// Equal names give equal seeds. Reading bytes as unsigned char keeps those above 127 the same on
// platforms where char is signed; the product wraps modulo 2^64.
std::uint64_t NameSeed(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::size_t Samples(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate));
}

// Note 69 gives 440 Hz, and 12 notes up doubles it: 81 gives 880 Hz.
float MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float SinTurns(double phase) {
  const auto& t = SineTable();
  // The cast truncates toward zero, so a phase of -1.25 leaves -0.25, which becomes 0.75 below.
  double p = phase - static_cast<double>(static_cast<long long>(phase));
  if (p < 0) p += 1.0;
  const double x = p * kTableSize;
  // A tiny negative remainder plus 1 can round to exactly 1; the limit then keeps i + 1 inside the
  // table.
  const int i = std::min(static_cast<int>(x), kTableSize - 1);
  const float f = static_cast<float>(x - i);
  return t[i] + f * (t[i + 1] - t[i]);
}

float Saw(float phase, float dt) { return 2.0f * phase - 1.0f - Blep(phase, dt); }

float Pulse(float phase, float dt, float width) {
  float v = phase < width ? 1.0f : -1.0f;
  v += Blep(phase, dt);
  // Moves the falling edge to phase 0, where Blep expects a jump: with width 0.25, phase 0.25
  // becomes 1.0 and wraps to 0. The correction is subtracted because this edge goes down.
  float shifted = phase + 1.0f - width;
  if (shifted >= 1.0f) shifted -= 1.0f;
  v -= Blep(shifted, dt);
  return v;
}

void OnePole::SetCutoff(float hz) {
  A = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::min<double>(hz, kRate * 0.45) / kRate));
}

namespace {
struct RbjTerms {
  double cosw, alpha;
};
RbjTerms Terms(float hz, float q) {
  // The clamp keeps the frequency above 0 and below half the sample rate, where these formulas
  // hold; the floor on q avoids dividing by zero.
  const double w = 2.0 * kPi * std::clamp<double>(hz, 10.0, kRate * 0.45) / kRate;
  return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05f))};
}
}  // namespace

namespace {
// Low-pass (sign +1) and high-pass (sign -1) differ only in the sign of the cosine term.
void SetPass(Biquad& f, float hz, float q, double sign) {
  const auto [c, al] = Terms(hz, q);
  const double a0 = 1 + al;
  f.B0 = static_cast<float>((1 - sign * c) / 2 / a0);
  f.B1 = static_cast<float>(sign * (1 - sign * c) / a0);
  f.B2 = f.B0;
  f.A1 = static_cast<float>(-2 * c / a0);
  f.A2 = static_cast<float>((1 - al) / a0);
}
}  // namespace

void Biquad::LowPass(float hz, float q) { SetPass(*this, hz, q, 1.0); }

void Biquad::HighPass(float hz, float q) { SetPass(*this, hz, q, -1.0); }

// The gain at the centre frequency is 1 whatever q is, so q changes the width and not the peak
// level.
void Biquad::BandPass(float hz, float q) {
  const auto [c, al] = Terms(hz, q);
  const double a0 = 1 + al;
  B0 = static_cast<float>(al / a0);
  B1 = 0;
  B2 = static_cast<float>(-al / a0);
  A1 = static_cast<float>(-2 * c / a0);
  A2 = static_cast<float>((1 - al) / a0);
}

void Signal::Mix(const std::vector<float>& other, std::size_t start, float gain) {
  for (std::size_t j = 0; j < other.size(); ++j) Add(start + j, other[j] * gain);
}

void AddTone(Signal& out, const Tone& t) {
  Envelope env(t.Attack, t.Decay, t.Length, t.Release);
  const std::size_t start = Samples(t.Start);
  const std::size_t total = env.Total();
  const std::size_t hold = std::max<std::size_t>(1, env.HoldLength());
  // With GlideTau the pitch closes about 63% of the remaining distance per GlideTau seconds.
  // Without it the pitch is multiplied by a fixed ratio that reaches FreqEnd when the hold ends:
  // 440 to 880 Hz passes 622 Hz halfway.
  const bool glideTau = t.GlideTau > 0 && t.FreqEnd > 0;
  const float glideMul = glideTau ? static_cast<float>(std::exp(-1.0 / (t.GlideTau * kRate))) : 1.0f;
  const float sweepMul = (!glideTau && t.FreqEnd > 0)
                             ? static_cast<float>(std::pow(t.FreqEnd / t.Freq, 1.0 / static_cast<double>(hold)))
                             : 1.0f;
  const float fmMul = t.FmDecay > 0 ? static_cast<float>(std::exp(-1.0 / (t.FmDecay * kRate))) : 1.0f;
  // Detune is in cents: 1200 gives a factor of 2, one octave.
  const float detune = t.Detune != 0 ? std::exp2(t.Detune / 1200.0f) : 1.0f;
  const bool filtered = t.Cutoff > 0;
  const float cutoffEnd = t.CutoffEnd > 0 ? t.CutoffEnd : t.Cutoff;
  Biquad lp;

  float freq = t.Freq;
  float glide = 1.0f;  // share of the distance from FreqEnd to Freq still left
  float fm = t.FmIndex;
  float phase = 0, phase2 = 0.25f, modPhase = 0;
  float vib = 1.0f;
  for (std::size_t i = 0; i < total; ++i) {
    if (i % kControlStep == 0) {
      if (env.Silent()) break;
      const float u = std::min(1.0f, static_cast<float>(i) / static_cast<float>(hold));
      if (filtered) lp.LowPass(Lerp(t.Cutoff, cutoffEnd, u), 0.8f);
      if (t.Vibrato > 0)
        vib = std::exp2(t.Vibrato / 12.0f *
                        SinTurns(t.VibratoRate * static_cast<double>(i) / kRate));
    }
    float f;
    if (glideTau) {
      f = t.FreqEnd + (t.Freq - t.FreqEnd) * glide;
      glide *= glideMul;
    } else {
      f = freq;
      // After the hold the pitch stays put through the release.
      if (i < hold) freq *= sweepMul;
    }
    f *= vib;
    // Keeps the pitch below half the sample rate.
    const float dt = std::min(f * (1.0f / kRate), 0.45f);
    float v;
    switch (t.Shape) {
      case Wave::Sine: {
        float p = phase;
        if (fm > 0) {
          // FmIndex is in radians and the phase in turns, hence the division by 2 pi. As fm decays
          // the tone approaches a plain sine.
          p = Frac(p + fm * (1.0f / 6.2831853f) * SinFrac(modPhase));
          modPhase = Frac(modPhase + dt * t.FmRatio);
          fm *= fmMul;
        }
        v = SinFrac(p);
        // Halving the sum keeps two oscillators within the range of one.
        if (t.Detune != 0) v = 0.5f * (v + SinFrac(phase2));
        break;
      }
      case Wave::Triangle:
        // Gives 1 at phase 0, 0 at 0.25 and -1 at 0.5.
        v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        if (t.Detune != 0) v = 0.5f * (v + 4.0f * std::fabs(phase2 - 0.5f) - 1.0f);
        break;
      case Wave::Saw:
        v = Saw(phase, dt);
        if (t.Detune != 0) v = 0.5f * (v + Saw(phase2, dt * detune));
        break;
      case Wave::Pulse:
      default:
        v = Pulse(phase, dt, t.Width);
        if (t.Detune != 0) v = 0.5f * (v + Pulse(phase2, dt * detune, t.Width));
        break;
    }
    phase = Advance(phase, dt);
    phase2 = Advance(phase2, dt * detune);
    if (filtered) v = lp.Run(v);
    out.Add(start + i, v * env.Next(i) * t.Amp);
  }
}

void AddNoise(Signal& out, const Noise& n, engine::Random& random) {
  Envelope env(n.Attack, n.Decay, n.Length, n.Release);
  const std::size_t start = Samples(n.Start);
  const std::size_t total = env.Total();
  const std::size_t hold = std::max<std::size_t>(1, env.HoldLength());
  const float freqEnd = n.FreqEnd > 0 ? n.FreqEnd : n.Freq;
  Biquad f;
  for (std::size_t i = 0; i < total; ++i) {
    if (i % kControlStep == 0) {
      if (env.Silent()) break;
      const float u = std::min(1.0f, static_cast<float>(i) / static_cast<float>(hold));
      // Sweeps by equal ratios: from 1000 to 4000 Hz, halfway is 2000 Hz. Freq must be above 0, as
      // it is a divisor.
      const float hz = n.Freq * std::pow(freqEnd / n.Freq, u);
      switch (n.Filter) {
        case NoiseFilter::Low: f.LowPass(hz, n.Q); break;
        case NoiseFilter::High: f.HighPass(hz, n.Q); break;
        case NoiseFilter::Band: f.BandPass(hz, n.Q); break;
      }
    }
    // One draw per sample, so changing the length of a noise shifts the random numbers of later
    // sounds that share the generator.
    const float x = random.Range(-1.0f, 1.0f);
    out.Add(start + i, f.Run(x) * env.Next(i) * n.Amp);
  }
}

// Sends a sawtooth mixed with filtered noise through three parallel band-passes whose centres
// glide from one vowel to the other. A To vowel with F1 of 0 means the vowel stays the same.
void AddVoice(Signal& out, const Voice& v, engine::Random& random) {
  const std::size_t start = Samples(v.Start);
  const std::size_t hold = std::max<std::size_t>(1, Samples(v.Length));
  const std::size_t attack = std::max<std::size_t>(1, Samples(v.Attack));
  const std::size_t release = std::max<std::size_t>(1, Samples(v.Release));
  const std::size_t total = hold + release;
  const float f0End = v.F0End > 0 ? v.F0End : v.F0;
  const Vowel to = v.To.F1 > 0 ? v.To : v.From;
  Biquad formant[3];
  Biquad breathFilter;
  breathFilter.BandPass(v.From.F2, 0.8f);
  float phase = 0, f0 = v.F0, jitter = 0, jitterTarget = 0;
  for (std::size_t i = 0; i < total; ++i) {
    if (i % kControlStep == 0) {
      const float u = std::min(1.0f, static_cast<float>(i) / static_cast<float>(hold));
      float logF;
      // Pitch is interpolated as a logarithm, so equal times cover equal musical intervals. PeakAt
      // must be below 1, because the second part divides by 1 - PeakAt.
      if (v.F0Peak > 0) {
        logF = u < v.PeakAt ? Lerp(std::log(v.F0), std::log(v.F0Peak), u / v.PeakAt)
                            : Lerp(std::log(v.F0Peak), std::log(f0End), (u - v.PeakAt) / (1.0f - v.PeakAt));
      } else {
        logF = Lerp(std::log(v.F0), std::log(f0End), u);
      }
      if (v.Jitter > 0) {
        // A new target comes every 512 samples, and the pitch closes 15% of the gap per control
        // step, so it wanders instead of jumping.
        if (i % (kControlStep * 16) == 0) jitterTarget = random.Range(-v.Jitter, v.Jitter);
        jitter += (jitterTarget - jitter) * 0.15f;
      }
      const float vib = v.Vibrato * SinTurns(v.VibratoRate * static_cast<double>(i) / kRate);
      f0 = std::exp(logF) * std::exp2((vib + jitter) / 12.0f);
      const float fs[3] = {Lerp(v.From.F1, to.F1, u), Lerp(v.From.F2, to.F2, u), Lerp(v.From.F3, to.F3, u)};
      // Q is centre over bandwidth, with bandwidths of 70, 100 and 130 Hz: a first formant at 700
      // Hz gets a Q of 10.
      for (int k = 0; k < 3; ++k) formant[k].BandPass(fs[k], fs[k] / (70.0f + 30.0f * k));
    }
    const float dt = f0 / kRate;
    const float source = Saw(phase, dt);
    phase = Advance(phase, dt);
    const float breath = breathFilter.Run(random.Range(-1.0f, 1.0f));
    const float x = source * (1.0f - v.Breath) + breath * v.Breath * 4.0f;
    float y = formant[0].Run(x) + 0.6f * formant[1].Run(x) + 0.3f * formant[2].Run(x);
    float a = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
    if (i >= hold) a *= 1.0f - static_cast<float>(i - hold) / static_cast<float>(release);
    out.Add(start + i, y * a * v.Amp * 2.5f);
  }
}

void AddBell(Signal& out, double start, float freq, float amp, float decay, float brightness) {
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.43f};
  static constexpr float kAmp[] = {1.0f, 0.45f, 0.35f, 0.18f, 0.1f};
  static constexpr float kDecay[] = {1.0f, 0.7f, 0.45f, 0.3f, 0.2f};
  float b = 1.0f;
  for (int k = 0; k < 5; ++k) {
    const float f = freq * kRatio[k];
    // Partials too high for the sample rate are left out; AddTone would cap their pitch and sound
    // a wrong note.
    if (f < dsp::kRate * 0.45f) {
      Tone t;
      t.Start = start;
      t.Freq = f;
      // Brightness is applied once more per partial: at 0.5 the third one gets 0.35 * 0.25 of amp.
      t.Amp = amp * kAmp[k] * b;
      t.Attack = 0.001f;
      t.Decay = decay * kDecay[k];
      // After four decay times the level is about 2%, so the short release ends without a click.
      t.Length = decay * kDecay[k] * 4.0;
      t.Release = 0.02f;
      AddTone(out, t);
    }
    b *= brightness;
  }
}

namespace {
std::vector<std::int16_t> Scale(const std::vector<float>& samples, float gain) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float s = std::clamp(samples[i] * gain * 32767.0f, -32767.0f, 32767.0f);
    pcm[i] = static_cast<std::int16_t>(std::lround(s));
  }
  return pcm;
}
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}
}  // namespace

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples, float peak) {
  const float max = Peak(samples);
  // Silence has no peak to scale to, so a gain of 0 avoids the division.
  return Scale(samples, max > 0 ? peak / max : 0.0f);
}

std::vector<std::int16_t> ToPcmRms(const std::vector<float>& samples, float rms, float maxPeak) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  const float current = samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
  const float max = Peak(samples);
  if (current <= 0 || max <= 0) return Scale(samples, 0.0f);
  // The smaller gain wins. For an RMS of 0.1 and a peak of 0.8, a target of 0.2 asks for 2, but a
  // maxPeak of 0.9 allows 1.125, so the clip ends quieter than asked.
  return Scale(samples, std::min(rms / current, maxPeak / max));
}

// The outermost samples become exactly 0. Fades longer than the clip are cut to its length, and
// where both overlap their factors multiply.
void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = samples.size();
  const std::size_t in = std::min(n, Samples(fadeInSeconds));
  const std::size_t out = std::min(n, Samples(fadeOutSeconds));
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<float> FoldLoop(const std::vector<float>& samples, std::size_t loopLength) {
  std::vector<float> loop(samples.begin(), samples.begin() + std::min(loopLength, samples.size()));
  if (samples.size() <= loopLength) return loop;
  const std::size_t fade = std::min(samples.size() - loopLength, loopLength);
  for (std::size_t i = 0; i < fade; ++i) {
    const double w = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(fade);
    // At i = 0 this is samples[loopLength], the natural successor of the loop's last sample, so
    // the wrap has no jump. Sine and cosine keep the summed power steady while the tail gives way
    // to the start.
    loop[i] = static_cast<float>(samples[i] * std::sin(w) + samples[loopLength + i] * std::cos(w));
  }
  return loop;
}

}  // namespace audio::dsp
