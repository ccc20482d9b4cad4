// The spoken-thanks stand-in: a buzzy glottal source through three swept formant filters,
// "th" as a puff of noise, then the vowels of "thank" and "you" with a falling pitch.
#include <algorithm>
#include <cmath>

#include "engine/audio/sound_recipes.h"

namespace engine::audio::recipes {
using namespace synth;

namespace {
struct Formants {
  double f1, f2, f3;
};
Formants mix(const Formants& a, const Formants& b, double x) {
  return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Vowel targets (Hz) of an adult voice; the female voice scales them up a little.
constexpr Formants kAe = {660, 1720, 2410};  // the a of "thank"
constexpr Formants kNg = {300, 1900, 2500};  // its nasal tail
constexpr Formants kY = {280, 2250, 2900};   // the glide into "you"
constexpr Formants kU = {310, 870, 2250};
}  // namespace

Buffer thankYouStandIn(double pitch) {
  const double length = 0.72;
  const double scale = pitch > 160 ? 1.15 : 1.0;
  Buffer b(samplesFor(length));
  Noise noise(0x5eed21);
  Biquad breath = Biquad::highpass(3500, 0.7);
  Biquad f1, f2, f3;
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Where in the word we are: th 0-0.06, "thank" 0.06-0.32, gap, "you" 0.36-0.72.
    Formants target;
    double voiced;
    if (t < 0.26) {
      target = kAe;
      voiced = envelope(t - 0.06, 0.26, 0.03, 0.04);
    } else if (t < 0.36) {
      target = mix(kAe, kNg, std::min(1.0, (t - 0.26) / 0.05));
      voiced = envelope(t - 0.06, 0.26, 0.03, 0.04) * 0.8;
    } else {
      target = mix(kY, kU, std::min(1.0, (t - 0.36) / 0.12));
      voiced = envelope(t - 0.36, 0.36, 0.03, 0.12);
    }
    if (i % 64 == 0) {
      f1.setBandpass(target.f1 * scale, 6);
      f2.setBandpass(target.f2 * scale, 8);
      f3.setBandpass(target.f3 * scale, 10);
    }
    double f0 = pitch * (t < 0.36 ? 1.0 - 0.05 * t / 0.36 : 0.95 - 0.12 * (t - 0.36) / 0.36);
    phase += f0 / kRate;
    phase -= std::floor(phase);
    // A band-limited sawtooth stands in for the glottal pulses.
    double source = 0;
    for (int h = 1; h * f0 < 4000; ++h) source += std::sin(kTau * h * phase) / h;
    double voice = 1.0 * f1.process(static_cast<float>(source)) + 0.6 * f2.process(static_cast<float>(source)) +
                   0.25 * f3.process(static_cast<float>(source));
    double th = breath.process(noise.white()) * envelope(t, 0.07, 0.01, 0.03);
    b[i] = static_cast<float>(voice * voiced + 0.4 * th);
  }
  fadeEdges(b, 0.002, 0.02);
  normalize(b, 0.8f);
  return b;
}

}  // namespace engine::audio::recipes
