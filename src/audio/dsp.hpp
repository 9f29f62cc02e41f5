#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

// Small building blocks of the clip synthesizer: oscillators, filters, envelopes and the tone,
// noise and voice generators every effect and music track is made of. All of it is plain
// arithmetic on floats with no hidden state, so the same inputs give the same samples.
namespace audio::dsp {

/// Sample rate of every synthesized clip, in Hz.
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

/// Seed of a clip's random source, from its name, so every clip draws its own fixed noise.
std::uint64_t NameSeed(std::string_view name);
/// Seconds to a whole number of samples (rounded).
std::size_t Samples(double seconds);
/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float MidiHz(float note);

/// Sine of a phase counted in turns (1 = one full cycle), from a table.
float SinTurns(double phase);
/// Size of the sine table behind SinTurns and SinFrac.
inline constexpr int kSineTableSize = 4096;
/// The sine table: kSineTableSize + 1 entries over one turn.
extern const float* const kSineTable;
/// Sine of a phase already in [0, 1): the per-sample fast path.
inline float SinFrac(float phase) {
  const float x = phase * kSineTableSize;
  const int i = static_cast<int>(x) & (kSineTableSize - 1);
  const float f = x - static_cast<float>(static_cast<int>(x));
  return kSineTable[i] + f * (kSineTable[i + 1] - kSineTable[i]);
}
/// Fractional part of a phase, in [0, 1), without a library call.
inline float Frac(float phase) {
  float p = phase - static_cast<float>(static_cast<int>(phase));
  return p < 0 ? p + 1.0f : p;
}
/// Band-limited sawtooth (-1..1) at `phase` in [0,1) advancing `dt` turns a sample.
float Saw(float phase, float dt);
/// Band-limited pulse wave (-1..1) with duty cycle `width`.
float Pulse(float phase, float dt, float width);

/// First-order low-pass filter.
struct OnePole {
  float A = 1;
  float Y = 0;
  /// Sets the -3 dB frequency in Hz.
  void SetCutoff(float hz);
  float Low(float x) { return Y += A * (x - Y); }
};

/// Second-order filter (RBJ cookbook forms).
struct Biquad {
  float B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
  float Z1 = 0, Z2 = 0;
  void LowPass(float hz, float q);
  void HighPass(float hz, float q);
  /// Band-pass with 0 dB gain at the centre frequency.
  void BandPass(float hz, float q);
  float Run(float x) {
    const float y = B0 * x + Z1;
    Z1 = B1 * x - A1 * y + Z2;
    Z2 = B2 * x - A2 * y;
    return y;
  }
};

/// A float render target. A circular one wraps writes past its end to the start, which is what
/// makes a music loop seamless: a note ringing over the loop point continues at the beginning.
class Signal {
public:
  Signal(std::size_t length, bool circular) : Data(length, 0.0f), _circular(circular) {}
  void Add(std::size_t index, float value) {
    if (index >= Data.size()) {
      if (!_circular || Data.empty()) return;
      index %= Data.size();
    }
    Data[index] += value;
  }
  /// Adds `other` starting at sample `start`, scaled by `gain`.
  void Mix(const std::vector<float>& other, std::size_t start, float gain);
  std::size_t Length() const { return Data.size(); }
  bool Circular() const { return _circular; }
  std::vector<float> Data;

private:
  bool _circular;
};

enum class Wave { Sine, Triangle, Saw, Pulse };

/// One pitched note: oscillator, pitch glide, vibrato, FM, filter and an attack/decay/release envelope.
struct Tone {
  double Start = 0;        ///< s from the start of the signal
  double Length = 0.1;     ///< s until the release begins
  float Freq = 440;        ///< Hz at the start
  float FreqEnd = 0;       ///< Hz at the end of Length, exponential glide; 0 keeps Freq
  float GlideTau = 0;      ///< s; when > 0 the pitch falls from Freq to FreqEnd with this time constant
  float Amp = 0.5f;        ///< peak amplitude
  float Attack = 0.002f;   ///< s, linear rise
  float Decay = 0;         ///< s, time constant of the exponential fall after the attack; 0 holds
  float Release = 0.01f;   ///< s, linear fall after Length
  Wave Shape = Wave::Sine;
  float Width = 0.5f;      ///< duty cycle of Wave::Pulse
  float FmIndex = 0;       ///< depth of a sine modulator (bells, electric piano)
  float FmRatio = 1;       ///< modulator frequency / carrier frequency
  float FmDecay = 0;       ///< s, time constant of the modulation depth; 0 holds it
  float Vibrato = 0;       ///< semitones of vibrato depth
  float VibratoRate = 5;   ///< Hz
  float Cutoff = 0;        ///< Hz of a two-pole low-pass at the start; 0 leaves the tone open
  float CutoffEnd = 0;     ///< Hz of that filter at the end of Length; 0 keeps Cutoff
  float Detune = 0;        ///< cents of a second oscillator (0: one oscillator)
};
void AddTone(Signal& out, const Tone& tone);

enum class NoiseFilter { Low, High, Band };

/// A burst of filtered white noise with the same envelope scheme as Tone.
struct Noise {
  double Start = 0;
  double Length = 0.05;
  float Amp = 0.5f;
  float Attack = 0.0005f;
  float Decay = 0;
  float Release = 0.01f;
  NoiseFilter Filter = NoiseFilter::Band;
  float Freq = 1000;      ///< Hz, cutoff or centre
  float FreqEnd = 0;      ///< Hz at the end of Length; 0 keeps Freq
  float Q = 0.7f;
};
void AddNoise(Signal& out, const Noise& noise, engine::Random& random);

/// Formant frequencies of a vowel in Hz.
struct Vowel {
  float F1, F2, F3;
};

/// A sung or shouted vowel: a glottal-like source through three formant filters.
struct Voice {
  double Start = 0;
  double Length = 0.5;
  float F0 = 200;          ///< Hz at the start
  float F0Peak = 0;        ///< Hz reached at PeakAt of Length (0: straight from F0 to F0End)
  float PeakAt = 0.3f;
  float F0End = 0;         ///< Hz at the end; 0 keeps F0
  Vowel From{700, 1200, 2600};
  Vowel To{0, 0, 0};       ///< vowel at the end; F1 = 0 keeps From
  float Amp = 0.5f;
  float Attack = 0.02f;
  float Release = 0.1f;
  float Breath = 0.1f;     ///< share of breath noise
  float Vibrato = 0;       ///< semitones
  float VibratoRate = 6;
  float Jitter = 0;        ///< semitones of slow random pitch wander
};
void AddVoice(Signal& out, const Voice& voice, engine::Random& random);

/// A struck bell or chime: inharmonic partials each fading on its own.
void AddBell(Signal& out, double start, float freq, float amp, float decay, float brightness = 1.0f);

/// Converts floats to 16-bit PCM scaled so the loudest sample reaches `peak` (0..1) of full scale.
std::vector<std::int16_t> ToPcm(const std::vector<float>& samples, float peak);
/// Like ToPcm, scaled to reach `rms` as root-mean-square level but never above `maxPeak`.
std::vector<std::int16_t> ToPcmRms(const std::vector<float>& samples, float rms, float maxPeak);

/// Short fades at both ends so a one-shot clip starts and ends on silence (no click).
void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds);
/// Makes `samples` (rendered `tail` samples longer than the loop) loop seamlessly by
/// crossfading the overhang into the head with equal-power weights; returns the loop.
std::vector<float> FoldLoop(const std::vector<float>& samples, std::size_t loopLength);

}  // namespace audio::dsp
