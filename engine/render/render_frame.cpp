// Gathering a frame: main camera, sun, settings, then every enabled renderer culled against
// the view volume and the quality level's draw distance.
#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"

namespace engine {
namespace {

// Turns the scene's current state into flat lists that can be drawn without walking the scene
// again. buildRenderFrame empties the frame, fills in sky, fog and sun, then needs a main camera
// for everything after that. The camera's matrices yield six planes, against which each mesh
// renderer's bounding sphere is tested; addItem puts the survivors into the opaque or transparent
// list, and some unseen ones into the shadow casters. Lamps and roof shades are cut down to the
// nearest few, and transparent items are sorted far to near.
struct Plane {
  float a, b, c, d;
  float distance(Vec3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six planes of the view volume from a view-projection matrix, normalised so that
// distances are in metres, positive inside.
void frustumPlanes(const Mat4& m, Plane out[6]) {
  // A point is in view when x, y and z each lie within -w..w in clip space, so each plane is the w
  // row plus or minus another row: left, right, bottom, top, near, far.
  auto row = [&](int r) { return Plane{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Plane p, Plane q, float s) { return Plane{p.a + s * q.a, p.b + s * q.b, p.c + s * q.c, p.d + s * q.d}; };
  out[0] = add(r3, r0, 1);
  out[1] = add(r3, r0, -1);
  out[2] = add(r3, r1, 1);
  out[3] = add(r3, r1, -1);
  out[4] = add(r3, r2, 1);
  out[5] = add(r3, r2, -1);
  for (int i = 0; i < 6; ++i) {
    float len = std::sqrt(out[i].a * out[i].a + out[i].b * out[i].b + out[i].c * out[i].c);
    if (len > 0) out[i] = {out[i].a / len, out[i].b / len, out[i].c / len, out[i].d / len};
  }
}

// Planes are tested one at a time, so a sphere just past a corner of the volume may pass although
// it is out of view. One that touches the volume is kept.
bool sphereVisible(const Plane planes[6], Vec3 centre, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].distance(centre) < -radius) return false;
  return true;
}

SkyGradient skyOf(const Material& m) {
  // Asks HasProperty first because GetColor returns clear for an unset name, which would look like
  // a chosen colour. A plain material thus gives a sky of one colour.
  auto pick = [&](std::string_view name, Color fallback) { return m.HasProperty(name) ? m.GetColor(name) : fallback; };
  return {pick(kSkyTopProperty, m.color), pick(kSkyHorizonProperty, m.color), pick(kSkyBottomProperty, m.color)};
}

// How far from the camera an unseen object may stand and still throw a shadow into view.
constexpr float kShadowCasterReach = 45;

void addItem(std::vector<DrawItem>& list, MeshRenderer& r, const Mat4& model, float depth) {
  if (r.mesh != MeshKind::Capsule) {
    list.push_back(DrawItem{r.mesh, model, r.material, &r, depth, 0, r.castShadows});
    return;
  }
  // A cylinder between two spheres whose diameter is the capsule's narrower width.
  Vec3 sx = model.column(0), sy = model.column(1), sz = model.column(2);
  float wx = sx.length(), h = sy.length(), wz = sz.length();
  float d = std::min({wx, wz, h});
  // The same placement with unit axes, so that each piece can be given its own size in metres. An
  // axis of zero length stays zero rather than being divided.
  Mat4 unit = model;
  if (wx > 0) unit.setColumn(0, sx / wx);
  if (h > 0) unit.setColumn(1, sy / h);
  if (wz > 0) unit.setColumn(2, sz / wz);
  // For a scale of (1, 2, 1), d is 1 and body is 1: the cylinder is 1 tall and the spheres sit at
  // -0.5 and 0.5, reaching exactly 1 each way. When the height is the smallest side, body is 0,
  // the cylinder is dropped and both spheres coincide.
  float body = h - d;
  if (body > 1e-4f)
    list.push_back(DrawItem{MeshKind::Cylinder, unit * Mat4::scale({wx, body, wz}), r.material, &r, depth, 0,
                            r.castShadows});
  for (float end : {-1.0f, 1.0f})
    list.push_back(DrawItem{MeshKind::Sphere,
                            unit * Mat4::translation({0, end * body * 0.5f, 0}) * Mat4::scale({wx, d, wz}),
                            r.material, &r, depth, 0, r.castShadows});
}

// The lamps that are on, nearest to the camera first, up to the quality level's limit; the
// nearest spots among them cast shadows where the level has lamp shadows. A lamp whose light
// cannot reach the camera's surroundings still counts: the limit is small.
void gatherLamps(RenderFrame& out, const RenderWorld& world, Vec3 eye) {
  const int limit = QualitySettings::lampLimit();
  // Reads lampsOn from the frame, so the settings must have been copied into it before this call.
  if (!out.lampsOn || limit <= 0) return;
  for (Light* l : world.lights()) {
    if (l->type == LightType::Directional || l->intensity <= 0 || l->range <= 0) continue;
    LampLight lamp;
    lamp.position = l->transform().position();
    lamp.color = l->color;
    lamp.intensity = l->intensity;
    lamp.range = l->range;
    if (l->type == LightType::Spot) {
      lamp.spotAngle = std::clamp(l->spotAngle, 1.0f, 179.0f);
      lamp.direction = l->direction().normalized();
      // The cosine of half the cone angle: 60 degrees gives cos 30, about 0.866. The clamp above
      // keeps the half angle at 89.5 degrees or less, so a spot's value stays above 0.
      lamp.cosOuter = std::cos(0.5f * lamp.spotAngle * 3.14159265f / 180.0f);
    }
    out.lamps.push_back(lamp);
  }
  auto nearer = [eye](const LampLight& a, const LampLight& b) {
    // Ranks by distance to the edge of the lit range: a lamp 10 m away with range 8 scores 2 and
    // comes before one 5 m away with range 1, which scores 4.
    return Distance(a.position, eye) - a.range < Distance(b.position, eye) - b.range;
  };
  const size_t kept = std::min(out.lamps.size(), static_cast<size_t>(limit));
  std::partial_sort(out.lamps.begin(), out.lamps.begin() + static_cast<std::ptrdiff_t>(kept), out.lamps.end(),
                    nearer);
  out.lamps.resize(kept);
  // The lamps are sorted by now, so the shadow budget goes to the nearest spots first.
  int shadows = QualitySettings::lampShadowResolution() > 0 ? QualitySettings::lampShadowCount() : 0;
  for (LampLight& lamp : out.lamps)
    if (shadows > 0 && lamp.cosOuter > -1) {
      lamp.castsShadow = true;
      --shadows;
    }
}

// A roof's shade from its box's model matrix (the unit cube's), taken as upright.
SkyShade skyShadeOf(const Mat4& model) {
  const Vec3 sx = model.column(0), sy = model.column(1), sz = model.column(2);
  SkyShade shade;
  // Drops from the middle of the box to its underside: a roof 0.2 thick centred at height 3 gives
  // 2.9.
  shade.centre = model.transformPoint({}) - Vec3{0, 0.5f * sy.length(), 0};
  const Vec2 across{sx.x, sx.z};
  const float len = std::sqrt(across.x * across.x + across.y * across.y);
  // An x axis pointing straight up has no direction on the ground, so the shade's initial
  // direction stays.
  if (len > 1e-6f) shade.across = {across.x / len, across.y / len};
  shade.half = {0.5f * sx.length(), 0.5f * sz.length()};
  return shade;
}

// Keeps the shades nearest the eye (by their edge), up to the shader's limit.
void keepNearestShades(std::vector<SkyShade>& shades, Vec3 eye) {
  // A short list returns in its original order; sorting happens only when some must be dropped.
  if (shades.size() <= static_cast<size_t>(RenderFrame::kMaxSkyShades)) return;
  auto reach = [eye](const SkyShade& s) {
    // Horizontal distance less the longer half side: a roof 10 m away with halves 2 and 3 counts
    // as 7.
    return std::hypot(s.centre.x - eye.x, s.centre.z - eye.z) - std::max(s.half.x, s.half.y);
  };
  std::partial_sort(shades.begin(), shades.begin() + RenderFrame::kMaxSkyShades, shades.end(),
                    [&](const SkyShade& a, const SkyShade& b) { return reach(a) < reach(b); });
  shades.resize(RenderFrame::kMaxSkyShades);
}

}  // namespace

Mat4 localToWorldMatrix(const Transform& t) {
  Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // Walks up to the root on each call. Multiplying matrices keeps the skew that a turned child
  // gets from an unevenly scaled parent, which a single position, rotation and scale could not
  // hold.
  return t.parent() ? localToWorldMatrix(*t.parent()) * local : local;
}

void buildRenderFrame(RenderFrame& out, int width, int height) {
  RenderWorld& world = RenderWorld::get();
  world.setViewSize(width, height);
  out.width = width;
  out.height = height;
  out.qualityLevel = world.qualityLevel;
  // The lists are emptied before the return for a missing camera, so such a frame carries no items
  // from the last one. Clearing also keeps their memory for reuse.
  out.opaque.clear();
  out.transparent.clear();
  out.lines.clear();
  out.linePoints.clear();
  out.shadowCasters.clear();
  out.skyShades.clear();
  out.lamps.clear();
  out.visibleRenderers = 0;
  out.culledRenderers = 0;

  const RenderWorld::Settings& s = world.settings;
  out.sky = skyOf(s.skybox ? *s.skybox : *world.defaultSkybox());
  out.ambient = s.ambientLight;
  out.fog = FogState{s.fog, s.fogMode, s.fogColor, s.fogDensity, s.fogStart, s.fogEnd};
  out.lampsOn = s.lampsOn;

  // Reset first, so a scene without a directional light does not keep the previous sun. The first
  // directional light in the world's list wins.
  out.sun = SunLight{};
  for (Light* l : world.lights())
    if (l->type == LightType::Directional) {
      out.sun = SunLight{true, l->direction(), l->color, l->intensity};
      break;
    }

  Camera* cam = Camera::main();
  out.camera = CameraView{};
  if (!cam) return;
  CameraView& cv = out.camera;
  cv.camera = cam;
  cv.position = cam->transform().position();
  cv.view = cam->worldToCameraMatrix();
  float farClip = cam->farClipPlane * QualitySettings::drawDistanceScale();
  // A low quality scale could pull the far plane onto or before the near one and break the
  // projection's division by f - n. With near 0.3, far 1 and scale 0.5, the 0.5 is raised to 0.6.
  cv.farClip = std::max(farClip, cam->nearClipPlane * 2.0f);
  cv.projection = Mat4::perspective(cam->fieldOfView, static_cast<float>(width) / std::max(1, height),
                                    cam->nearClipPlane, cv.farClip);
  cv.viewProjection = cv.projection * cv.view;
  cv.clearFlags = cam->clearFlags;
  cv.background = cam->backgroundColor;

  Plane planes[6];
  frustumPlanes(cv.viewProjection, planes);
  Vec3 camForward = cam->transform().forward();
  gatherLamps(out, world, cv.position);
  const bool shadows = QualitySettings::shadowResolution() > 0;
  const float nearScale = QualitySettings::drawDistanceScale();

  for (MeshRenderer* r : world.meshRenderers()) {
    const GameObject& go = r->gameObject();
    Mat4 model = localToWorldMatrix(go.transform());
    Vec3 centre = model.transformPoint({});
    // Half the box diagonal when the axes are perpendicular: a scale of (2, 1, 4) gives 0.5 *
    // sqrt(21), about 2.29.
    float radius = 0.5f * std::sqrt(model.column(0).sqrLength() + model.column(1).sqrLength() +
                                    model.column(2).sqrLength());
    // The & 31 keeps the shift within 32 bits, so layer 33 tests the bit of layer 1. A renderer
    // masked here, by layer or by distance, gives neither roof shade nor shadow.
    bool masked = (cam->cullingMask & (1u << (go.layer() & 31))) == 0 ||
                  (r->drawDistance > 0 && Distance(centre, cv.position) > r->drawDistance * nearScale);
    bool transparent = r->material && r->material->transparent;
    // Its shade may lie in view while the roof itself does not.
    if (shadows && r->shadesSky && !masked) out.skyShades.push_back(skyShadeOf(model));
    if (masked || !sphereVisible(planes, centre, radius)) {
      ++out.culledRenderers;
      // Only opaque casters are kept, and the radius is added so that a large object counts by its
      // near side. Depth is 0 because this list is not sorted.
      if (shadows && !masked && !transparent && r->castShadows &&
          Distance(centre, cv.position) < kShadowCasterReach + radius)
        addItem(out.shadowCasters, *r, model, 0);
      continue;
    }
    ++out.visibleRenderers;
    // Depth is measured along the view direction, not as straight distance. The counter above
    // counts renderers, so a capsule adds one there but up to three items here.
    addItem(transparent ? out.transparent : out.opaque, *r, model, Dot(centre - cv.position, camForward));
  }
  keepNearestShades(out.skyShades, cv.position);
  // std::sort, not stable_sort: the latter takes a temporary buffer every frame.
  for (size_t i = 0; i < out.transparent.size(); ++i) out.transparent[i].sequence = static_cast<std::uint32_t>(i);
  std::sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.viewDepth != b.viewDepth ? a.viewDepth > b.viewDepth : a.sequence < b.sequence;
  });

  for (LineRenderer* l : world.lineRenderers()) {
    int n = l->positionCount();
    if (n < 2) continue;
    // The start index must be read before the points are appended. Lines of 3 and 2 points give
    // start 0 with count 3, then start 3 with count 2. Lines are not culled.
    LineItem item{l->material, l, l->startWidth, l->endWidth, l->textureMode,
                  static_cast<std::uint32_t>(out.linePoints.size()), static_cast<std::uint32_t>(n)};
    for (int i = 0; i < n; ++i) out.linePoints.push_back(l->worldPosition(i));
    out.lines.push_back(std::move(item));
  }
}

}  // namespace engine
