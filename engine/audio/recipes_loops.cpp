// The loops: every periodic part has a whole number of cycles in the loop, noise parts are
// crossfaded end over start, and filters are primed with a first pass (see filterLoop).
#include <algorithm>
#include <cmath>

#include "engine/audio/sound_recipes.h"

namespace engine::audio::recipes {
using namespace synth;

namespace {
double secondsOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// Noise filtered into a band, made seamless, `length` seconds long.
Buffer loopedNoise(double length, std::uint64_t seed, Biquad filter, bool pink) {
  const double overlap = 0.25;
  Buffer b(samplesFor(length + overlap));
  Noise noise(seed);
  for (float& s : b) s = filter.process(pink ? noise.pink() : noise.white());
  makeSeamless(b, overlap);
  return b;
}
}  // namespace

Buffer pumpHum() {
  const double length = 2.0, f0 = 100.0;  // 200 cycles of the fundamental in the loop
  const double levels[] = {1.0, 0.55, 0.35, 0.2, 0.12, 0.08};
  Buffer b = loopedNoise(length, 0x5eed11, Biquad::bandpass(800, 0.7), true);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(i);
    double hum = 0;
    for (int h = 0; h < 6; ++h) hum += levels[h] * std::sin(kTau * f0 * (h + 1) * t + 0.7 * h);
    double wobble = 1 + 0.12 * std::sin(kTau * 2 * t);  // the motor's slow beat, 4 per loop
    b[i] = static_cast<float>(0.35 * hum * wobble + 0.8 * b[i]);
  }
  normalize(b, 0.7f);
  return b;
}

Buffer runningWater() {
  const double length = 3.0, overlap = 0.3;
  Buffer b(samplesFor(length + overlap));
  Noise noise(0x5eed12);
  Biquad rush = Biquad::bandpass(1200, 0.6);
  Biquad rumble = Biquad::lowpass(300, 0.7);
  for (float& s : b) s = 0.8f * rush.process(noise.pink()) + 0.3f * rumble.process(noise.white());
  // Bubbles: short sines whose pitch rises as they burst.
  const int bubbles = static_cast<int>(40 * (length + overlap));
  for (int k = 0; k < bubbles; ++k) {
    double at = noise.range(0, length + overlap - 0.06), f = noise.range(400, 1200), level = noise.range(0.05, 0.2);
    std::size_t first = static_cast<std::size_t>(at * kRate);
    double phase = 0;
    for (std::size_t i = first; i < b.size() && i < first + samplesFor(0.06); ++i) {
      double u = secondsOf(i - first);
      phase += kTau * f * (1 + 10 * u) / kRate;
      b[i] += static_cast<float>(level * std::sin(phase) * pluck(u, 0.002, 0.015));
    }
  }
  makeSeamless(b, overlap);
  normalize(b, 0.6f);
  return b;
}

Buffer carEngine() {
  const double length = 1.0, firing = 30.0;  // about 900 rpm on four cylinders
  Buffer b = loopedNoise(length, 0x5eed13, Biquad::lowpass(500, 0.7), false);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(i);
    double s = 0;
    for (int h = 1; h <= 8; ++h) s += std::pow(h, -0.8) * std::sin(kTau * firing * h * t + 1.3 * h * h);
    s += 0.3 * std::sin(kTau * firing / 2 * t);  // one cylinder a little stronger than the rest
    double puff = 0.5 + 0.5 * std::sin(kTau * firing * t);
    b[i] = static_cast<float>(0.5 * s + 1.2 * b[i] * puff);
  }
  saturate(b, 1.2f);
  Biquad muffle = Biquad::lowpass(1200, 0.7);
  filterLoop(b, muffle);
  normalize(b, 0.7f);
  return b;
}

// ---------------------------------------------------------------------------------------
// Menu music: pad chords, a plucked arpeggio, bass on beats one and three and soft off-beat
// hats. Every note is rendered with wrap-around so tails ring over the loop point.

namespace {
constexpr double kBeat = 0.5;  // 120 bpm
constexpr double kBar = 4 * kBeat;

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Buffer note(double seconds, double freq, double attack, double decay, double release, double brightness) {
  Buffer n(samplesFor(seconds + release));
  // The tone's sine and cosine turn by one step a sample, and the decay falls by one factor:
  // both are set exactly from sin, cos and exp every block of samples, so nothing drifts,
  // and the second and third harmonics follow from sin and cos. (A library call per
  // harmonic and per sample made the music most of a first start.)
  constexpr std::size_t kBlock = 256;
  const double step = kTau * freq / kRate, stepCos = std::cos(step), stepSin = std::sin(step);
  const double fall = std::exp(-1.0 / (decay * kRate));
  double s = 0, c = 1, decayed = 1;
  bool decaying = false;
  for (std::size_t i = 0; i < n.size(); ++i) {
    const double t = secondsOf(i);
    if (i % kBlock == 0) {
      const double p = kTau * freq * t;
      s = std::sin(p), c = std::cos(p);
    } else {
      const double turned = s * stepCos + c * stepSin;
      c = c * stepCos - s * stepSin;
      s = turned;
    }
    double env;
    if (t < attack) {
      env = t / attack;
    } else {
      decayed = decaying && i % kBlock != 0 ? decayed * fall : std::exp(-(t - attack) / decay);
      decaying = true;
      env = decayed;
    }
    if (t > seconds) env *= std::max(0.0, 1 - (t - seconds) / release);
    const double second = 2 * s * c, third = s * (3 - 4 * s * s);
    n[i] = static_cast<float>(env * (s + brightness * second + brightness * 0.3 * third));
  }
  return n;
}
}  // namespace

Buffer menuMusic() {
  Buffer b(samplesFor(4 * kBar));
  // C, A minor, F, G: root, third, fifth as MIDI notes around middle C.
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // 3 is the root an octave up
  Noise noise(0x5eed14);
  for (int bar = 0; bar < 4; ++bar) {
    long barStart = samplesFor(bar * kBar);
    for (int k = 0; k < 3; ++k)
      mixInto(b, note(kBar - 0.1, midiHz(chords[bar][k]), 0.3, 4.0, 0.4, 0.15), barStart, 0.10f, true);
    for (int beat = 0; beat < 4; beat += 2)
      mixInto(b, note(0.45, midiHz(chords[bar][0] - 24), 0.005, 0.3, 0.05, 0.5),
              barStart + samplesFor(beat * kBeat), 0.35f, true);
    for (int step = 0; step < 8; ++step) {
      int idx = arpeggio[step];
      int pitch = idx == 3 ? chords[bar][0] + 12 : chords[bar][idx];
      mixInto(b, note(0.2, midiHz(pitch + 12), 0.003, 0.18, 0.1, 0.35),
              barStart + samplesFor(step * kBeat / 2), 0.16f, true);
    }
    for (int beat = 0; beat < 4; ++beat) {
      Buffer hat(samplesFor(0.06));
      Biquad air = Biquad::highpass(7000, 0.7);
      for (std::size_t i = 0; i < hat.size(); ++i) hat[i] = air.process(noise.white()) * pluck(secondsOf(i), 0.001, 0.015);
      mixInto(b, hat, barStart + samplesFor(beat * kBeat + kBeat / 2), 0.12f, true);
    }
  }
  normalize(b, 0.7f);
  return b;
}

}  // namespace engine::audio::recipes
