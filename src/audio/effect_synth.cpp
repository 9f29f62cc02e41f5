/*
 * Synthesizes named sound effects as 16-bit PCM. A recipe pairs a name and a length with a drawing
 * function. Render seeds a random source from the name, lets that function add tones, noise,
 * bells, voices or an engine to one float Signal, then fades the ends of a one-shot or folds a
 * loop's tail into its head, and scales the result to a common peak. Because scaling comes last,
 * amplitudes inside a drawing function set the balance between its layers, not the final loudness.
 * Layers share the random source, so adding or reordering draws changes the noise that follows.
 */
#include "audio/effect_synth.hpp"

#include "engine/random.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace audio {
namespace {

using dsp::AddBell;
using dsp::AddNoise;
using dsp::AddTone;
using dsp::AddVoice;
using dsp::MidiHz;
using dsp::Noise;
using dsp::NoiseFilter;
using dsp::Signal;
using dsp::Tone;
using dsp::Voice;
using dsp::Vowel;
using dsp::Wave;

// Peak level of every one-shot effect; leaves headroom for the mixer summing several at once.
constexpr float kEffectPeak = 0.89f;
// Extra samples drawn past a loop's end, folded back into its head.
constexpr double kLoopTail = 0.1;

// Formants in Hz. F1 must stay above zero in these, because a Voice whose To has F1 = 0 keeps its
// From vowel instead of gliding.
constexpr Vowel kA{800, 1200, 2600};
constexpr Vowel kAe{660, 1700, 2400};
constexpr Vowel kE{530, 1850, 2500};
constexpr Vowel kO{470, 820, 2600};
constexpr Vowel kU{350, 700, 2400};
constexpr Vowel kN{260, 1600, 2600};
// The kA shape moved up by roughly 13 to 19 percent per formant, as for a shorter vocal tract.
constexpr Vowel kAFemale{950, 1400, 2950};

// Two-pole resonator normalised to unit ringing amplitude: the body of an engine's firing pulse.
struct Resonator {
  // Y1 and Y2 are the last two outputs. Set leaves them alone, so the filter can be retuned while
  // it is still ringing.
  float C1 = 0, C2 = 0, Gain = 0, Y1 = 0, Y2 = 0;
  // Places a pole pair at angle w and radius r, where r shrinks the ringing to 1/e after tau
  // seconds. A unit impulse then gives r^n * sin((n + 1) * w), so Gain = sin(w) is what keeps the
  // ringing amplitude at 1 whatever the frequency.
  void Set(float hz, float tau) {
    const double w = 2.0 * dsp::kPi * hz / dsp::kRate;
    const double r = std::exp(-1.0 / (tau * dsp::kRate));
    C1 = static_cast<float>(2.0 * r * std::cos(w));
    C2 = static_cast<float>(-r * r);
    Gain = static_cast<float>(std::sin(w));
  }
  float Run(float x) {
    const float y = C1 * Y1 + C2 * Y2 + x * Gain;
    Y2 = Y1;
    Y1 = y;
    return y;
  }
};

// A four-cylinder engine: a firing pulse twice per revolution ringing through the block and the
// exhaust, plus the low hum of the crank. `rpm` and `level` are curves over seconds from Start.
struct EngineSound {
  double Start = 0;
  double Length = 1;
  // Called with seconds since the engine's own Start, not since the start of the clip. Both curves
  // must be set before AddEngine runs, since calling an empty std::function throws.
  std::function<float(double)> Rpm;
  std::function<float(double)> Level;
  float MinRpm = 120;  // below this the cylinders no longer fire
};

// Runs a phase accumulator at the firing rate. Each wrap starts a short noise burst, which excites
// two resonators and a low-pass; their sum plus the crank hum is added to the signal. The curves
// are read once per 32 samples and everything else is computed per sample.
void AddEngine(Signal& out, const EngineSound& e, engine::Random& random) {
  // The firing strengths and their noise repeat every 32 firings, so a constant-speed engine is
  // exactly periodic and its loop has no seam.
  constexpr int kPattern = 32;
  // Samples in one firing burst, about 3.6 ms at 44.1 kHz. A new firing restarts the burst even if
  // the previous one has not finished.
  constexpr std::size_t kBurst = 160;
  constexpr float kPopGain = 1.0f / 14.0f;
  std::array<float, kPattern> strength{};
  // The whole pattern is drawn before the sample loop, so the number of random values used does
  // not depend on the engine's length or speed.
  for (float& s : strength) s = random.Range(0.75f, 1.1f);
  std::vector<float> burst(kPattern * kBurst);
  for (float& b : burst) b = random.Range(-1.0f, 1.0f);

  const std::size_t start = dsp::Samples(e.Start);
  const std::size_t total = dsp::Samples(e.Length);
  Resonator block, exhaust;
  dsp::OnePole noiseTone;
  noiseTone.SetCutoff(1800);
  // Starting just below 1 makes the first cylinder fire almost at once: at 900 rpm the phase grows
  // by 0.00068 a sample and wraps on the second one.
  double phase = 0.999, crank = 0;
  int firing = -1;
  // Marks the burst as finished, so nothing is excited until the first firing raises the index
  // from -1 to 0.
  std::size_t burstAt = kBurst;
  float rpm = 0, level = 0;
  for (std::size_t i = 0; i < total; ++i) {
    // Retuning needs exp, sin and cos, so it happens about every 0.7 ms. The test also passes at i
    // = 0, which gives rpm, level and both resonators their values before first use.
    if (i % 32 == 0) {
      const double t = static_cast<double>(i) / dsp::kRate;
      rpm = e.Rpm(t);
      level = e.Level(t);
      const float fire = rpm / 30.0f;
      // Both resonances rise a little with speed. At 900 rpm there are 30 firings a second, giving
      // 102 Hz for the block and 390 Hz for the exhaust.
      block.Set(60.0f + fire * 1.4f, 0.014f);
      exhaust.Set(330.0f + fire * 2.0f, 0.005f);
    }
    const float fireHz = rpm / 30.0f;  // two firings a revolution
    float excite = 0;
    // Below MinRpm the phase stands still, but a burst already begun plays out, the resonators
    // ring down and the hum goes on.
    if (rpm >= e.MinRpm) {
      phase += fireHz / dsp::kRate;
      if (phase >= 1.0) {
        phase -= 1.0;
        ++firing;
        burstAt = 0;
      }
    }
    if (burstAt < kBurst) {
      const float s = strength[static_cast<std::size_t>(firing) % kPattern];
      const float shape = 1.0f - static_cast<float>(burstAt) / kBurst;
      // The burst factor lies between 0.2 and 1, so the excitation is a one-sided push with a
      // rough surface that falls linearly towards zero over the burst.
      excite = s * shape * (0.6f + 0.4f * burst[(static_cast<std::size_t>(firing) % kPattern) * kBurst + burstAt]);
      ++burstAt;
    }
    // Half the firing rate is one turn per revolution: 15 Hz at 900 rpm, with the second hum term
    // at 30 Hz. Below 400 rpm the hum also fades in proportion to speed.
    crank += fireHz * 0.5 / dsp::kRate;
    const float hum = 0.22f * dsp::SinTurns(crank) + 0.18f * dsp::SinTurns(crank * 2.0);
    const float pop = 0.9f * block.Run(excite) + 0.35f * exhaust.Run(excite) + 0.25f * noiseTone.Low(excite);
    // The resonators ring up to ~15 from a firing; scaled so a running engine peaks near 1.
    out.Add(start + i, (pop * kPopGain + hum * std::min(1.0f, rpm / 400.0f)) * level);
  }
}

// Used for linear ramps: (t - 0.05) / 0.05 gives 0 up to 0.05 s, 0.5 at 0.075 s and 1 from 0.1 s
// on.
float Clamp01(double x) { return static_cast<float>(std::clamp(x, 0.0, 1.0)); }

// A small mechanical click: a resonant noise tick with a short pitched body.
void AddClick(Signal& s, engine::Random& r, double at, float amp, float brightHz, float bodyHz) {
  // Designated initializers must follow the field order of the struct, and fields left out keep
  // the defaults declared there.
  AddNoise(s, {.Start = at, .Length = 0.004, .Amp = amp, .Decay = 0.003f, .Release = 0.004f,
               .Filter = NoiseFilter::Band, .Freq = brightHz, .Q = 1.5f}, r);
  AddTone(s, {.Start = at, .Length = 0.02, .Freq = bodyHz, .Amp = amp * 0.5f, .Attack = 0.0005f,
              .Decay = 0.008f, .Release = 0.01f});
}

// A heavy impact: a falling low thump with a burst of low noise.
void AddThud(Signal& s, engine::Random& r, double at, float amp, float fromHz, float toHz, float decay) {
  // One decay value scales the whole impact. The tone runs for four time constants, so it is down
  // to about 2 percent when its release begins, and the pitch drops faster than the level, which
  // puts the punch at the front.
  AddTone(s, {.Start = at, .Length = decay * 4, .Freq = fromHz, .FreqEnd = toHz, .GlideTau = decay * 0.35f,
              .Amp = amp, .Attack = 0.001f, .Decay = decay, .Release = 0.03f});
  AddNoise(s, {.Start = at, .Length = decay * 2, .Amp = amp * 0.7f, .Attack = 0.0005f, .Decay = decay * 0.4f,
               .Release = 0.02f, .Filter = NoiseFilter::Low, .Freq = 1200, .FreqEnd = 300, .Q = 0.7f}, r);
}

// A chiptune-style note: a pulse wave with a quick decay and a little filtering.
void AddBlip(Signal& s, double at, double length, float note, float amp, float decay = 0) {
  // A decay of 0 holds the level until the release, which suits short notes; longer ones pass a
  // time constant to fade while they sound.
  AddTone(s, {.Start = at, .Length = length, .Freq = MidiHz(note), .Amp = amp, .Attack = 0.002f,
              .Decay = decay, .Release = 0.03f, .Shape = Wave::Pulse, .Width = 0.35f, .Cutoff = 5000});
}

// --- interface sounds --------------------------------------------------------------------------

void DrawClick(Signal& s, engine::Random& r) {
  AddTone(s, {.Length = 0.02, .Freq = 2400, .FreqEnd = 1500, .Amp = 0.6f, .Attack = 0.0005f, .Decay = 0.006f,
              .Release = 0.01f});
  AddNoise(s, {.Length = 0.012, .Amp = 0.5f, .Decay = 0.004f, .Release = 0.005f, .Freq = 3500, .Q = 1.2f}, r);
  AddTone(s, {.Length = 0.02, .Freq = 650, .Amp = 0.3f, .Attack = 0.0005f, .Decay = 0.01f, .Release = 0.01f});
}

// The random source goes unused here but stays in the signature, because the recipe table stores
// every drawing function under one type.
void DrawPopup(Signal& s, engine::Random&) {
  AddTone(s, {.Length = 0.14, .Freq = 380, .FreqEnd = 950, .Amp = 0.7f, .Attack = 0.006f, .Decay = 0.09f,
              .Release = 0.05f});
  // An octave above the first tone at both ends of the glide, so the two stay locked together
  // while rising.
  AddTone(s, {.Length = 0.14, .Freq = 760, .FreqEnd = 1900, .Amp = 0.12f, .Attack = 0.006f, .Decay = 0.07f,
              .Release = 0.05f});
  AddTone(s, {.Start = 0.09, .Length = 0.09, .Freq = 900, .FreqEnd = 1350, .Amp = 0.35f, .Attack = 0.004f,
              .Decay = 0.05f, .Release = 0.05f});
}

void DrawLuckyWheel(Signal& s, engine::Random& r) {
  AddNoise(s, {.Length = 0.006, .Amp = 0.7f, .Decay = 0.004f, .Release = 0.006f, .Freq = 3200, .Q = 2.0f}, r);
  AddTone(s, {.Length = 0.02, .Freq = 1900, .FreqEnd = 1600, .Amp = 0.45f, .Attack = 0.0005f, .Decay = 0.008f,
              .Release = 0.02f});
}

void DrawEquip(Signal& s, engine::Random& r) {
  AddNoise(s, {.Length = 0.01, .Amp = 0.7f, .Decay = 0.008f, .Release = 0.01f, .Freq = 3000, .Q = 1.5f}, r);
  AddTone(s, {.Length = 0.08, .Freq = 170, .FreqEnd = 80, .GlideTau = 0.02f, .Amp = 0.7f, .Attack = 0.001f,
              .Decay = 0.045f, .Release = 0.03f});
  AddTone(s, {.Start = 0.06, .Length = 0.12, .Freq = 880, .Amp = 0.35f, .Attack = 0.003f, .Decay = 0.09f,
              .Release = 0.05f, .Shape = Wave::Triangle});
  // About a fifth above the tone before it, entering while that one still rings.
  AddTone(s, {.Start = 0.13, .Length = 0.2, .Freq = 1318.5f, .Amp = 0.35f, .Attack = 0.003f, .Decay = 0.12f,
              .Release = 0.08f, .Shape = Wave::Triangle});
}

void DrawStartGame(Signal& s, engine::Random& r) {
  // The riser swells for 0.35 s and reaches its end at 0.4 s, where the thud, chord and hiss all
  // start. Those start times have to move together.
  AddNoise(s, {.Length = 0.4, .Amp = 0.5f, .Attack = 0.35f, .Release = 0.1f, .Freq = 300, .FreqEnd = 3500,
               .Q = 1.5f}, r);
  AddThud(s, r, 0.4, 0.9f, 150, 50, 0.1f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f})
    AddTone(s, {.Start = 0.4, .Length = 0.35, .Freq = MidiHz(note), .Amp = 0.22f, .Attack = 0.004f,
                .Decay = 0.3f, .Release = 0.3f, .Shape = Wave::Saw, .Cutoff = 6000, .CutoffEnd = 900,
                .Detune = 8});
  AddNoise(s, {.Start = 0.4, .Length = 0.6, .Amp = 0.35f, .Decay = 0.25f, .Release = 0.15f,
               .Filter = NoiseFilter::High, .Freq = 5000, .Q = 0.7f}, r);
}

