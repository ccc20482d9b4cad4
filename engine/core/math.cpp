// Quaternion and angle arithmetic.
#include "engine/core/math.h"

namespace engine {

// Implements the vector, quaternion and angle functions that are too long for the header.
// Rotations are built from half-angle sines and cosines, and RotateTowards works by measuring with
// Angle and then blending with Slerp. Tiny lengths and angles are caught before they become
// divisors, and cosines and sines are clamped before acos and asin, which return NaN outside [-1,
// 1].
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.length();
  // Landing exactly on the target prevents overshoot, and the second test keeps the division below
  // away from zero. From 0 to 10 on one axis with step 3 gives 3; from 8 it gives 10.
  if (len <= maxStep || len < 1e-6f) return to;
  return from + d / len * maxStep;
}

bool NearlyEqual(Vec3 a, Vec3 b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  // Quaternions store half the angle: 90 degrees about Y gives (0, 0.707, 0, 0.707).
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts on a vector first, hence Z, X, Y read from right to left.
  return AngleAxis(yDeg, Vec3::up()) * AngleAxis(xDeg, Vec3::right()) * AngleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::operator*(Vec3 v) const {
  // Equals q * v * inverse(q) with fewer multiplications, but holds only for a unit quaternion.
  Vec3 q{x, y, z};
  Vec3 t = Cross(q, v) * 2.0f;
  return v + t * w + Cross(q, t);
}

namespace {
float wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 after the addition.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;  // fold rounding noise at the seam
  return r;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
  // Inverse of Y * X * Z: read the rotation matrix's terms.
  Quat q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: put the whole yaw into Y.
    ex = std::asin(sinX);
    // With X at about 90 or -90 degrees, yaw and roll turn about the same axis and only their
    // combination can be recovered.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-12f) return identity();
  Vec3 r = Cross(up, f);
  // Forward is parallel to up, so their cross product gives no right axis; world Z stands in for
  // up.
  if (r.sqrLength() < 1e-12f) r = Cross(Vec3::forward(), f);
  r = r.normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a term built from the largest usable diagonal sum, which keeps s well
  // away from zero. A half turn about Y has diagonal -1, 1, -1 and trace -1, so the m11 branch
  // runs with s = 4 and yields (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The cut-off below
  // reports angles under roughly 0.16 degrees as 0, which makes RotateTowards snap to its target.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but selects the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches zero, so a straight blend, renormalized,
  // replaces the division by it.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // A 90 degree gap with a limit of 30 gives t = 1/3; the min stops the turn at the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace mathf {
float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}
// floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is 330. The clamp absorbs
// rounding error; length must be positive.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
float DeltaAngle(float a, float b) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float d = Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float PingPong(float t, float length) {
  // Folds a cycle of twice the length into a rise and a fall: t = 7 with length 5 gives 5 - |7 -
  // 5| = 3.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
}  // namespace mathf

}  // namespace engine
