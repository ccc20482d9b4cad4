// Wash cars: the customer car's body with its paintwork under one material of its own, a
// paintable body of boxes that the jet washes (the windows stand in the way but take no
// paint), mud on both doors that the jet knocks off, and the route through the wash bay.
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/wash/animal_body.h"
#include "game/wash/car_wash.h"
#include "kits/mesh_paint/change_counter.h"
#include "kits/mesh_paint/paintable_model.h"
#include "kits/mesh_paint/paintable_texture.h"
#include "scenes/common/shapes.h"
#include "scenes/station/layout.h"
#include "scenes/station/wash_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr int kMaskSize = 256;

// The clean look: the paint, a little lighter towards the top, as a sheen.
std::shared_ptr<Texture> cleanLook(Color paint) {
  auto tex = Texture::Create(16, 16, paint);
  tex->name = "CleanPaint";
  for (int y = 0; y < 16; ++y) {
    float k = 0.88f + 0.2f * static_cast<float>(y) / 15;
    for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, {paint.r * k, paint.g * k, paint.b * k, 1});
  }
  return tex;
}

void mud(const char* tag, Vec3 at, Vec3 size, Transform* parent) {
  shape({.name = std::string(tag) + "Mud", .position = at, .size = size, .color = palette::kMud, .body = Body::Solid,
         .tag = tag, .layer = layers::kWashDoor, .parent = parent});
}

}  // namespace

const std::vector<Vec3>& washCarRoute() {
  static const std::vector<Vec3> route = {
      {34, 0, 63},  {45, 0, 69},  {50, 0, 78},  {58, 0, 84},  {72, 0, 87},  {86, 0, 88},  {91.5f, 0, 92},
      {91.5f, 0, 104}, {91.5f, 0, 113}, {87, 0, 118}, {81, 0, 116}, {79, 0, 108}, {79, 0, 76}, {84, 0, 66},
      {kEndPos.x + 10, 0, 63},
  };
  return route;
}

void dressWashCar(GameObject& car, Color paint) {
  Transform& t = car.transform();
  auto body = Material::Create("WashCarBody", paint);
  GameObject* bodyObject = point("CarBody", {}, &t);
  auto* model = bodyObject->AddComponent<kits::PaintableModel>();
  for (const char* path : {"Hull", "BedRail", "Door/DoorPanel"}) {
    Transform* part = t.Find(path);
    if (!part) continue;
    if (auto* mesh = part->gameObject().GetComponent<MeshRenderer>()) mesh->material = body;
    model->AddPart(*part);
  }
  if (Transform* flap = t.Find("FillerFlap/FlapPanel"))
    if (auto* mesh = flap->gameObject().GetComponent<MeshRenderer>()) mesh->material = body;
  // The cabin's windows and the roof above eye height stand in the way but are not washed
  // (the roof keeps its paint: no one on the ground sees its top).
  for (const char* path : {"Cabin", "Roof"})
    if (Transform* part = t.Find(path)) model->AddPart(*part, false);
  auto* paintable = bodyObject->AddComponent<kits::PaintableTexture>();
  paintable->width = paintable->height = kMaskSize;
  paintable->material = body;
  bodyObject->AddComponent<kits::ChangeCounter>();

  car.AddComponent<CarWash>()->CarMaterial = body;
  auto* animal = car.AddComponent<AnimalBody>();
  animal->Body = bodyObject;
  animal->OrignalTexture = cleanLook(paint);

  // Mud over each side's doors, in two halves; washing one half off takes its partner too.
  Transform* door = t.Find("Door");
  mud("LeftDoor", {-0.03f, 0.02f, -0.6f}, {0.03f, 0.5f, 1.05f}, door ? door : &t);
  mud("LeftDoor", {-1.04f, 0.8f, -0.85f}, {0.03f, 0.42f, 0.9f}, &t);
  mud("RightDoor", {1.04f, 0.82f, 0.35f}, {0.03f, 0.5f, 1.05f}, &t);
  mud("RightDoor", {1.04f, 0.8f, -0.85f}, {0.03f, 0.42f, 0.9f}, &t);
}

}  // namespace scenes::station
