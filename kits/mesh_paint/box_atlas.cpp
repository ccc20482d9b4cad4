// Layout by shelves: the tallest faces first, left to right, a new shelf when a row is
// full; the density is the largest (found by bisection) at which every face fits.
#include "kits/mesh_paint/box_atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kits {

using engine::Vec2;
using engine::Vec3;

namespace {

// Gives each wanted face of a box its own rectangle of texels and maps points of the box into
// those rectangles. Layout bisects the density for one shelf order after another through pack,
// then stores the winning tiles with the box and mask size. The projections and uvRect read that
// stored state, so Layout has to come first. FaceOf needs just a normal.
float axis(Vec3 v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

Vec2 faceSize(Vec3 size, int face) {
  const auto& ax = engine::PaintLayer::kFaceAxes[face];
  return {axis(size, ax[0]), axis(size, ax[1])};
}

using Order = std::array<int, BoxAtlas::kFaceCount>;

// Places the faces in `order` at `density`; false when they do not fit.
bool pack(const Order& order, const std::array<bool, BoxAtlas::kFaceCount>& faces, Vec3 size, int width,
          int height, int padding, float density, std::array<PaintMask::Rect, BoxAtlas::kFaceCount>& out) {
  // Faces skipped below keep an empty rectangle, which has() reads as no room.
  out = {};
  int x = 0, y = 0, shelf = 0;
  for (int f : order) {
    if (!faces[f]) continue;
    Vec2 s = faceSize(size, f);
    // Rounding up keeps at least the asked density: 0.5 m at 5 texels per metre is 2.5, so 3
    // texels.
    int w = std::max(1, static_cast<int>(std::ceil(s.x * density)));
    int h = std::max(1, static_cast<int>(std::ceil(s.y * density)));
    int cellW = w + 2 * padding, cellH = h + 2 * padding;
    if (x + cellW > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // Still too wide on a fresh shelf means wider than the mask: with width 256 and padding 2, a
    // 253 texel face needs a cell of 257.
    if (x + cellW > width || y + cellH > height) return false;
    out[f] = {x + padding, y + padding, x + padding + w, y + padding + h};
    x += cellW;
    shelf = std::max(shelf, cellH);
  }
  return true;
}

}  // namespace

BoxAtlas BoxAtlas::Layout(Vec3 boxMin, Vec3 boxMax, int width, int height, std::array<bool, kFaceCount> faces,
                          int padding) {
  BoxAtlas a;
  a.boxMin = boxMin;
  a.boxMax = boxMax;
  a.width = width;
  a.height = height;
  // The minimum extent keeps a flat box from causing a division by zero in the upper density
  // bound.
  Vec3 size{std::max(boxMax.x - boxMin.x, 1e-3f), std::max(boxMax.y - boxMin.y, 1e-3f),
            std::max(boxMax.z - boxMin.z, 1e-3f)};
  // Every order of the faces on the shelves; the densest wins (six faces at most).
  Order order;
  // next_permutation visits every order only when it starts from the sorted one.
  std::iota(order.begin(), order.end(), 0);
  Order bestOrder = order;
  float best = 0;
  std::array<PaintMask::Rect, kFaceCount> tiles{};
  do {
    // Starting at the best density so far drops an order that cannot match it after a single pack.
    // At the upper bound the shortest side alone would span the mask's longer side.
    float lo = best, hi = static_cast<float>(std::max(width, height)) / std::min({size.x, size.y, size.z});
    if (!pack(order, faces, size, width, height, padding, lo, tiles)) continue;
    for (int i = 0; i < 24; ++i) {
      float mid = (lo + hi) / 2;
      if (pack(order, faces, size, width, height, padding, mid, tiles))
        lo = mid;
      else
        hi = mid;
    }
    if (lo > best) {
      best = lo;
      bestOrder = order;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  // The scratch tiles hold whatever attempt came last, perhaps a failed one, so the winner is
  // packed once more.
  pack(bestOrder, faces, size, width, height, padding, best, a.tiles);
  a.texelsPerMetre = best;
  return a;
}

BoxAtlas::Face BoxAtlas::FaceOf(Vec3 n) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  // Ties go to x, then y, so a normal of (1, 1, 0) reads the x face.
  if (ax >= ay && ax >= az) return n.x >= 0 ? Face::PosX : Face::NegX;
  if (ay >= az) return n.y >= 0 ? Face::PosY : Face::NegY;
  return n.z >= 0 ? Face::PosZ : Face::NegZ;
}

Vec2 BoxAtlas::project(Vec3 p, int face) const {
  const auto& ax = engine::PaintLayer::kFaceAxes[face];
  const PaintMask::Rect& t = tiles[face];
  float s[2];
  for (int k = 0; k < 2; ++k) {
    float lo = axis(boxMin, ax[k]), hi = axis(boxMax, ax[k]);
    // Points outside the box land on the tile's edge. On a box from -1 to 1, 0.5 gives 0.75, which
    // on a tile from 2 to 102 is texel 77.
    s[k] = std::clamp((axis(p, ax[k]) - lo) / std::max(hi - lo, 1e-6f), 0.0f, 1.0f);
  }
  return {t.x0 + s[0] * (t.x1 - t.x0), t.y0 + s[1] * (t.y1 - t.y0)};
}

PaintMask::Rect BoxAtlas::footprint(Vec3 lo, Vec3 hi, int face) const {
  Vec2 a = project(lo, face), b = project(hi, face);
  // Rounds outwards so partly covered texels are included: 10.2 to 19.7 becomes 10 to 20.
  return {static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
          static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))};
}

engine::PaintLayer::Rect BoxAtlas::uvRect(int face) const {
  const PaintMask::Rect& t = tiles[face];
  if (t.x1 <= t.x0) return {};
  float w = static_cast<float>(width), h = static_cast<float>(height);
  return {t.x0 / w, t.y0 / h, t.x1 / w, t.y1 / h};
}

}  // namespace kits
