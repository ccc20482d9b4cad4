// The short effects: tones with envelopes, noise bursts and an FM horn.
#include <algorithm>
#include <cmath>

#include "engine/audio/sound_recipes.h"

namespace engine::audio::recipes {
using namespace synth;

namespace {
double secondsOf(int i) { return static_cast<double>(i) / kRate; }

// Odd harmonics up to the fifth: square-ish, far below Nyquist for the beeps used here.
double softSquare(double phase) {
  return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
}

// A damped sine starting at t = 0.
double ping(double t, double freq, double decay) {
  // Negative t gives silence, so callers can pass a time shifted to a later start. The level falls
  // to about 37% after each decay seconds.
  return t < 0 ? 0 : std::sin(kTau * freq * t) * std::exp(-t / decay);
}

// Bell partials (ratio, relative level, relative decay).
struct Partial {
  double ratio, level, decay;
};
// Higher partials fade sooner: with a note decay of 0.3 s the last one decays in 0.06 s. Its ratio
// of 4.2 is not a whole number, which gives the metallic edge.
constexpr Partial kBell[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.55}, {3.0, 0.22, 0.35}, {4.2, 0.1, 0.2}};

// Adds to what b already holds, so notes may overlap; a tail that reaches the end of b is cut
// there.
void addBell(Buffer& b, double start, double freq, double decay, float gain) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i)) - start;
    if (t < 0) continue;
    double attack = t < 0.003 ? t / 0.003 : 1.0;
    double s = 0;
    for (const Partial& p : kBell) s += p.level * std::sin(kTau * freq * p.ratio * t) * std::exp(-t / (decay * p.decay));
    b[i] += static_cast<float>(gain * attack * s);
  }
}
}  // namespace

Buffer buttonTick() {
  Buffer b(samplesFor(0.09));
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    double a = t < 0.002 ? t / 0.002 : 1.0;
    b[i] = static_cast<float>(a * (ping(t, 1000, 0.018) + 0.3 * ping(t, 2000, 0.01)));
  }
  fadeEdges(b, 0, 0.01);
  normalize(b, 0.7f);
  return b;
}

Buffer computerBeeps() {
  Buffer b(samplesFor(0.22));
  struct Beep {
    double start, length, freq;
  };
  const Beep beeps[] = {{0.0, 0.07, 1320}, {0.1, 0.1, 1760}};
  for (const Beep& bp : beeps)
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = secondsOf(static_cast<int>(i)) - bp.start;
      // softSquare sounds at any time, negative too, so the envelope alone confines each beep to
      // its slot: 0 to 0.07 s, then 0.1 to 0.2 s.
      b[i] += static_cast<float>(envelope(t, bp.length, 0.003, 0.01) * softSquare(kTau * bp.freq * t));
    }
  normalize(b, 0.6f);
  return b;
}

Buffer pickUp() {
  Buffer b(samplesFor(0.14));
  // The fixed seed makes every call give the same samples.
  Noise noise(0x5eed01);
  Biquad hiss = Biquad::highpass(3000, 0.7);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    // Equal times give equal pitch ratios: 280 Hz at the start, about 479 Hz halfway at 0.07 s,
    // 820 Hz at the end.
    double f = 280 * std::pow(820.0 / 280.0, t / 0.14);  // exponential sweep up
    // The phase is summed step by step because the pitch moves; sin(kTau * f * t) with a changing
    // f would sweep too far.
    phase += kTau * f / kRate;
    double tone = std::sin(phase) * pluck(t, 0.004, 0.045);
    double brush = hiss.process(noise.white()) * pluck(t, 0.001, 0.005);
    b[i] = static_cast<float>(tone + 0.5 * brush);
  }
  fadeEdges(b, 0, 0.01);
  normalize(b, 0.8f);
  return b;
}

Buffer successJingle() {
  Buffer b(samplesFor(1.5));
  const double notes[] = {523.25, 659.25, 783.99, 1046.50};  // C5 E5 G5 C6
  // Notes start 0.11 s apart, and the last, at 0.33 s, is louder and rings twice as long.
  for (int n = 0; n < 4; ++n) addBell(b, 0.11 * n, notes[n], n == 3 ? 0.6 : 0.3, n == 3 ? 1.0f : 0.8f);
  addBell(b, 0.33, notes[1] * 2, 0.5, 0.35f);  // a third above the top note, for sparkle
  // The last note's fundamental is still at about 14% of its level when the buffer ends, so
  // without this fade it would stop with a click.
  fadeEdges(b, 0, 0.08);
  normalize(b, 0.8f);
  return b;
}

