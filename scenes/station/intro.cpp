// The intro fly-over: a smooth path through the waypoints, turning to look at each
// waypoint's point of interest.
#include "scenes/station/intro.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

GS_NO_METHODS(IntroFlyOver)

namespace {
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

void IntroFlyOver::OnEnable() {
  elapsed_ = 0;
  apply();
}

void IntroFlyOver::Update() {
  elapsed_ += Time::deltaTime();
  apply();
}

void IntroFlyOver::poseAt(float t, Vec3& position, Vec3& target) const {
  const int n = static_cast<int>(waypoints.size());
  if (n == 0) return;
  if (n == 1 || seconds <= 0) {
    position = waypoints[0];
    target = lookAt.empty() ? waypoints[0] + Vec3::forward() : lookAt[0];
    return;
  }
  float u = std::clamp(t / seconds, 0.0f, 1.0f) * static_cast<float>(n - 1);
  int i = std::min(static_cast<int>(u), n - 2);
  float f = u - static_cast<float>(i);
  auto at = [&](int k) { return waypoints[static_cast<size_t>(std::clamp(k, 0, n - 1))]; };
  position = catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), f);
  if (lookAt.size() == waypoints.size()) {
    float s = f * f * (3 - 2 * f);  // ease between points of interest
    target = Lerp(lookAt[static_cast<size_t>(i)], lookAt[static_cast<size_t>(i + 1)], s);
  } else {
    target = position + Vec3::forward();
  }
}

void IntroFlyOver::apply() {
  Vec3 p, target;
  poseAt(elapsed_, p, target);
  transform().setPosition(p);
  if (Distance(p, target) > 1e-3f) transform().setRotation(Quat::LookRotation(target - p));
}

void buildIntro(StationRefs& r) {
  r.startingAnimation = point("StartingAnimation", {});
  GameObject* cam = point("IntroCamera", {}, &r.startingAnimation->transform());
  cam->setTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->farClipPlane = 600;
  auto* fly = cam->AddComponent<IntroFlyOver>();
  const Vec3 pump = kPumpPos, shop{56, 2, 138}, wash = kWashBayCenter, tank = kTankPos, pole = kPolePos;
  // Road from the west, over the forecourt, round the wash bay and the tank, behind the
  // shop, and down to the entrance where the player will stand.
  fly->waypoints = {{-10, 22, 45},  {30, 16, 58},   {62, 14, 70},  {118, 16, 84}, {116, 15, 132},
                    {80, 16, 160},  {40, 14, 158},  {26, 10, 118}, {40, 5, 86},   {kPlayerStart.x, 3, kPlayerStart.z - 2}};
  fly->lookAt = {{60, 2, 100}, pump, pump, wash, tank, shop, shop, pump, pole, {57, 2, 120}};
  fly->seconds = 50;
  r.startingAnimation->SetActive(false);
}

}  // namespace scenes::station
