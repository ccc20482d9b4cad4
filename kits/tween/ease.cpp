// The easing formulas. Each "out" curve is the mirrored "in" curve and each "in-out" curve
// joins the two halves at 0.5, so only the "in" shapes are written out.
#include "kits/tween/ease.h"

#include <cmath>

namespace tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve uses a larger overshoot so each half dips about as far as the
// single-ended curves do.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

enum class Shape { Linear, Sine, Quad, Cubic, Quart, Expo, Circ, Back, Elastic, Bounce };
enum class Side { In, Out, InOut };

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float in(Shape s, float t, float backOvershoot) {
  switch (s) {
    case Shape::Linear: return t;
    case Shape::Sine: return 1 - std::cos(t * kPi / 2);
    case Shape::Quad: return t * t;
    case Shape::Cubic: return t * t * t;
    case Shape::Quart: return t * t * t * t;
    case Shape::Expo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Shape::Circ: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Shape::Back: return (backOvershoot + 1) * t * t * t - backOvershoot * t * t;
    case Shape::Elastic:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Shape::Bounce: return 1 - outBounce(1 - t);
  }
  return t;
}

float shaped(Shape s, Side side, float t) {
  switch (side) {
    case Side::In: return in(s, t, kBackOvershoot);
    case Side::Out: return 1 - in(s, 1 - t, kBackOvershoot);
    case Side::InOut: {
      float k = s == Shape::Back ? kBackOvershootInOut : kBackOvershoot;
      return t < 0.5f ? in(s, 2 * t, k) / 2 : 1 - in(s, 2 - 2 * t, k) / 2;
    }
  }
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  // The enumeration lists each shape as In, Out, InOut, starting after Linear.
  int i = static_cast<int>(ease) - 1;
  auto shape = static_cast<Shape>(1 + i / 3);
  auto side = static_cast<Side>(i % 3);
  return shaped(shape, side, t);
}

}  // namespace tween