Buffer horn() {
  const double length = 0.7;
  Buffer b(samplesFor(length));
  const double tones[] = {415.0, 520.0};  // two horns a third apart, as on most cars
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    double index = 2.2 + 0.8 * std::min(1.0, t / 0.05);  // brightens as the horn opens
    double s = 0;
    // The modulator runs at the carrier's own frequency, so the added sidebands fall on harmonics
    // of f and the tone stays in tune.
    for (double f : tones) s += std::sin(kTau * f * t + index * std::sin(kTau * f * t));
    b[i] = static_cast<float>(0.5 * s * envelope(t, length, 0.015, 0.06));
  }
  saturate(b, 1.5f);
  // Filtering follows saturation because the saturation adds the harmonics to be softened. The
  // level is set last, since both steps change it.
  Biquad soften = Biquad::lowpass(3200, 0.7);
  for (float& s : b) s = soften.process(s);
  normalize(b, 0.85f);
  return b;
}

Buffer scannerBeep() {
  const double length = 0.13;
  Buffer b(samplesFor(length));
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    double s = std::sin(kTau * 1900 * t) + 0.2 * std::sin(kTau * 5700 * t);
    b[i] = static_cast<float>(s * envelope(t, length, 0.004, 0.004));
  }
  normalize(b, 0.7f);
  return b;
}

Buffer switchClick() {
  Buffer b(samplesFor(0.09));
  Noise noise(0x5eed02);
  Biquad crisp = Biquad::highpass(2500, 0.7);
  const double hits[] = {0.0, 0.035};
  const float levels[] = {1.0f, 0.6f};
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    // Drawn once per sample, outside the hit loop: the filter has state and must advance one step
    // per sample. Both hits share this noise.
    float n = crisp.process(noise.white());
    double s = 0;
    for (int h = 0; h < 2; ++h) {
      double u = t - hits[h];
      // Before a hit u is negative and the exponential would grow instead of fade: at u = -0.035
      // it exceeds ten billion.
      if (u < 0) continue;
      s += levels[h] * (n * std::exp(-u / 0.0015) + 0.6 * ping(u, 2800, 0.004) + 0.5 * ping(u, 180, 0.008));
    }
    b[i] = static_cast<float>(s);
  }
  fadeEdges(b, 0, 0.01);
  normalize(b, 0.85f);
  return b;
}

Buffer tapTurn() {
  const double length = 0.45;
  Buffer b(samplesFor(length));
  Noise noise(0x5eed03);
  Biquad hiss = Biquad::bandpass(2500, 0.8);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    // The pitch climbs from 700 towards 950 Hz, with a wobble of 30 Hz either way nine times a
    // second.
    double f = 700 + 250 * t / length + 30 * std::sin(kTau * 9 * t);
    phase += kTau * f / kRate;
    // Slightly inharmonic partials read as metal; the fast tremolo as friction.
    double squeak = std::sin(phase) + 0.4 * std::sin(2.01 * phase) + 0.2 * std::sin(3.03 * phase);
    double rough = 0.6 + 0.4 * std::sin(kTau * 23 * t);
    double s = 0.5 * squeak * rough * envelope(t, 0.32, 0.02, 0.08);
    // No flow until 0.25 s, half at 0.35 s and full at the end, so the hiss rises under the
    // squeak's release, which is timed to 0.32 s.
    double flow = std::max(0.0, (t - 0.25) / (length - 0.25));
    s += 0.6 * hiss.process(noise.white()) * flow;
    s += 0.8 * ping(t, 1500, 0.003);  // the catch letting go
    b[i] = static_cast<float>(s);
  }
  // The hiss is at its loudest when the buffer ends, so it needs this longer fade out.
  fadeEdges(b, 0.002, 0.05);
  normalize(b, 0.75f);
  return b;
}

Buffer trashRustle() {
  const double length = 0.35;
  Buffer b(samplesFor(length));
  Noise noise(0x5eed04);
  Biquad crinkle = Biquad::highpass(2500, 0.7);
  Buffer hiss(b.size());
  for (float& s : hiss) s = crinkle.process(noise.white());
  // Many tiny bursts at random times make the crackle of a plastic bag.
  Buffer gate(b.size(), 0.0f);
  for (int k = 0; k < 40; ++k) {
    // The three draws run in this order, as separate declarators do, and follow those for hiss on
    // the same generator. Reordering them or changing the length gives a different rustle.
    double at = noise.range(0, length - 0.02), level = noise.range(0.3, 1.0), decay = noise.range(0.003, 0.008);
    for (std::size_t i = 0; i < b.size(); ++i) {
      double u = secondsOf(static_cast<int>(i)) - at;
      // Past eight decays a burst is below 0.04% of its level and is dropped. Overlapping bursts
      // add up.
      if (u >= 0 && u < decay * 8) gate[i] += static_cast<float>(level * std::exp(-u / decay));
    }
  }
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(static_cast<int>(i));
    b[i] = static_cast<float>(hiss[i] * gate[i] + 0.7 * ping(t, 120, 0.03) * envelope(t, length, 0.004, 0));
  }
  fadeEdges(b, 0, 0.03);
  normalize(b, 0.8f);
  return b;
}

}  // namespace engine::audio::recipes
