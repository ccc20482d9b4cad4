// Each painting is a function of the pixel: layers painted back to front.
#include "scenes/station/picture_art.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace scenes::station {

using engine::Color;

namespace {

constexpr int kW = 96, kH = 72;

// The clamp lets callers pass a t outside 0 to 1: in desertSunset it is negative below v = 0.35,
// and the sky there stays plain orange.
Color mix(Color a, Color b, float t) { return engine::Lerp(a, b, std::fmin(std::fmax(t, 0.0f), 1.0f)); }

// A fixed hash of a pixel, for stars and petals: the same picture every run.
float hash(int x, int y, int salt) {
  // Unsigned arithmetic is needed here, because the products overflow and must wrap; in signed
  // integers that would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 16 bits over 65535 give a value from 0 to 1, both ends included.
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Callers pass u * 1.33, the picture's 96:72 aspect, so that the disc comes out round; cx is on
// that same 0 to 1.33 scale.
bool inDisc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; }

// u, v from 0 to 1, v up.
Color desertSunset(float u, float v, int, int) {
  Color c = mix(Color{0.98f, 0.55f, 0.2f}, Color{0.45f, 0.2f, 0.5f}, (v - 0.35f) / 0.65f);
  if (inDisc(u * 1.33f, v, 0.9f, 0.5f, 0.14f)) c = {1.0f, 0.85f, 0.35f};
  // Later layers overwrite earlier ones. This crest waves between 0.24 and 0.36 and the nearer one
  // below between 0.13 and 0.23, so the far dune shows everywhere.
  if (v < 0.3f + 0.06f * std::sin(u * 7.0f)) c = {0.78f, 0.5f, 0.25f};
  if (v < 0.18f + 0.05f * std::sin(u * 11.0f + 1.5f)) c = {0.62f, 0.36f, 0.18f};
  return c;
}

Color mountains(float u, float v, int, int) {
  Color c = mix(Color{0.7f, 0.85f, 1.0f}, Color{0.25f, 0.5f, 0.9f}, v);
  // Each peak is a straight-sided tent: the first is 0.85 high at u = 0.35 and drops 2.2 per unit
  // of u to either side.
  const float peakA = 0.85f - 2.2f * std::fabs(u - 0.35f), peakB = 0.7f - 1.8f * std::fabs(u - 0.75f);
  const float ridge = std::fmax(peakA, peakB);
  // Snow is the top 0.12 measured down from the ridge itself, so it follows the slopes; at u =
  // 0.35 it starts at v = 0.73.
  if (v < ridge) c = v > ridge - 0.12f ? Color{0.97f, 0.97f, 1.0f} : Color{0.45f, 0.45f, 0.52f};
  if (v < 0.2f) c = {0.3f, 0.6f, 0.25f};
  return c;
}

Color sailingBoat(float u, float v, int, int) {
  Color c = mix(Color{0.85f, 0.92f, 1.0f}, Color{0.35f, 0.65f, 0.95f}, v);
  // The sea reaches 0.42 and is painted before the hull, which sits in it from 0.3 to 0.4 and
  // narrows from 0.35..0.7 at the deck to 0.45..0.6 at the bottom.
  if (v < 0.42f) c = mix(Color{0.05f, 0.3f, 0.6f}, Color{0.15f, 0.5f, 0.75f}, v / 0.42f);
  // Hull, then the sail above it, leaning on the mast.
  if (v > 0.3f && v < 0.4f && u > 0.35f + (0.4f - v) && u < 0.7f - (0.4f - v)) c = {0.5f, 0.25f, 0.1f};
  // The sail's right edge runs from u = 0.85 at the deck back to the mast at v = 0.85, making a
  // triangle.
  if (v >= 0.4f && v < 0.85f && u > 0.52f && u < 0.52f + 0.33f * (0.85f - v) / 0.45f) c = {0.98f, 0.98f, 0.95f};
  if (v >= 0.4f && v < 0.88f && u > 0.505f && u < 0.52f) c = {0.3f, 0.2f, 0.1f};
  return c;
}

Color cactus(float u, float v, int, int) {
  Color c = mix(Color{1.0f, 0.9f, 0.65f}, Color{0.4f, 0.75f, 1.0f}, v);
  if (v < 0.25f) c = {0.9f, 0.75f, 0.5f};
  const Color green{0.2f, 0.55f, 0.25f};
  // The trunk starts at 0.15, below the sand line at 0.25, so it stands in the sand. Each arm is
  // an upright plus a bar joining its foot to the trunk.
  if (std::fabs(u - 0.5f) < 0.07f && v > 0.15f && v < 0.85f) c = green;
  if (std::fabs(u - 0.33f) < 0.05f && v > 0.45f && v < 0.72f) c = green;
  if (u > 0.33f && u < 0.5f && v > 0.45f && v < 0.53f) c = green;
  if (std::fabs(u - 0.67f) < 0.05f && v > 0.35f && v < 0.62f) c = green;
  if (u > 0.5f && u < 0.67f && v > 0.35f && v < 0.43f) c = green;
  return c;
}

Color nightSky(float u, float v, int x, int y) {
  Color c = mix(Color{0.1f, 0.12f, 0.3f}, Color{0.02f, 0.02f, 0.1f}, v);
  // Hashed by whole pixel, so a star is one pixel; the threshold passes about 1.5 percent of them.
  if (hash(x, y, 5) > 0.985f) c = {1, 1, 0.9f};
  // A disc with a second one, shifted up and right, cut out of it leaves a crescent; the cut part
  // keeps the sky behind.
  if (inDisc(u * 1.33f, v, 0.35f, 0.7f, 0.13f) && !inDisc(u * 1.33f, v, 0.41f, 0.74f, 0.11f)) c = {1, 0.97f, 0.8f};
  if (v < 0.15f + 0.04f * std::sin(u * 9)) c = {0.05f, 0.05f, 0.08f};
  return c;
}

Color blocks(float u, float v, int, int) {
  const bool line = std::fabs(u - 0.3f) < 0.02f || std::fabs(u - 0.72f) < 0.02f || std::fabs(v - 0.4f) < 0.025f ||
                    (u > 0.3f && std::fabs(v - 0.75f) < 0.025f);
  // Lines are tested first and return at once, so they cover the edges of the colour fields, whose
  // bounds are the lines' centres.
  if (line) return {0.05f, 0.05f, 0.05f};
  if (u < 0.3f && v > 0.4f) return {0.85f, 0.12f, 0.1f};
  if (u > 0.72f && v < 0.4f) return {0.1f, 0.25f, 0.75f};
  if (u > 0.3f && u < 0.72f && v > 0.75f) return {0.98f, 0.82f, 0.1f};
  return {0.95f, 0.94f, 0.9f};
}

Color meadow(float u, float v, int x, int y) {
  Color c = mix(Color{0.75f, 0.9f, 1.0f}, Color{0.45f, 0.7f, 1.0f}, v);
  if (inDisc(u * 1.33f, v, 0.2f, 0.8f, 0.1f)) c = {1.0f, 0.95f, 0.5f};
  if (v < 0.55f + 0.03f * std::sin(u * 6)) {
    c = mix(Color{0.25f, 0.6f, 0.2f}, Color{0.45f, 0.75f, 0.3f}, v / 0.55f);
    // Integer division gives each 3 by 3 block of pixels one hash, so flowers are blocks. The
    // bands below make about 10 percent pink, 8 yellow and 6 white.
    const float h = hash(x / 3, y / 3, 9);
    if (h > 0.9f) c = {0.95f, 0.3f, 0.5f};
    else if (h > 0.82f) c = {1.0f, 0.9f, 0.2f};
    else if (h > 0.76f) c = {0.95f, 0.95f, 1.0f};
  }
  return c;
}

Color road(float u, float v, int, int) {
  Color c = mix(Color{0.95f, 0.8f, 0.6f}, Color{0.5f, 0.7f, 0.95f}, (v - 0.5f) / 0.5f);
  if (v < 0.5f + 0.08f * std::sin(u * 5 + 1)) c = {0.55f, 0.6f, 0.35f};
  if (v < 0.5f) {
    // Half the width is 0.04 at v = 0.5 and 0.29 at the bottom edge.
    const float half = 0.04f + 0.5f * (0.5f - v);  // the road widens towards the viewer
    if (std::fabs(u - 0.5f) < half) {
      c = {0.25f, 0.25f, 0.27f};
      // The dashes repeat every 0.1 of v, painted for the first half: 0 to 0.05 is yellow, 0.05 to
      // 0.1 is road.
      if (std::fabs(u - 0.5f) < half * 0.06f && std::fmod(v * 20, 2.0f) < 1) c = {0.98f, 0.85f, 0.2f};
    }
  }
  return c;
}

using Painter = Color (*)(float, float, int, int);
// The order is the picture's index, so moving an entry changes what a given i shows.
constexpr Painter kPainters[kPictureCount] = {desertSunset, mountains, sailingBoat, cactus,
                                              nightSky,     blocks,    meadow,      road};
static_assert(sizeof kPainters / sizeof kPainters[0] == kPictureCount);

}  // namespace

std::shared_ptr<engine::Texture> PictureArt(int i) {
  // C++ remainders keep the sign, hence the second step: -1 gives -1, then 7, the road; 8 gives 0.
  const Painter paint = kPainters[(i % kPictureCount + kPictureCount) % kPictureCount];
  auto tex = engine::Texture::CreatePainted(kW, kH, Color::white(), [paint](engine::Texture& t) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Sampled at pixel centres, so u and v never reach exactly 0 or 1.
        const float u = (static_cast<float>(x) + 0.5f) / kW, v = (static_cast<float>(y) + 0.5f) / kH;
        Color c = paint(u, v, x, y);
        c.a = 1;
        t.SetPixel(x, y, c);
      }
  });
  // The name keeps i as passed, before wrapping: 8 paints the sunset but is named WallPictureArt8.
  tex->name = "WallPictureArt" + std::to_string(i);
  tex->wrapMode = engine::WrapMode::Clamp;
  return tex;
}

}  // namespace scenes::station
