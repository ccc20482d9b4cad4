// Scene-building helper for the world: a named primitive with a flat colour, and optionally
// a box collider (solid or trigger), a tag, a layer and a navigation marker.
//
//   scenes::shape({.name = "Pump", .mesh = MeshKind::Box, .position = {57, 1, 98},
//                  .size = {1.2f, 2, 0.8f}, .color = colors::kPumpRed, .body = Body::Solid,
//                  .tag = "PetrolPipe", .layer = layers::kInteractable});
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

enum class Body { None, Solid, Trigger };
enum class Nav { None, Walkable, Obstacle };

struct Shape {
  std::string name = "Shape";
  engine::MeshKind mesh = engine::MeshKind::Box;
  engine::Vec3 position{};  // local to `parent` when one is given
  engine::Vec3 size{1, 1, 1};
  engine::Color color = engine::Color::white();
  engine::Vec3 euler{};  // degrees
  Body body = Body::None;
  std::string tag = {};  // empty: untagged
  int layer = 0;
  Nav nav = Nav::None;
  bool visible = true;  // false: no renderer (zones, markers)
  engine::Transform* parent = nullptr;
  bool unlit = false;
  // Glows in this colour while the lamps are on (lit windows, signs, lamp panels).
  engine::Color nightGlow = engine::Color::clear();
  bool castShadows = true;
  bool shadesSky = false;  // see MeshRenderer::shadesSky
  float drawDistance = 0;  // see MeshRenderer::drawDistance
};

// A lamp: a point light, or a spot shining along `euler`'s forward; lit only at night.
struct Lamp {
  std::string name = "Lamp";
  engine::Vec3 position{};  // local to `parent` when one is given
  engine::Vec3 euler{90, 0, 0};  // degrees; straight down by default
  engine::Transform* parent = nullptr;
  bool spot = true;
  engine::Color color{1.0f, 0.86f, 0.62f, 1};  // warm sodium-white
  float intensity = 3.0f;
  float range = 12;
  float spotAngle = 100;
};

// The object, its transform placed and scaled to `size`. Colliders and navigation markers
// fill the unit cube, so they match the drawn shape.
engine::GameObject* shape(const Shape& s);

engine::Light* lamp(const Lamp& l);

// A plain empty object (a group, a point), placed in `parent`'s space when given.
engine::GameObject* point(const std::string& name, engine::Vec3 position, engine::Transform* parent = nullptr,
                          engine::Vec3 euler = {});

// One shared material per colour, so a scene's many shapes do not each carry one.
std::shared_ptr<engine::Material> flat(engine::Color c, bool unlit = false,
                                       engine::Color nightGlow = engine::Color::clear());

}  // namespace scenes
