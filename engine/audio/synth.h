// Building blocks for the sounds made in code: deterministic noise, envelopes, filters and
// buffer helpers. None of it touches the game's random source.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::audio::synth {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;
using Buffer = std::vector<float>;

inline int samplesFor(double seconds, int rate = kRate) { return static_cast<int>(seconds * rate + 0.5); }

// xorshift64*: the same sequence for a seed on every machine.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double uniform();               // [0, 1)
  float white() { return static_cast<float>(uniform() * 2.0 - 1.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  float pink();                   // -1/f noise, roughly -1..1 (Kellet's economy filter)

 private:
  std::uint64_t s_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// RBJ biquad sections.
class Biquad {
 public:
  static Biquad lowpass(double freq, double q, int rate = kRate);
  static Biquad highpass(double freq, double q, int rate = kRate);
  static Biquad bandpass(double freq, double q, int rate = kRate);  // 0 dB peak
  // Retunes in place (keeps the state), for swept filters.
  void setBandpass(double freq, double q, int rate = kRate);
  float process(float x);
  void reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  enum class Kind { Lowpass, Highpass, Bandpass };
  struct Coeffs {
    double b0, b1, b2, a0, a1, a2;
  };
  static Coeffs rbj(Kind kind, double freq, double q, int rate);
  void set(const Coeffs& c);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Linear attack, hold, linear release over a note of `length` seconds.
float envelope(double t, double length, double attack, double release);

// Adds `src` * gain into `dst` from sample `offset`; with `wrap`, what runs past the end
// continues at the start, which keeps a loop seamless.
void mixInto(Buffer& dst, const Buffer& src, long offset, float gain, bool wrap = false);
// Scales so the largest magnitude is `peak` (silence stays silence).
void normalize(Buffer& b, float peak);
// Linear fade-in and fade-out over the given seconds.
void fadeEdges(Buffer& b, double in, double out, int rate = kRate);
// Folds the last `overlap` seconds back over the start with an equal-power crossfade, so the
// end runs into the start without a click. The buffer gets shorter by that much.
void makeSeamless(Buffer& b, double overlap, int rate = kRate);
// tanh saturation normalised so that +-1 maps to +-1.
void saturate(Buffer& b, float drive);
// Runs `f` over the buffer twice and keeps the second pass, so a filtered loop starts
// with the state its end leaves (no seam from a cold filter).
template <class F>
void filterLoop(Buffer& b, F& f) {
  for (float s : b) f.process(s);
  for (float& s : b) s = f.process(s);
}

// Exponential decay (time constant `decay`) after a short linear attack.
inline float pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  double e = (t - attack) / decay;
  return e > 40 ? 0.0f : static_cast<float>(std::exp(-e));
}

}  // namespace engine::audio::synth
