// Painting of the station pictures: flat shapes on a gradient sky, readable when scaled up.
#include "scenes/frontend/front_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace scenes::frontend {
namespace {

using engine::Color;
using engine::ui::Sprite;
using engine::ui::SpriteRef;

// Paints a roadside station into 320x180 sprites from code alone, in colours picked by time of
// day. StationPicture registers one painter per time and returns the sprite from the registry;
// that painter lays down background, road line and car, each over the last. MenuClipPainter reuses
// the same steps for a moving picture, keeping a copy of the background so that only the line and
// car are redrawn. Rows count down from the top, and many shapes sit at fixed pixels, so changing
// the size constants alone would not rescale them.
constexpr int kW = 320, kH = 180;
// From the top: sky in rows 0 to 111, grass from 112, road from 140 to 165, then grass to the
// bottom. End values are exclusive.
constexpr int kHorizon = 112;
constexpr int kRoadTop = 140, kRoadBottom = 166;

// paletteFor fills this by position, so the field order must match its lists: thirteen colours,
// then night, sunX and sunY.
struct Palette {
  Color skyTop, skyHorizon, hills, grass, road, roadLine;
  Color canopy, canopyStripe, pillar, pump, shop, window, sun;
  bool night;
  float sunX, sunY;
};

Palette paletteFor(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::Day:
      return {{0.22f, 0.50f, 0.90f, 1}, {0.75f, 0.88f, 0.98f, 1}, {0.35f, 0.58f, 0.38f, 1}, {0.42f, 0.68f, 0.36f, 1},
              {0.33f, 0.34f, 0.37f, 1}, {0.95f, 0.95f, 0.90f, 1}, {0.90f, 0.20f, 0.15f, 1}, {0.98f, 0.98f, 0.98f, 1},
              {0.85f, 0.85f, 0.88f, 1}, {0.95f, 0.75f, 0.10f, 1}, {0.88f, 0.84f, 0.74f, 1}, {0.55f, 0.78f, 0.95f, 1},
              {1.00f, 0.95f, 0.60f, 1}, false, 250, 30};
    case TimeOfDay::Sunset:
      return {{0.30f, 0.22f, 0.55f, 1}, {1.00f, 0.58f, 0.30f, 1}, {0.36f, 0.26f, 0.36f, 1}, {0.32f, 0.36f, 0.28f, 1},
              {0.26f, 0.25f, 0.30f, 1}, {0.98f, 0.85f, 0.60f, 1}, {0.85f, 0.22f, 0.18f, 1}, {0.98f, 0.90f, 0.80f, 1},
              {0.70f, 0.62f, 0.66f, 1}, {0.95f, 0.70f, 0.12f, 1}, {0.72f, 0.60f, 0.55f, 1}, {1.00f, 0.85f, 0.45f, 1},
              {1.00f, 0.80f, 0.40f, 1}, false, 70, 96};
    case TimeOfDay::Night:
      return {{0.02f, 0.03f, 0.10f, 1}, {0.10f, 0.14f, 0.30f, 1}, {0.06f, 0.09f, 0.16f, 1}, {0.08f, 0.13f, 0.12f, 1},
              {0.14f, 0.14f, 0.17f, 1}, {0.80f, 0.78f, 0.60f, 1}, {0.60f, 0.14f, 0.12f, 1}, {0.75f, 0.72f, 0.70f, 1},
              {0.40f, 0.40f, 0.45f, 1}, {0.85f, 0.62f, 0.10f, 1}, {0.30f, 0.28f, 0.30f, 1}, {1.00f, 0.88f, 0.45f, 1},
              {0.92f, 0.94f, 1.00f, 1}, true, 262, 26};
  }
  // Reached only by a value outside the three cases, which then gets the day colours.
  return paletteFor(TimeOfDay::Day);
}

// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b. The range of t is not checked.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Straight writes into a sprite's pixels, clipped to its size.
class Painter {
 public:
  explicit Painter(Sprite& s) : s_(s) {}
  void pixel(int x, int y, Color c) { s_.setPixel(x, y, c); }
  void rect(int x0, int y0, int x1, int y1, Color c) { s_.fill(x0, y0, x1, y1, c); }
  void circle(float cx, float cy, float r, Color c) {
    // The box is a pixel wider on each side because the casts drop fractions; the distance test
    // below decides what is painted.
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
      for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
        // Measured from the pixel's centre, hence the half. A pixel is either painted or not, so
        // the edge is hard.
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d <= r) pixel(x, y, c);
      }
  }

 private:
  Sprite& s_;
};

// Later shapes cover earlier ones, so the order is part of the picture. The road line and car are
// left out because the menu clip moves them.
void paintBackground(Sprite& s, const Palette& p) {
  Painter g(s);
  for (int y = 0; y < kHorizon; ++y) {
    // The power holds the upper colour longer: halfway down, at row 56, t is about 0.38 instead of
    // 0.5.
    float t = std::pow(y / static_cast<float>(kHorizon), 1.4f);
    g.rect(0, y, kW, y + 1, mix(p.skyTop, p.skyHorizon, t));
  }
  if (p.night) {
    // Stars from a fixed pattern, so every run paints the same sky.
    for (int i = 0; i < 70; ++i) {
      // Star 0 lands on (13, 7) and star 1 on (110, 60). Rows stay below 82, which keeps the stars
      // above the hills.
      int x = (i * 97 + 13) % kW, y = (i * 53 + 7) % (kHorizon - 30);
      g.pixel(x, y, {0.9f, 0.9f, 1.0f, 1});
    }
    g.circle(p.sunX, p.sunY, 11, p.sun);
    g.circle(p.sunX + 5, p.sunY - 4, 10, p.skyTop);  // the crescent's shadow
  } else {
    g.circle(p.sunX, p.sunY, 16, p.sun);
  }
  for (int x = 0; x < kW; ++x) {
    // The two waves add up to at most 10 either way around row 98, so the ridge stays between 88
    // and 108, above the horizon.
    int ridge = kHorizon - 14 + static_cast<int>(6 * std::sin(x * 0.035f) + 4 * std::sin(x * 0.09f + 1.3f));
    g.rect(x, ridge, x + 1, kHorizon, p.hills);
  }
  g.rect(0, kHorizon, kW, kRoadTop, p.grass);
  g.rect(0, kRoadTop, kW, kRoadBottom, p.road);
  g.rect(0, kRoadBottom, kW, kH, p.grass);
  // Forecourt between the road and the canopy.
  g.rect(48, 128, 230, kRoadTop, mix(p.road, p.pillar, 0.35f));

  // The shop behind the canopy, its windows lit at night.
  g.rect(196, 78, 284, 132, p.shop);
  g.rect(196, 74, 284, 80, p.canopy);
  for (int i = 0; i < 3; ++i) g.rect(204 + i * 26, 90, 222 + i * 26, 108, p.window);
  g.rect(232, 112, 248, 132, mix(p.shop, {0, 0, 0, 1}, 0.45f));

  // Canopy with a striped fascia, two pillars and two pumps.
  g.rect(56, 58, 204, 70, p.canopy);
  for (int x = 56; x < 204; x += 12) g.rect(x, 64, x + 6, 67, p.canopyStripe);
  g.rect(56, 70, 204, 72, mix(p.canopy, {0, 0, 0, 1}, 0.4f));
  g.rect(76, 72, 81, 130, p.pillar);
  g.rect(178, 72, 183, 130, p.pillar);
  for (int px : {104, 144}) {
    g.rect(px, 104, px + 14, 130, p.pump);
    g.rect(px + 3, 108, px + 11, 115, p.night ? Color{0.6f, 0.9f, 1.0f, 1} : Color{0.15f, 0.15f, 0.18f, 1});
    g.rect(px + 14, 110, px + 16, 124, {0.1f, 0.1f, 0.1f, 1});
  }
  if (p.night)
    for (int x = 70; x < 196; x += 18) g.rect(x, 72, x + 8, 74, {1.0f, 0.95f, 0.75f, 1});

  // Price sign by the road.
  g.rect(296, 70, 299, 140, p.pillar);
  g.rect(284, 54, 312, 74, p.canopy);
  g.rect(287, 58, 309, 70, p.canopyStripe);
}