// --- rewards -----------------------------------------------------------------------------------

void DrawCollect(Signal& s, engine::Random&) {
  AddBlip(s, 0, 0.06, 83, 0.5f);
  // A fourth above the first note and left to fade, where the first is held flat. With its release
  // it ends at 0.33 s, inside the 0.4 s clip.
  AddBlip(s, 0.06, 0.24, 88, 0.5f, 0.12f);
}

void DrawGoldCollectX2(Signal& s, engine::Random& r) {
  AddBlip(s, 0, 0.06, 83, 0.4f);
  AddBlip(s, 0.06, 0.14, 88, 0.4f, 0.1f);
  AddBlip(s, 0.18, 0.06, 88, 0.4f);
  AddBlip(s, 0.24, 0.3, 95, 0.4f, 0.15f);
  // A shower of coins landing: spacing grows as they settle.
  double t = 0.05;
  // The base gap grows from 30 ms after the first coin to 86 ms before the last, plus up to 20 ms
  // of jitter, while the loudness factor falls from 1 to 0.375.
  for (int i = 0; i < 16; ++i) {
    const float hz = r.Range(2200.0f, 4200.0f);
    AddBell(s, t, hz, r.Range(0.12f, 0.22f) * (1.0f - i / 24.0f), r.Range(0.05f, 0.12f), 0.6f);
    t += 0.03 + 0.004 * i + r.Range(0.0f, 0.02f);
  }
}

