// The shop's decoration in the world: the inside walls' paint (the colour shop's preview
// above a wooden rail, the bought colour below it), the picture frames with their paintings,
// and the two cameras the paint screens look through.
#include <string>

#include "engine/render/camera.h"
#include "scenes/common/shapes.h"
#include "scenes/station/camera_stand_in.h"
#include "scenes/station/decor_areas.h"
#include "scenes/station/layout.h"
#include "scenes/station/picture_art.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr float kSkirtTop = 0.05f, kRailBottom = 1.1f, kRailTop = 1.2f;
constexpr float kInset = 0.02f, kThin = 0.03f;
constexpr float kPictureHeight = 2.9f;
constexpr float kWallGlow = 0.3f;

// One inside face of a wall, from (x0, z0) to (x1, z1) along it, `y0`..`y1` high, pushed
// `into` the room by the inset.
void paintedStrip(Transform* parent, const std::string& name, Vec3 from, Vec3 to, Vec3 into, float y0, float y1,
                  const std::shared_ptr<Material>& m, Color c) {
  const Vec3 mid = (from + to) * 0.5f + into * kInset;
  const bool alongX = std::fabs(to.x - from.x) > std::fabs(to.z - from.z);
  const float length = alongX ? std::fabs(to.x - from.x) : std::fabs(to.z - from.z);
  GameObject* go = shape({.name = name, .position = {mid.x, (y0 + y1) / 2, mid.z},
                          .size = alongX ? Vec3{length, y1 - y0, kThin} : Vec3{kThin, y1 - y0, length}, .color = c,
                          .parent = parent});
  if (m) go->GetComponent<MeshRenderer>()->material = m;
}

struct Face {
  const char* name;
  Vec3 from, to, into;
  bool lowerPart = true;  // the lintel over the door has no rail or skirt
  float top = kShopHeight;
  float bottom = kSkirtTop;
};

void insideWalls(StationRefs& r, Transform* t) {
  const float front = kShopMinZ, back = kShopMaxZ;
  const Face faces[] = {
      {"Back", {kShopMinX, 0, back}, {kShopMaxX, 0, back}, {0, 0, -1}},
      {"West", {kShopMinX, 0, front}, {kShopMinX, 0, back}, {1, 0, 0}},
      {"East", {kShopMaxX, 0, front}, {kShopMaxX, 0, back}, {-1, 0, 0}},
      {"FrontWest", {kShopMinX, 0, front}, {kShopDoorMinX, 0, front}, {0, 0, 1}},
      {"FrontEast", {kShopDoorMaxX, 0, front}, {kShopMaxX, 0, front}, {0, 0, 1}},
      {"Lintel", {kShopDoorMinX, 0, front}, {kShopDoorMaxX, 0, front}, {0, 0, 1}, false, kShopHeight, 3},
  };
  for (const Face& f : faces) {
    const std::string base = std::string("InsideWall").append(f.name);
    if (!f.lowerPart) {
      paintedStrip(t, base, f.from, f.to, f.into, f.bottom, f.top, r.shopInsidePreview, palette::kShopWall);
      continue;
    }
    paintedStrip(t, base, f.from, f.to, f.into, kRailTop, f.top, r.shopInsidePreview, palette::kShopWall);
    paintedStrip(t, base + "Rail", f.from, f.to, f.into * 1.5f, kRailBottom, kRailTop, nullptr, palette::kCounter);
    paintedStrip(t, base + "Lower", f.from, f.to, f.into, f.bottom, kRailBottom, r.shopInsideWall,
                 palette::kShopWall);
  }
}

struct Hook {
  Vec3 at;     // on the wall's inside face
  float yaw;  // turns the picture's front (local -z) into the room
};

void pictures(StationRefs& r, Transform* t) {
  const float back = kShopMaxZ;
  const Hook hooks[kPictureCount] = {
      {{45, kPictureHeight, back}, 0},        {{51, kPictureHeight, back}, 0},
      {{57, kPictureHeight, back}, 0},        {{69, kPictureHeight, back}, 0},
      {{kShopMaxX, kPictureHeight, 133}, 90}, {{kShopMaxX, kPictureHeight, 140}, 90},
      {{kShopMinX, kPictureHeight, 133}, -90}, {{kShopMinX, kPictureHeight, 140}, -90},
  };
  for (int i = 0; i < kPictureCount; ++i) {
    GameObject* pic = point(std::string("WallPicture").append(std::to_string(i)), hooks[i].at, t, {0, hooks[i].yaw, 0});
    Transform* p = &pic->transform();
    shape({.name = "Frame", .position = {0, 0, -0.07f}, .size = {1.95f, 1.5f, 0.06f}, .color = {0.35f, 0.22f, 0.1f},
           .parent = p});
    GameObject* art = shape({.name = "Painting", .mesh = MeshKind::Quad, .position = {0, 0, -0.105f},
                             .size = {1.7f, 1.275f, 1}, .parent = p});
    auto m = Material::Create(std::string("WallPictureArt").append(std::to_string(i)));
    m->mainTexture = PictureArt(i);
    art->GetComponent<MeshRenderer>()->material = m;
    r.wallPictures.push_back(pic);
  }
}

GameObject* paintCamera(StationRefs& r, const char* name, Vec3 at, Vec3 lookAt) {
  GameObject* go = point(name, at);
  go->transform().setRotation(Quat::LookRotation(lookAt - at));
  go->setTag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 500;
  auto* standIn = go->AddComponent<CameraStandIn>();
  if (r.playerCamera) standIn->covers = r.playerCamera->GetComponent<Camera>();
  go->SetActive(false);
  return go;
}

}  // namespace

void buildDecorWalls(StationRefs& r) {
  Transform* t = r.shop ? &r.shop->transform() : nullptr;
  r.shopInsideWall = Material::Create("ShopWallInside", palette::kShopWall);
  r.shopInsidePreview = Material::Create("ShopWallInsidePreview", palette::kShopWall);
  // Their colour is also their emission: a little of it evens out the light indoors.
  r.shopInsideWall->emissionStrength = r.shopInsidePreview->emissionStrength = kWallGlow;
  insideWalls(r, t);
  pictures(r, t);
  r.paintCamera = paintCamera(r, "PaintCamera", {56, 3.6f, 112}, {56, 2.6f, kShopMinZ});
  r.paintInsideCamera = paintCamera(r, "PaintInsideCamera", {65, 2.6f, 131}, {49, 2.6f, kShopMaxZ});
}

}  // namespace scenes::station