// x is the left edge of the body and may lie outside the picture, as the clip starts and ends
// there. The car faces right: its night headlamp is at x + 44.
void paintCar(Sprite& s, const Palette& p, int x) {
  Painter g(s);
  Color body{0.15f, 0.45f, 0.85f, 1}, glass = mix(p.skyHorizon, {1, 1, 1, 1}, 0.3f), tyre{0.06f, 0.06f, 0.07f, 1};
  g.rect(x, 146, x + 46, 158, body);
  g.rect(x + 9, 138, x + 34, 147, body);
  g.rect(x + 12, 140, x + 21, 146, glass);
  g.rect(x + 23, 140, x + 32, 146, glass);
  g.circle(x + 10.0f, 158, 4.5f, tyre);
  g.circle(x + 36.0f, 158, 4.5f, tyre);
  if (p.night) g.rect(x + 44, 149, x + 47, 152, {1, 0.95f, 0.6f, 1});
}

void paintRoadLine(Sprite& s, const Palette& p, int offset) {
  Painter g(s);
  int y = (kRoadTop + kRoadBottom) / 2;
  // Dashes of 12 repeat every 24 pixels. The remainder keeps the sign of offset, so the first dash
  // starts between -47 and -1 and the left edge is always covered; an offset of -50 gives -2 and a
  // start at -26.
  for (int x = -24 + (offset % 24); x < kW; x += 24) g.rect(x, y, x + 12, y + 1, p.roadLine);
}

SpriteRef paint(const std::string& name, TimeOfDay time) {
  // The time is captured by value, so the painter does not depend on this call's variables.
  return Sprite::CreatePainted(name, kW, kH, [time](Sprite& s) {
    Palette p = paletteFor(time);
    paintBackground(s, p);
    paintRoadLine(s, p, 0);
    paintCar(s, p, 128);
  });
}

// These are keys in the sprite registry, so each time needs its own; the fallback matches that of
// paletteFor.
const char* nameOf(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::Day: return "frontend.station.day";
    case TimeOfDay::Sunset: return "frontend.station.sunset";
    case TimeOfDay::Night: return "frontend.station.night";
  }
  return "frontend.station.day";
}

}  // namespace

SpriteRef StationPicture(TimeOfDay time) {
  const char* name = nameOf(time);
  // A repeated call finds the name and reuses the registered painter.
  if (!engine::ui::Sprites::has(name))
    engine::ui::Sprites::addProcedural(name, [name, time] { return paint(name, time); });
  return engine::ui::Sprites::get(name);
}

std::vector<SpriteRef> StationPictures() {
  return {StationPicture(TimeOfDay::Day), StationPicture(TimeOfDay::Sunset), StationPicture(TimeOfDay::Night)};
}

VideoClipPlayer::Painter MenuClipPainter() {
  // The still part is painted once; each frame starts from a copy of it.
  auto still = std::make_shared<std::vector<std::uint8_t>>();
  // The function shares ownership of the buffer, so it outlives this call, and copies of the
  // function use the same background.
  return [still](Sprite& tex, int frame, int frameCount) {
    const Palette p = paletteFor(TimeOfDay::Sunset);
    std::vector<std::uint8_t>& pixels = tex.pixels();
    // True on the first frame, when the buffer is empty, and again if a texture of another size
    // arrives; the background is then painted and saved anew.
    if (still->size() != pixels.size()) {
      paintBackground(tex, p);
      *still = pixels;
    } else {
      std::memcpy(pixels.data(), still->data(), still->size());
    }
    // Runs from 0 to just under 1 over the clip; a frame count of zero gives 0 instead of a
    // division by zero.
    float t = frameCount > 0 ? static_cast<float>(frame) / frameCount : 0;
    // The line slides left 2 pixels a frame and looks the same again after 12 frames, so a clip
    // whose length is a multiple of 12 loops without a jump in the line.
    paintRoadLine(tex, p, -frame * 2);
    // At width 320 the car starts at -60, fully off the left side, and heads for 340, past the
    // right; halfway through it is at 140.
    paintCar(tex, p, static_cast<int>(-60 + t * (tex.width + 80)));
  };
}

}  // namespace scenes::frontend