// Plays MIDI notes one per step, each doubled by a soft bell an octave higher. Notes before the
// last run 10 percent past the step so the line has no gaps; the last is held for `hold` seconds
// without decay, with vibrato and a longer release. An empty list draws nothing.
void Fanfare(Signal& s, const std::vector<float>& notes, double step, double hold, float amp) {
  double t = 0;
  for (std::size_t i = 0; i < notes.size(); ++i, t += step) {
    const bool last = i + 1 == notes.size();
    AddTone(s, {.Start = t, .Length = last ? hold : step * 1.1, .Freq = MidiHz(notes[i]), .Amp = amp,
                .Attack = 0.004f, .Decay = last ? 0.0f : 0.2f, .Release = last ? 0.25f : 0.05f,
                .Shape = Wave::Pulse, .Width = 0.3f, .Vibrato = last ? 0.12f : 0.0f, .VibratoRate = 6,
                .Cutoff = 4000});
    AddBell(s, t, MidiHz(notes[i] + 12), amp * 0.4f, 0.25f, 0.5f);
  }
}

// Scatters count bells evenly from `from`, each up to 30 ms late. The spacing is (to - from) /
// count, so the last falls one step short of `to`: for 0.35 to 1.1 with 10 bells, the steps are 75
// ms and the last begins at 1.025 s or slightly later.
void Sparkle(Signal& s, double from, double to, int count, engine::Random& r, float amp) {
  for (int i = 0; i < count; ++i) {
    const double t = from + (to - from) * i / count + r.Range(0.0f, 0.03f);
    AddBell(s, t, MidiHz(static_cast<float>(r.Range(91, 103))), amp, 0.12f, 0.4f);
  }
}

void DrawCarCollect(Signal& s, engine::Random& r) {
  Fanfare(s, {67, 72, 76, 79, 84}, 0.08, 0.7, 0.3f);
  // The chord enters at 0.32 s, exactly when the fifth fanfare note starts (4 steps of 0.08 s).
  // Changing the step means changing this time too.
  for (float note : {60.0f, 64.0f, 67.0f})
    AddTone(s, {.Start = 0.32, .Length = 0.7, .Freq = MidiHz(note), .Amp = 0.15f, .Attack = 0.02f,
                .Release = 0.35f, .Shape = Wave::Saw, .Cutoff = 2500, .Detune = 10});
  Sparkle(s, 0.35, 1.1, 10, r, 0.12f);
}

