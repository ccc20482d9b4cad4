// 4x4 matrices for placing meshes and cameras: column-major, column vectors (p' = M * p),
// the layout OpenGL takes as is.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 scale(Vec3 s);
  static Mat4 rotation(Quat q);
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // Engine view space (x right, y up, z forward) to OpenGL clip space; depth -1..1.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Vec3 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
  void setColumn(int c, Vec3 v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
  }

  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;      // w = 1, no divide
  Vec3 transformDirection(Vec3 d) const;  // w = 0
  // Homogeneous transform followed by the divide by w (clip to normalised device space).
  Vec3 project(Vec3 p, float* wOut = nullptr) const;
  // Inverse of a rotation-translation (camera) matrix.
  Mat4 rigidInverse() const;
  Mat4 inverse() const;  // general; identity when singular
  // The inverse transpose of the upper 3x3, padded to 4x4: transforms normals under
  // non-uniform scale.
  Mat4 normalMatrix() const;
};

}  // namespace engine
