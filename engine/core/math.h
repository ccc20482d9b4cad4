// Vectors, quaternions and colours. Y is up, Z is forward, X is right; angles in degrees
// at the interface. Euler angles apply Z, then X, then Y (the order the scenes are authored in).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Provides small value types for vectors, rotations and colours, with the arithmetic that joins
// them. Operators return new values, apart from the compound assignments on Vec3, so expressions
// chain without shared state. Rotations are made by the Quat factories, combined with Quat * Quat
// and applied with Quat * Vec3; the code for inverse and for rotating a vector assumes unit
// length. Angles are converted to radians only inside the functions that call trigonometry.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison of each component, so results of different calculations may differ by
  // rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Exact, like Vec2; use NearlyEqual for computed positions.
  constexpr bool operator==(const Vec3&) const = default;

  // Avoids the square root, which is enough for comparisons as long as the limit is squared too: a
  // length of 1e-6 corresponds to 1e-12 here.
  float sqrLength() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(sqrLength()); }
  // A vector of length 1e-6 or less has no usable direction and yields zero instead of a division
  // by almost nothing. Callers that need a unit vector must handle that zero, as LookRotation does
  // by returning identity.
  Vec3 normalized() const {
    float l = length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the arguments negates the result. With these axes Cross(up,
// forward) is right and Cross(right, up) is forward.
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// t is not clamped: 0 gives a, 1 gives b up to rounding, and 1.5 goes half the distance past b.
// Clamp01 can limit it first.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// The tolerance applies to each axis separately, not to the distance between the points.
bool NearlyEqual(Vec3 a, Vec3 b, float eps = 1e-4f);

// x, y, z hold the rotation axis scaled by the sine of half the angle, and w holds the cosine of
// that half. The default value is the identity, so an unset rotation leaves vectors unchanged.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Z, then X, then Y, in degrees.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward (+Z) looks along `forward` with `up` as near to up as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up());

  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  // Brings the length back to 1, for instance after rounding has built up over many products; a
  // length near zero gives identity.
  Quat normalized() const;
  // This is the conjugate, which undoes the rotation only when the quaternion has unit length.
  Quat inverse() const { return {-x, -y, -z, w}; }

  // a * b turns by b first and then by a, so the operands cannot be swapped freely.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  // Compares the four numbers, so q and -q count as different although they rotate alike; Angle
  // treats them as the same.
  constexpr bool operator==(const Quat&) const = default;
};

// For unit quaternions this is the cosine of half the angle between them, up to sign: rotations 90
// degrees apart give about 0.707 in magnitude. Slerp reads a negative sign as the longer way
// round.
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);  // shortest way
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Default is opaque white, and leaving out alpha also means opaque.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  // Transparent black, so a blend from it to another colour changes red, green and blue as well as
  // alpha.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr bool operator==(const Color&) const = default;
};
// Alpha is blended like the other channels, without weighting them by it, and t is not clamped.
inline Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float MoveTowards(float from, float to, float maxStep);
// Smallest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Wraps t into the range from 0 to length, also for negative t.
float Repeat(float t, float length);
// Runs from 0 up to length and back to 0 over a span of twice the length.
float PingPong(float t, float length);
}  // namespace mathf

}  // namespace engine