void DrawLicenseRankUp(Signal& s, engine::Random& r) {
  double t = 0;
  for (float note : {72.0f, 74.0f, 76.0f, 77.0f, 79.0f, 81.0f, 83.0f}) {
    AddBlip(s, t, 0.06, note, 0.3f);
    t += 0.055;
  }
  // The run has moved t to 7 * 0.055 = 0.385 s and this loop leaves it there, so the three notes
  // sound together as a chord.
  for (float note : {84.0f, 88.0f, 91.0f}) {
    AddTone(s, {.Start = t, .Length = 0.7, .Freq = MidiHz(note), .Amp = 0.22f, .Attack = 0.005f,
                .Release = 0.4f, .Shape = Wave::Pulse, .Width = 0.4f, .Vibrato = 0.15f, .VibratoRate = 6.5f,
                .Cutoff = 5000});
    AddBell(s, t, MidiHz(note), 0.2f, 0.4f, 0.5f);
  }
  AddNoise(s, {.Start = t, .Length = 0.6, .Amp = 0.12f, .Attack = 0.05f, .Release = 0.3f, .Freq = 4000,
               .FreqEnd = 9000, .Q = 2.0f}, r);
}

void DrawRevive(Signal& s, engine::Random& r) {
  double t = 0;
  // Each note is struck for 50 ms but releases over 300 ms, so the 70 ms steps blur into one
  // another. Eight steps end at 0.56 s, where the closing chord is set to begin.
  for (float note : {72.0f, 74.0f, 76.0f, 79.0f, 81.0f, 84.0f, 86.0f, 88.0f}) {
    AddTone(s, {.Start = t, .Length = 0.05, .Freq = MidiHz(note), .Amp = 0.3f, .Attack = 0.003f, .Decay = 0.25f,
                .Release = 0.3f, .FmIndex = 2.0f, .FmRatio = 3.5f, .FmDecay = 0.08f});
    t += 0.07;
  }
  AddNoise(s, {.Length = 0.6, .Amp = 0.25f, .Attack = 0.45f, .Release = 0.25f, .Freq = 600, .FreqEnd = 4500,
               .Q = 2.5f}, r);
  for (float note : {76.0f, 79.0f, 84.0f})
    AddTone(s, {.Start = 0.56, .Length = 0.4, .Freq = MidiHz(note), .Amp = 0.18f, .Attack = 0.05f,
                .Release = 0.25f, .Vibrato = 0.2f, .VibratoRate = 7});
}

// --- jingles -----------------------------------------------------------------------------------

void DrawWin(Signal& s, engine::Random& r) {
  // The last of these notes starts at 0.36 s and is short, leaving the 0.55 s downbeat to the
  // chord, bass, thud and hiss below.
  Fanfare(s, {67, 72, 76, 79}, 0.12, 0.1, 0.3f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f})
    AddTone(s, {.Start = 0.55, .Length = 1.0, .Freq = MidiHz(note), .Amp = 0.18f, .Attack = 0.01f,
                .Release = 0.5f, .Shape = Wave::Pulse, .Width = 0.3f, .Vibrato = 0.1f, .VibratoRate = 6,
                .Cutoff = 3500});
  for (float note : {48.0f, 55.0f})
    AddTone(s, {.Start = 0.55, .Length = 1.0, .Freq = MidiHz(note), .Amp = 0.3f, .Attack = 0.01f,
                .Release = 0.5f, .Shape = Wave::Saw, .Cutoff = 900});
  AddThud(s, r, 0.55, 0.5f, 140, 50, 0.12f);
  AddNoise(s, {.Start = 0.55, .Length = 0.8, .Amp = 0.2f, .Decay = 0.4f, .Release = 0.3f,
               .Filter = NoiseFilter::High, .Freq = 6000}, r);
  Sparkle(s, 0.7, 1.7, 8, r, 0.1f);
}

void DrawLose(Signal& s, engine::Random&) {
  // Four sagging notes, the last one wobbling: a sad trombone.
  const float notes[] = {55, 54, 53, 52};
  // The filter opens during each note, from 450 Hz upward, for a muted-brass swell. A FreqEnd of 0
  // means no glide, so the first three hold their pitch and the last drops 0.6 semitone.
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    AddTone(s, {.Start = 0.45 * i, .Length = last ? 0.9 : 0.38, .Freq = MidiHz(notes[i]),
                .FreqEnd = last ? MidiHz(notes[i] - 0.6f) : 0.0f, .Amp = 0.5f, .Attack = 0.03f,
                .Release = last ? 0.3f : 0.06f, .Shape = Wave::Saw, .Vibrato = last ? 0.35f : 0.0f,
                .VibratoRate = 5.5f, .Cutoff = 450, .CutoffEnd = last ? 1500.0f : 1300.0f});
  }
}

// A falling major third, with the second bell ringing a little longer.
void DrawDingDong(Signal& s, engine::Random&) {
  AddBell(s, 0.0, MidiHz(76), 0.5f, 0.35f, 0.6f);
  AddBell(s, 0.38, MidiHz(72), 0.5f, 0.45f, 0.6f);
}

void DrawLicensePass(Signal& s, engine::Random&) {
  double t = 0;
  for (float note : {84.0f, 88.0f, 91.0f}) {
    // Notes start at 0, 0.08 and 0.16 s, so the test singles out the third as the long one.
    AddTone(s, {.Start = t, .Length = t > 0.1 ? 0.35 : 0.07, .Freq = MidiHz(note), .Amp = 0.35f,
                .Attack = 0.003f, .Decay = 0.25f, .Release = 0.15f, .FmIndex = 1.2f, .FmRatio = 2.0f,
                .FmDecay = 0.1f});
    t += 0.08;
  }
}

