// Synthesis building blocks.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::synth {

// Makes and shapes float sample buffers in memory. Noise and Biquad give one sample per call and
// carry state between calls, so the order of calls decides the output. Filter coefficients go from
// rbj through set, which divides by a0, into process. The buffer functions change their target in
// place, and fades and overlaps given in seconds become sample counts through samplesFor.
double Noise::uniform() {
  s_ ^= s_ >> 12;
  s_ ^= s_ << 25;
  s_ ^= s_ >> 27;
  // The shift keeps the top 53 bits, which a double holds exactly, and the factor is 1/2^53, so
  // the result stays below 1.
  return static_cast<double>((s_ * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::pink() {
  float w = white();
  b0_ = 0.99765f * b0_ + w * 0.0990460f;
  b1_ = 0.96300f * b1_ + w * 0.2965164f;
  b2_ = 0.57000f * b2_ + w * 1.0526913f;
  return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

// Needs a non-zero q. With freq = rate / 4 and q = 0.5, cw is 0 and alpha 1, so the lowpass
// becomes 0.25, 0.5, 0.25 after set: a steady input passes at gain 1.
Biquad::Coeffs Biquad::rbj(Kind kind, double freq, double q, int rate) {
  double w0 = kTau * freq / rate;
  double cw = std::cos(w0), alpha = std::sin(w0) / (2 * q);
  switch (kind) {
    case Kind::Lowpass: return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    case Kind::Highpass: return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    case Kind::Bandpass: break;
  }
  return {alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha};
}

void Biquad::set(const Coeffs& c) {
  b0_ = c.b0 / c.a0;
  b1_ = c.b1 / c.a0;
  b2_ = c.b2 / c.a0;
  a1_ = c.a1 / c.a0;
  a2_ = c.a2 / c.a0;
}

Biquad Biquad::lowpass(double freq, double q, int rate) {
  Biquad f;
  Coeffs c = rbj(Kind::Lowpass, freq, q, rate);
  f.set(c);
  return f;
}
Biquad Biquad::highpass(double freq, double q, int rate) {
  Biquad f;
  Coeffs c = rbj(Kind::Highpass, freq, q, rate);
  f.set(c);
  return f;
}
Biquad Biquad::bandpass(double freq, double q, int rate) {
  Biquad f;
  f.setBandpass(freq, q, rate);
  return f;
}
void Biquad::setBandpass(double freq, double q, int rate) {
  Coeffs c = rbj(Kind::Bandpass, freq, q, rate);
  set(c);
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample must move first, or x2_ would receive the new x; y2_ and y1_ follow the same
  // order.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

float envelope(double t, double length, double attack, double release) {
  if (t < 0 || t >= length) return 0;
  double g = 1;
  if (attack > 0 && t < attack) g = t / attack;
  // The lower ramp wins where they overlap: length 1, attack and release 0.8, t 0.6 gives
  // min(0.75, 0.5) = 0.5.
  if (release > 0 && t > length - release) g = std::min(g, (length - t) / release);
  return static_cast<float>(g);
}

void mixInto(Buffer& dst, const Buffer& src, long offset, float gain, bool wrap) {
  long n = static_cast<long>(dst.size());
  if (n == 0) return;
  for (std::size_t i = 0; i < src.size(); ++i) {
    long j = offset + static_cast<long>(i);
    // The remainder takes the sign of j, so n is added before the second one: with n = 10, j = -3
    // becomes 7.
    if (wrap) j = ((j % n) + n) % n;
    else if (j < 0 || j >= n) continue;
    dst[static_cast<std::size_t>(j)] += src[i] * gain;
  }
}

void normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m <= 1e-9f) return;
  float g = peak / m;
  for (float& s : b) s *= g;
}

void fadeEdges(Buffer& b, double in, double out, int rate) {
  std::size_t nIn = std::min(b.size(), static_cast<std::size_t>(samplesFor(in, rate)));
  std::size_t nOut = std::min(b.size(), static_cast<std::size_t>(samplesFor(out, rate)));
  for (std::size_t i = 0; i < nIn; ++i) b[i] *= static_cast<float>(i) / nIn;
  for (std::size_t i = 0; i < nOut; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / nOut;
}

void makeSeamless(Buffer& b, double overlap, int rate) {
  std::size_t n = static_cast<std::size_t>(samplesFor(overlap, rate));
  // The faded start and the folded tail must not overlap; a buffer too short for that stays as it
  // is.
  if (n == 0 || n * 2 > b.size()) return;
  std::size_t keep = b.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    double x = (static_cast<double>(i) + 0.5) / n;  // 0 -> 1 across the fade
    float fadeIn = static_cast<float>(std::sin(x * kTau / 4));
    float fadeOut = static_cast<float>(std::cos(x * kTau / 4));
    // The new start begins close to b[keep], the sample that used to follow b[keep - 1], which is
    // now the last one.
    b[i] = b[i] * fadeIn + b[keep + i] * fadeOut;
  }
  b.resize(keep);
}

void saturate(Buffer& b, float drive) {
  float norm = std::tanh(drive);
  // Quiet parts gain more than peaks: with drive 2, 0.5 becomes about 0.79 while 1 stays 1.
  for (float& s : b) s = std::tanh(s * drive) / norm;
}

}  // namespace engine::audio::synth
