// Easing curves: exact ends, the in/out/in-out relations, known values and overshoot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kits/tween/ease.h"

using tween::Ease;
using tween::Evaluate;

namespace {

// The three curves built from one shape, kept together so that a test can check how they relate.
// The name only labels failures.
struct Family {
  const char* name;
  Ease in, out, inOut;
};

// Linear is absent because it has no in and out forms; the test of the ends adds it by itself,
// which gives 28 curves. A family added here is covered by the tests that loop over this list.
const std::vector<Family> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  std::vector<Ease> all = {Ease::Linear};
  for (const Family& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    // The ends are compared exactly. The bare formula does not always give that: in-expo, 2^(10t -
    // 10), would start at 2^-10, about 0.001, so a tween would jump on its first step.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Progress outside [0, 1] (a rounding slip) clamps rather than extrapolating.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
  }
}

TEST(Ease, OutMirrorsInAndInOutJoinsTheHalves) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    // Repeated addition lets t drift by rounding, which does no harm: both sides of each
    // comparison use the same t.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // Out is the in curve turned around both ways. For quad at t = 0.25, in(0.75) is 0.5625, so
      // out must be 0.4375.
      EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5f) << "t=" << t;
      // In-out is symmetric about its midpoint.
      EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-5f) << "t=" << t;
    }
    // The two halves meet here. If they did not, a tween would jump in the middle.
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
  }
  // Apart from back, whose in-out halves overshoot more, the first half is the in curve.
  for (const Family& f : kFamilies) {
    // Back's in-out uses a larger overshoot: at t = 0.25 it gives about -0.0997, while half of
    // in-back at 0.5 is only about -0.0438.
    if (f.in == Ease::InBack) continue;
    SCOPED_TRACE(f.name);
    for (float t = 0.05f; t < 0.5f; t += 0.05f)
      EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-5f) << "t=" << t;
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // These values pin the constants inside the curves, which the symmetry checks above cannot do: a
  // wrong overshoot would still mirror correctly. Each one can be worked out by hand, such as 4 *
  // 0.25^3 = 0.0625 for in-out cubic.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 0.2928932f},        // 1 - cos(pi/4)
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, -0.0876975f},       // 2.70158/8 - 1.70158/4
      {Ease::InOutBack, 0.25f, -0.0996818f},   // overshoot 1.70158 * 1.525
      {Ease::InExpo, 0.5f, 0.03125f},          // 2^-5
      {Ease::OutElastic, 0.5f, 1.0156250f},    // 1 + 2^-5 sin(4.25 * 2pi/3)
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, InOutBackOvershootsAtBothEndsWhileBounceStaysInside) {
  // Starting from 0 and 1, the extremes change only when a curve leaves that range. An untouched
  // pair therefore means that the bounce stayed inside at each sample.
  float lo = 0, hi = 1, bounceLo = 0, bounceHi = 1;
  for (int i = 0; i <= 1000; ++i) {
    // Dividing a counter avoids accumulated rounding, so the first and last samples are exactly 0
    // and 1.
    float t = i / 1000.0f;
    lo = std::min(lo, Evaluate(Ease::InOutBack, t));
    hi = std::max(hi, Evaluate(Ease::InOutBack, t));
    bounceLo = std::min(bounceLo, Evaluate(Ease::OutBounce, t));
    bounceHi = std::max(bounceHi, Evaluate(Ease::OutBounce, t));
  }
  EXPECT_LT(lo, -0.08f);
  EXPECT_GT(hi, 1.08f);
  EXPECT_GT(lo, -0.2f);  // a slight overshoot, not a swing
  EXPECT_EQ(bounceLo, 0.0f);
  EXPECT_LE(bounceHi, 1.0f);
}

}  // namespace