void DrawLicenseWrong(Signal& s, engine::Random&) {
  // Two buzzes, the second longer. In each, a pulse and a saw about a semitone apart (180 and 191
  // Hz) beat roughly 11 times a second, which makes the sound harsh.
  for (auto [start, len] : {std::pair{0.0, 0.18}, std::pair{0.27, 0.3}}) {
    AddTone(s, {.Start = start, .Length = len, .Freq = 180, .FreqEnd = 150, .Amp = 0.4f, .Attack = 0.004f,
                .Release = 0.04f, .Shape = Wave::Pulse, .Width = 0.5f, .Cutoff = 1800});
    AddTone(s, {.Start = start, .Length = len, .Freq = 191, .FreqEnd = 159, .Amp = 0.3f, .Attack = 0.004f,
                .Release = 0.04f, .Shape = Wave::Saw, .Cutoff = 1500});
  }
}

// --- car ---------------------------------------------------------------------------------------

void DrawGear(Signal& s, engine::Random& r) {
  AddTone(s, {.Length = 0.12, .Freq = 150, .FreqEnd = 55, .GlideTau = 0.02f, .Amp = 0.8f, .Attack = 0.001f,
              .Decay = 0.045f, .Release = 0.03f});
  AddNoise(s, {.Length = 0.015, .Amp = 0.7f, .Decay = 0.006f, .Release = 0.01f, .Freq = 2800, .Q = 2.0f}, r);
  // A second, brighter tick 70 ms after the first gives the movement two stages.
  AddNoise(s, {.Start = 0.07, .Length = 0.01, .Amp = 0.4f, .Decay = 0.004f, .Release = 0.008f, .Freq = 4200,
               .Q = 3.0f}, r);
  AddTone(s, {.Length = 0.1, .Freq = 1730, .Amp = 0.1f, .Attack = 0.001f, .Decay = 0.03f, .Release = 0.03f});
}

void DrawPressBrake(Signal& s, engine::Random& r) {
  AddTone(s, {.Length = 0.12, .Freq = 95, .FreqEnd = 60, .GlideTau = 0.03f, .Amp = 0.6f, .Attack = 0.002f,
              .Decay = 0.06f, .Release = 0.04f});
  AddTone(s, {.Start = 0.01, .Length = 0.08, .Freq = 880, .FreqEnd = 1100, .Amp = 0.12f, .Attack = 0.01f,
              .Decay = 0.05f, .Release = 0.04f, .Shape = Wave::Triangle});
  AddNoise(s, {.Start = 0.03, .Length = 0.22, .Amp = 0.3f, .Attack = 0.02f, .Decay = 0.12f, .Release = 0.1f,
               .Filter = NoiseFilter::High, .Freq = 3000}, r);
}

void DrawBrake(Signal& s, engine::Random& r) {
  AddTone(s, {.Length = 0.75, .Freq = 2250, .FreqEnd = 1900, .Amp = 0.35f, .Attack = 0.03f, .Release = 0.2f,
              .Vibrato = 0.35f, .VibratoRate = 13});
  // An octave above the main squeal with the same vibrato and envelope, so the ear hears one tone
  // and not two.
  AddTone(s, {.Length = 0.75, .Freq = 4500, .FreqEnd = 3800, .Amp = 0.08f, .Attack = 0.03f, .Release = 0.2f,
              .Vibrato = 0.35f, .VibratoRate = 13});
  AddNoise(s, {.Length = 0.75, .Amp = 0.3f, .Attack = 0.03f, .Release = 0.2f, .Freq = 2000, .FreqEnd = 1700,
               .Q = 3.0f}, r);
}

void DrawStartEngine(Signal& s, engine::Random& r) {
  // Key turns, the solenoid clunks, the starter cranks against compression, then it catches.
  AddClick(s, r, 0.0, 0.4f, 3000, 900);
  AddThud(s, r, 0.03, 0.4f, 160, 70, 0.03f);
  constexpr double kCatch = 0.85;
  constexpr double kCompression = 6.5;  // Hz, compression strokes while cranking
  // The starter runs 0.12 s past the catch and fades out over that time, while the engine comes in
  // from 0.83 s, so the two overlap without a gap.
  const std::size_t crankEnd = dsp::Samples(kCatch + 0.12);
  dsp::OnePole tone;
  tone.SetCutoff(900);
  float phase = 0;
  for (std::size_t i = dsp::Samples(0.05); i < crankEnd; ++i) {
    const double t = static_cast<double>(i) / dsp::kRate;
    const float stroke = 0.5f + 0.5f * dsp::SinTurns(kCompression * t);
    // The motor labours on the stroke: at full compression it slows from 105 to 94.5 Hz, while its
    // level rises from 0.35 to 1.
    const float hz = 105.0f * (1.0f - 0.1f * stroke);
    const float dt = hz / dsp::kRate;
    // The phase is summed step by step because the frequency keeps changing; computing it as hz *
    // t would make it jump.
    phase += dt;
    if (phase >= 1) phase -= 1;
    const float fadeIn = Clamp01((t - 0.05) / 0.05);
    const float fadeOut = Clamp01((kCatch + 0.12 - t) / 0.12);
    const float v = tone.Low(dsp::Saw(phase, dt)) * (0.35f + 0.65f * stroke * stroke);
    s.Add(i, v * 0.8f * fadeIn * fadeOut);
  }
  // One puff per compression stroke, six in total from 0.08 s to about 0.849 s. Each starts 0.52
  // of a turn into the stroke's sine, just as the stroke falls past its midpoint.
  for (double t = 0.08; t < kCatch; t += 1.0 / kCompression)
    AddNoise(s, {.Start = t, .Length = 0.05, .Amp = 0.3f, .Attack = 0.01f, .Decay = 0.04f, .Release = 0.03f,
                 .Filter = NoiseFilter::Low, .Freq = 700}, r);
  EngineSound e;
  e.Start = kCatch - 0.02;
  // Fills the clip to its end, so the 1.5 has to match this effect's length in kRecipes.
  e.Length = 1.5 - e.Start;
  // The speed flares from 350 to 1900 rpm in 0.2 s and then settles towards 850. Both branches
  // give 1900 at t = 0.2, so there is no jump in pitch.
  e.Rpm = [](double t) {
    if (t < 0.2) return static_cast<float>(350.0 + 1550.0 * std::pow(t / 0.2, 0.7));
    return static_cast<float>(850.0 + 1050.0 * std::exp(-(t - 0.2) / 0.12));
  };
  // Rises over 30 ms, then eases from 1 to 0.6 between 0.45 and 0.63 s. The engine is still
  // running at the clip's end, where the closing fade in Render silences it.
  e.Level = [](double t) { return Clamp01(t / 0.03) * (1.0f - 0.4f * Clamp01((t - 0.45) / 0.18)); };
  AddEngine(s, e, r);
}

