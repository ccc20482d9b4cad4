// The shop's shelves P1..P5: double-sided units with boards, and the goods on them (boxes,
// bottles and cans in a few colours). Each shelf's goods are one display that the sales
// show while the stock fills that shelf. Beside each shelf, the spot where a customer
// browses it.
#include <string>

#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kFrame{0.82f, 0.83f, 0.86f};
constexpr Color kBoxes[] = {{0.90f, 0.30f, 0.20f}, {0.20f, 0.55f, 0.90f}, {0.98f, 0.80f, 0.20f},
                            {0.35f, 0.75f, 0.35f}, {0.95f, 0.55f, 0.15f}};
constexpr Color kBottles[] = {{0.20f, 0.60f, 0.30f}, {0.55f, 0.80f, 0.95f}, {0.55f, 0.30f, 0.12f},
                              {0.85f, 0.15f, 0.20f}};
constexpr Color kCans[] = {{0.85f, 0.12f, 0.12f}, {0.75f, 0.77f, 0.80f}, {0.15f, 0.35f, 0.85f},
                           {0.95f, 0.85f, 0.15f}};
constexpr Color kCap{0.95f, 0.95f, 0.95f};

constexpr float kGoodsSeen = 16;   // metres: past this, only the shelves are drawn
constexpr float kShelvesSeen = 35;  // and past this not even they: the shop's walls hide them
constexpr float kBoardTops[] = {0.14f, 0.72f, 1.30f};  // above the floor
constexpr float kBoardDepth = 0.42f;
constexpr int kSections = 3;  // of one kind of good each, along a board

Shape good(MeshKind mesh, Vec3 at, Vec3 size, Color c, Transform* parent) {
  return {.name = "Good", .mesh = mesh, .position = at, .size = size, .color = c, .parent = parent,
          .castShadows = false, .drawDistance = kGoodsSeen};
}

// One section of a board: four of a kind across `width`, standing on `floorY`, at `x`
// from the unit's middle (the face side is `side`).
void section(Transform* display, int kind, int shade, float x, float floorY, float z0, float width, float side) {
  const float pitch = width / 4;
  for (int k = 0; k < 4; ++k) {
    const float z = z0 + pitch * (static_cast<float>(k) + 0.5f);
    switch (kind) {
      case 0: {  // boxes, two sizes
        const float h = k % 2 ? 0.34f : 0.28f;
        shape(good(MeshKind::Box, {x, floorY + h / 2, z}, {0.24f, h, pitch * 0.8f}, kBoxes[(shade + k / 2) % 5],
                   display));
        break;
      }
      case 1: {  // bottles with a cap
        const Color c = kBottles[shade % 4];
        shape(good(MeshKind::Cylinder, {x, floorY + 0.14f, z}, {0.11f, 0.28f, 0.11f}, c, display));
        shape(good(MeshKind::Cylinder, {x, floorY + 0.32f, z}, {0.045f, 0.08f, 0.045f}, kCap, display));
        break;
      }
      default: {  // tins
        const Color c = kCans[(shade + k) % 4];
        shape(good(MeshKind::Cylinder, {x + side * 0.04f, floorY + 0.11f, z}, {0.12f, 0.22f, 0.12f}, c, display));
        break;
      }
    }
  }
}

void unit(Transform* t, Vec3 at) {
  const float len = kShelfSize.z, w = kShelfSize.x, h = kShelfSize.y;
  auto part = [&](Vec3 p, Vec3 s, Color c) {
    shape({.name = "ShelfPart", .position = {at.x + p.x, p.y, at.z + p.z}, .size = s, .color = c, .parent = t,
           .drawDistance = kShelvesSeen});
  };
  part({0, 0.07f, 0}, {w, 0.14f, len}, palette::kShelf);           // plinth
  part({0, h / 2, 0}, {0.06f, h - 0.1f, len}, kFrame);             // back panel
  part({0, h - 0.03f, 0}, {w, 0.06f, len}, palette::kShelf);       // top
  for (float z : {-len / 2, len / 2}) part({0, h / 2, z}, {w, h, 0.05f}, palette::kShelf);  // ends
  for (float side : {-1.0f, 1.0f})
    for (float y : {kBoardTops[1], kBoardTops[2], 1.88f})
      part({side * (kBoardDepth / 2 + 0.03f), y - 0.015f, 0}, {kBoardDepth, 0.03f, len - 0.1f}, kFrame);
}

}  // namespace

void buildShelves(StationRefs& r, Transform* t) {
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    GameObject* shelf = shape({.name = "P" + n, .position = kShelfPos[i], .size = kShelfSize, .body = Body::Solid,
                               .nav = Nav::Obstacle, .visible = false, .parent = t});
    r.shelves.push_back(shelf);
    unit(t, kShelfPos[i]);
    // The goods, in the display's space: it stands at the shelf's centre, 1 m up.
    GameObject* display = point("ShelfStock" + n, kShelfPos[i], t);
    Transform* d = &display->transform();
    const float len = kShelfSize.z - 0.2f, sectionLen = len / kSections;
    for (int row = 0; row < 3; ++row)
      for (float side : {-1.0f, 1.0f})
        for (int s = 0; s < kSections; ++s) {
          const int kind = (i + row * 2 + s + (side > 0 ? 1 : 0)) % 3;
          const float x = side * (0.06f + kBoardDepth / 2);
          section(d, kind, i + row + s, x, kBoardTops[row] - kShelfPos[i].y, -len / 2 + sectionLen * s, sectionLen,
                  side);
        }
    display->SetActive(false);
    r.shelfDisplays.push_back(display);
    GameObject* spot = point("ShelfSpotP" + n, kShelfSpot[i], t, {0, kShelfSpotYaw, 0});
    spot->setTag("P" + n);
  }
}

}  // namespace scenes::station