void DrawStopEngine(Signal& s, engine::Random& r) {
  AddClick(s, r, 0.0, 0.35f, 3000, 900);
  EngineSound e;
  e.Length = 0.8;
  // Speed falls below the 120 rpm firing limit at about 0.685 s, which is where the final thud is
  // placed. The level takes the square root of the same curve, so loudness fades more slowly than
  // speed.
  e.Rpm = [](double t) { return static_cast<float>(850.0 * std::exp(-t / 0.35)); };
  e.Level = [](double t) { return static_cast<float>(std::sqrt(std::exp(-t / 0.35))); };
  AddEngine(s, e, r);
  // The engine rocks back on its mounts as it stops.
  AddThud(s, r, 0.68, 0.45f, 75, 42, 0.07f);
}

void DrawEngineLoop(Signal& s, engine::Random& r) {
  EngineSound e;
  // The signal's length includes the loop tail, so the engine also covers the overhang that is
  // folded back into the head.
  e.Length = static_cast<double>(s.Length()) / dsp::kRate;
  // One firing takes 1470 samples, so the 32-firing pattern takes 47040, the length given in
  // kRecipes, and the crank makes 16 full turns in it. A different speed needs a different loop
  // length.
  e.Rpm = [](double) { return 900.0f; };  // 30 firings a second: a whole number in the loop
  e.Level = [](double) { return 1.0f; };
  AddEngine(s, e, r);
}

void DrawTyreSkid(Signal& s, engine::Random& r) {
  // Covers the loop tail as well, so there is sound to crossfade. The 11 Hz and 7 Hz vibratos both
  // complete whole cycles in the one-second loop and so match at the seam.
  const double len = static_cast<double>(s.Length()) / dsp::kRate;
  AddNoise(s, {.Length = len, .Amp = 0.5f, .Attack = 0.001f, .Release = 0.001f, .Freq = 1900, .Q = 4.0f}, r);
  AddTone(s, {.Length = len, .Freq = 1750, .Amp = 0.25f, .Attack = 0.001f, .Release = 0.001f, .Vibrato = 0.4f,
              .VibratoRate = 11});
  AddTone(s, {.Length = len, .Freq = 2630, .Amp = 0.1f, .Attack = 0.001f, .Release = 0.001f, .Vibrato = 0.5f,
              .VibratoRate = 7});
}

void DrawSignalLight(Signal& s, engine::Random& r) {
  // The flasher relay: tick as the lamp lights, tock as it goes out half a period later.
  AddClick(s, r, 0.0, 0.8f, 2500, 420);
  AddTone(s, {.Length = 0.006, .Freq = 1400, .FreqEnd = 900, .Amp = 0.3f, .Attack = 0.0005f, .Decay = 0.004f,
              .Release = 0.005f});
  // The lower frequencies and level set the tock apart from the tick. Moving it changes the half
  // period of the flasher.
  AddClick(s, r, 0.36, 0.65f, 1700, 330);
  AddNoise(s, {.Length = 0.002, .Amp = 0.2f, .Decay = 0.002f, .Release = 0.002f, .Filter = NoiseFilter::High,
               .Freq = 6000}, r);
}

void DrawTurnSignal(Signal& s, engine::Random& r) {
  AddClick(s, r, 0.0, 0.9f, 1800, 600);
  AddClick(s, r, 0.025, 0.4f, 2600, 500);
}

void DrawBeep(Signal& s, engine::Random&) {
  AddTone(s, {.Length = 0.08, .Freq = 2350, .Amp = 0.8f, .Attack = 0.003f, .Release = 0.012f});
  AddTone(s, {.Length = 0.08, .Freq = 4700, .Amp = 0.08f, .Attack = 0.003f, .Release = 0.012f});
}

void DrawHorn(Signal& s, engine::Random&) {
  // Two notes a major third apart. Each pairs a pulse with a saw tuned 0.3 percent higher, which
  // thickens the tone by slow drift between them.
  for (float hz : {370.0f, 466.0f}) {
    AddTone(s, {.Length = 0.55, .Freq = hz, .Amp = 0.35f, .Attack = 0.015f, .Release = 0.06f,
                .Shape = Wave::Pulse, .Width = 0.42f, .Cutoff = 2600});
    AddTone(s, {.Length = 0.55, .Freq = hz * 1.003f, .Amp = 0.15f, .Attack = 0.015f, .Release = 0.06f,
                .Shape = Wave::Saw, .Cutoff = 3500});
  }
}

void DrawDoor(Signal& s, engine::Random& r) {
  // The air noise swells for 0.1 s and is cut short just before the slam at 0.12 s.
  AddNoise(s, {.Length = 0.12, .Amp = 0.25f, .Attack = 0.1f, .Release = 0.02f, .Filter = NoiseFilter::Low,
               .Freq = 500}, r);
  AddThud(s, r, 0.12, 0.9f, 95, 55, 0.09f);
  AddClick(s, r, 0.125, 0.6f, 2500, 800);
  AddClick(s, r, 0.14, 0.35f, 1200, 500);
  // Rattles at 30 ms steps with up to 15 ms of jitter, fading as 1/(i + 1): 0.2, 0.1, 0.067, 0.05.
  for (int i = 0; i < 4; ++i)
    AddNoise(s, {.Start = 0.16 + 0.03 * i + r.Range(0.0f, 0.015f), .Length = 0.006, .Amp = 0.2f / (i + 1),
                 .Decay = 0.004f, .Release = 0.005f, .Freq = r.Range(1500.0f, 3500.0f), .Q = 2.0f}, r);
}

// --- crashes -----------------------------------------------------------------------------------

void DrawCollide(Signal& s, engine::Random& r) {
  AddThud(s, r, 0.0, 0.9f, 110, 45, 0.11f);
  AddNoise(s, {.Length = 0.02, .Amp = 0.45f, .Decay = 0.02f, .Release = 0.02f, .Freq = 1200, .Q = 2.0f}, r);
  // Loose parts rattle after the hit, starting 40 ms apart give or take the jitter and dropping
  // from 0.25 to 0.05 in level.
  for (int i = 0; i < 5; ++i)
    AddNoise(s, {.Start = 0.05 + 0.04 * i + r.Range(0.0f, 0.02f), .Length = 0.008, .Amp = 0.25f / (i + 1),
                 .Decay = 0.005f, .Release = 0.006f, .Freq = r.Range(900.0f, 2500.0f), .Q = 2.0f}, r);
}

void DrawCarCrash(Signal& s, engine::Random& r) {
  AddThud(s, r, 0.0, 1.0f, 90, 35, 0.25f);
  AddNoise(s, {.Length = 0.45, .Amp = 0.9f, .Decay = 0.18f, .Release = 0.1f, .Filter = NoiseFilter::Low,
               .Freq = 3000, .FreqEnd = 700, .Q = 0.8f}, r);
  AddNoise(s, {.Start = 0.12, .Length = 0.25, .Amp = 0.5f, .Decay = 0.1f, .Release = 0.05f, .Freq = 1800,
               .Q = 0.9f}, r);
  // Bent metal rings with inharmonic partials.
  for (float hz : {387.0f, 1043.0f, 1688.0f, 2711.0f})
    AddTone(s, {.Length = 0.9, .Freq = hz, .FreqEnd = hz * 0.97f, .Amp = 0.12f, .Attack = 0.001f,
                .Decay = 0.3f * 600.0f / (hz + 200.0f), .Release = 0.1f, .FmIndex = 0.6f, .FmRatio = 1.41f});
  // Glass and debris settling.
  for (int i = 0; i < 14; ++i) {
    // Multiplying two random factors crowds the pieces towards the start and leaves a thin tail of
    // late ones, none after 1.18 s.
    const double t = 0.08 + r.Range(0.0f, 1.1f) * r.Range(0.3f, 1.0f);
    AddBell(s, t, r.Range(3000.0f, 7000.0f), r.Range(0.05f, 0.14f), r.Range(0.02f, 0.05f), 0.3f);
  }
  for (int i = 0; i < 8; ++i)
    AddNoise(s, {.Start = 0.2 + r.Range(0.0f, 0.8f), .Length = 0.01, .Amp = r.Range(0.05f, 0.15f),
                 .Decay = 0.006f, .Release = 0.008f, .Freq = r.Range(800.0f, 3000.0f), .Q = 1.5f}, r);
}

// --- voices ------------------------------------------------------------------------------------

void DrawOhNo(Signal& s, engine::Random& r) {
  AddVoice(s, {.Length = 0.26, .F0 = 240, .F0Peak = 255, .PeakAt = 0.3f, .F0End = 205, .From = kO, .To = kU,
               .Amp = 0.6f, .Attack = 0.03f, .Release = 0.06f, .Breath = 0.12f, .Jitter = 0.2f}, r);
  // A short nasal between the two vowels. With no F0Peak the pitch goes straight from 215 to 210
  // Hz, and the next vowel starts 10 ms before this one releases so they join.
  AddVoice(s, {.Start = 0.34, .Length = 0.05, .F0 = 215, .F0End = 210, .From = kN, .Amp = 0.25f,
               .Attack = 0.015f, .Release = 0.02f, .Breath = 0.05f}, r);
  AddVoice(s, {.Start = 0.38, .Length = 0.3, .F0 = 215, .F0Peak = 220, .PeakAt = 0.2f, .F0End = 145, .From = kO,
               .To = kU, .Amp = 0.6f, .Attack = 0.02f, .Release = 0.1f, .Breath = 0.12f, .Vibrato = 0.2f,
               .VibratoRate = 5.5f, .Jitter = 0.2f}, r);
}

void DrawScreamMan(Signal& s, engine::Random& r) {
  // PeakAt is a share of Length, so the pitch tops out at 0.25 * 0.85, about 0.21 s, before
  // sinking below where it began.
  AddVoice(s, {.Length = 0.85, .F0 = 300, .F0Peak = 390, .PeakAt = 0.25f, .F0End = 240, .From = kA, .To = kAe,
               .Amp = 0.7f, .Attack = 0.04f, .Release = 0.22f, .Breath = 0.3f, .Vibrato = 0.5f,
               .VibratoRate = 6.5f, .Jitter = 0.6f}, r);
}

void DrawScreamWoman(Signal& s, engine::Random& r) {
  AddVoice(s, {.Length = 0.85, .F0 = 680, .F0Peak = 880, .PeakAt = 0.2f, .F0End = 580, .From = kAFemale,
               .To = kE, .Amp = 0.7f, .Attack = 0.03f, .Release = 0.22f, .Breath = 0.25f, .Vibrato = 0.6f,
               .VibratoRate = 7.0f, .Jitter = 0.5f}, r);
}

void DrawAudienceWin(Signal& s, engine::Random& r) {
  // A crowd: many shouting voices on different pitches and vowels, a noise bed and applause.
  const Vowel vowels[] = {kA, kAe, kE, kO, kAFemale};
  // Values inside the braces are drawn in the order written, so reordering fields would give a
  // different crowd. The vowel array has indices 0 to 4, so the integer Range must leave out its
  // upper bound, and the 5 must follow the array's size.
  for (int i = 0; i < 16; ++i) {
    const bool high = r.Chance(0.45f);
    const float f0 = high ? r.Range(380.0f, 560.0f) : r.Range(170.0f, 300.0f);
    const double start = r.Range(0.0f, 0.35f);
    AddVoice(s, {.Start = start, .Length = r.Range(1.0f, 2.2f), .F0 = f0, .F0Peak = f0 * r.Range(1.1f, 1.35f),
                 .PeakAt = r.Range(0.15f, 0.4f), .F0End = f0 * r.Range(0.8f, 1.0f),
                 .From = vowels[r.Range(0, 5)], .To = vowels[r.Range(0, 5)], .Amp = r.Range(0.05f, 0.1f),
                 .Attack = r.Range(0.05f, 0.25f), .Release = r.Range(0.4f, 0.9f), .Breath = 0.35f,
                 .Vibrato = r.Range(0.2f, 0.7f), .VibratoRate = r.Range(5.0f, 8.0f), .Jitter = 0.8f}, r);
  }
  AddNoise(s, {.Length = 2.3, .Amp = 0.35f, .Attack = 0.25f, .Release = 0.9f, .Freq = 1100, .Q = 0.6f}, r);
  for (int i = 0; i < 110; ++i) {
    const double t = r.Range(0.05f, 1.0f) * r.Range(0.4f, 3.0f);
    if (t > 3.1) continue;
    // Applause keeps full strength until 1.7 s and then thins out linearly, for instance to 0.5 at
    // 2.45 s.
    const float fade = static_cast<float>(std::min(1.0, (3.2 - t) / 1.5));
    AddNoise(s, {.Start = t, .Length = 0.012, .Amp = r.Range(0.15f, 0.35f) * fade, .Decay = 0.01f,
                 .Release = 0.01f, .Freq = r.Range(1300.0f, 2300.0f), .Q = 1.2f}, r);
  }
  AddTone(s, {.Start = 0.5, .Length = 0.35, .Freq = 2300, .FreqEnd = 2950, .Amp = 0.08f, .Attack = 0.03f,
              .Release = 0.1f, .Vibrato = 0.2f, .VibratoRate = 9});
}

// Columns are name, seconds, loop flag and drawing function. The name is both the lookup key and
// the noise seed, so renaming an effect changes its sound. The length must leave room for the
// longest release. The table is filled during static initialization, so initializers in other
// source files must not depend on it.
const std::vector<EffectRecipe> kRecipes = {
    {"gear", 0.3, false, DrawGear},
    {"press_brake", 0.4, false, DrawPressBrake},
    {"brake", 1.0, false, DrawBrake},
    {"start_engine", 1.5, false, DrawStartEngine},
    {"stop_engine", 1.0, false, DrawStopEngine},
    {"collide", 0.6, false, DrawCollide},
    {"car_crash", 1.6, false, DrawCarCrash},
    {"oh_no", 0.8, false, DrawOhNo},
    {"signal_light", 0.45, false, DrawSignalLight},
    {"turn_signal", 0.12, false, DrawTurnSignal},
    {"beep", 0.1, false, DrawBeep},
    {"horn", 0.7, false, DrawHorn},
    {"dingdong", 1.2, false, DrawDingDong},
    {"license_pass", 0.7, false, DrawLicensePass},
    {"license_wrong", 0.7, false, DrawLicenseWrong},
    {"scream_man", 1.1, false, DrawScreamMan},
    {"scream_woman", 1.1, false, DrawScreamWoman},
    {"win", 2.2, false, DrawWin},
    {"lose", 2.3, false, DrawLose},
    {"audience_win", 3.4, false, DrawAudienceWin},
    {"revive", 1.2, false, DrawRevive},
    {"sfx_start_game", 1.2, false, DrawStartGame},
    {"sfx_popup", 0.3, false, DrawPopup},
    {"click", 0.06, false, DrawClick},
    {"collect", 0.4, false, DrawCollect},
    {"gold_collect_x2", 1.2, false, DrawGoldCollectX2},
    {"car_collect", 1.5, false, DrawCarCollect},
    {"sfx_equip", 0.45, false, DrawEquip},
    {"door", 0.8, false, DrawDoor},
    {"lucky_wheel", 0.07, false, DrawLuckyWheel},
    {"license_rankup", 1.6, false, DrawLicenseRankUp},
    // 32 firings at 30 a second: the loop holds a whole number of firing-pattern repeats.
    {"engine_loop", 47040.0 / dsp::kRate, true, DrawEngineLoop},
    {"tyre_skid", 1.0, true, DrawTyreSkid},
};

}  // namespace

const std::vector<EffectRecipe>& EffectSynth::Recipes() { return kRecipes; }

// Exact, case-sensitive match by linear scan; if a name were listed twice, the first entry would
// win. The pointer refers into the constant table, so the caller does not own it and it stays
// valid while the program runs.
const EffectRecipe* EffectSynth::Find(std::string_view name) {
  for (const auto& r : kRecipes)
    if (name == r.Name) return &r;
  // An unknown name is an ordinary result, so callers have to check for null before rendering.
  return nullptr;
}

// For a loop this is the length after folding, without the extra tail that Render draws.
std::size_t EffectSynth::LengthSamples(const EffectRecipe& recipe) { return dsp::Samples(recipe.Seconds); }

// Uses no state from earlier calls: the random source is created anew, so rendering the same
// recipe again gives the same samples in whatever order effects are requested.
std::vector<std::int16_t> EffectSynth::Render(const EffectRecipe& recipe) {
  engine::Random random(dsp::NameSeed(recipe.Name));
  const std::size_t length = LengthSamples(recipe);
  if (recipe.Loop) {
    // The buffer is 0.1 s (4410 samples) longer than the loop and not circular, since FoldLoop
    // does the joining. Edge fades are left out on this path because they would leave a dip at the
    // seam.
    Signal s(length + dsp::Samples(kLoopTail), false);
    recipe.Draw(s, random);
    return dsp::ToPcm(dsp::FoldLoop(s.Data, length), kEffectPeak);
  }
  // A non-circular signal drops whatever is added past its end, so a release that overruns the
  // clip is cut off there.
  Signal s(length, false);
  recipe.Draw(s, random);
  // A 0.5 ms fade keeps the attack crisp, while 10 ms at the end smooths a sound cut off by the
  // clip length. It runs before ToPcm so that the peak is measured on the samples actually kept.
  dsp::FadeEdges(s.Data, 0.0005, 0.01);
  return dsp::ToPcm(s.Data, kEffectPeak);
}

}  // namespace audio
