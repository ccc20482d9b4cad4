// The forecourt at the highest quality choice, by day and by night: a car standing at the
// pump and a shop customer walking across to the door, in a wide view from the forecourt's
// south-east corner. By day the canopy, the car and the customer throw shadows on the
// ground; at night the canopy's lamps light the ground under it and the car throws its
// shadow there. Each picture is read against one of the same moment at a level without
// those shadows, point by point on the ground. With GS_KEEP_SHOTS naming a folder, the
// pictures are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/shop/customer_spawn_handler.h"
#include "kits/touch_controls/first_person_controller.h"
#include "tests/support/station_shot.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using test_support::object;

constexpr double kShotAt = 15.5;  // the car has stopped at the pump by then

// Where the player stands and looks.
struct View {
  Vec3 stand, lookAt;
};
// Beside the canopy, the car at the pump in front.
const View kAtThePump{{70, 0.05f, 89}, {63, 1.5f, 110}};
// From the forecourt's east side, across the sun's way: the canopy with the car at the pump
// on the left, the canopy's shadow reaching out from under it, the shop front and the
// customer's way to its door on the right.
const View kWide{{86, 0.05f, 100}, {66.9f, 0.9f, 105.8f}};
// Near the customer on its way from the forecourt's east end.
const View kByTheCustomer{{74, 0.05f, 117.5f}, {70.8f, 0.3f, 124.5f}};

// Holds the shop's first customer back until it can be seen crossing on its way to the
// door, and keeps the player standing where the view asks, looking where it asks.
class ComposeTheMoment : public engine::Component {
  GS_COMPONENT(ComposeTheMoment)
 public:
  std::vector<engine::ObjectTemplate> held;
  View view;
  bool sent = false;
  static constexpr float kCustomerComesAt = 12.0f;

  void Update() override {
    GameObject* player = object("Player");
    player->transform().setPosition(view.stand);
    player->GetComponent<kits::FirstPersonController>()->lookAt(view.lookAt);
    if (!sent && engine::Time::time() >= kCustomerComesAt && CustomerSpawnHandler::instance) {
      CustomerSpawnHandler::instance->Customers = held;
      CustomerSpawnHandler::instance->SpawnCustomer();
      sent = true;
    }
  }
};
GS_NO_METHODS(ComposeTheMoment)

// A box in an object's own space: the segment from `p` along `dir` for `reach` metres
// crosses it.
struct Solid {
  const engine::Transform* space;  // null: the world
  Vec3 centre, half;               // in that space, metres (the space's scale is taken as 1)
  bool crossedBy(Vec3 p, Vec3 dir, float reach) const {
    const engine::Quat inv = space ? space->rotation().inverse() : engine::Quat::identity();
    const Vec3 o = inv * (p - (space ? space->position() : Vec3{})) - centre, d = inv * dir;
    float t0 = 0, t1 = reach;
    for (int axis = 0; axis < 3; ++axis) {
      const float oa = (&o.x)[axis], da = (&d.x)[axis], h = (&half.x)[axis];
      if (std::fabs(da) < 1e-6f) {
        if (std::fabs(oa) > h) return false;
        continue;
      }
      const float u = (-h - oa) / da, v = (h - oa) / da;
      t0 = std::max(t0, std::min(u, v));
      t1 = std::min(t1, std::max(u, v));
    }
    return t0 <= t1;
  }
  Solid grown(float k) const { return {space, centre, half * k}; }
};

// A shape's box, from its transform (its scale is its size).
Solid shapeBox(const char* name) {
  const engine::Transform& t = object(name)->transform();
  return {nullptr, t.position(), t.lossyScale() * 0.5f};
}

float median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

float brightness(Color c) { return c.r + c.g + c.b; }

// The screen boxes the HUD draws over (its seen pictures, not the clear touch areas).
std::vector<engine::ui::Rect> hudBoxes() {
  std::vector<engine::ui::Rect> out;
  for (GameObject* go : engine::Runtime::current().objects()) {
    auto* image = go->GetComponent<engine::ui::Image>();
    if (!image || !image->enabled() || !go->activeInHierarchy() || image->color.a < 0.05f) continue;
    engine::ui::Canvas* canvas = engine::ui::RootCanvasOf(*go);
    if (!canvas || canvas->renderMode == engine::ui::RenderMode::WorldSpace) continue;
    out.push_back(engine::ui::ScreenRect(*go));
  }
  return out;
}
bool grey(Color c) { return std::fabs(c.r - c.g) < 0.1f && std::fabs(c.g - c.b) < 0.12f; }

class ForecourtLook : public test_support::StationShot {
 public:
  ForecourtLook() : StationShot("gs-forecourt-look") {}

  // The composed moment at a pause-menu choice (0 low, 1 high, 2 ultra), by day or night.
  bool shootAt(int choice, bool night, const View& view, test_support::Png& out, const std::string& keepAs) {
    test_support::SavedInts ints = {{"firsttimepole", 1}, {"FirstTimeCar", 1},   {"Handle", 1}, {"petrol", 60},
                                    {"shopstock", 10},    {"QualitySelet", choice}, {"WeatherSelect", night ? 1 : 0}};
    session.reset();  // one runtime at a time
    if (!start(test_support::openStationShot(7, dir, kShotAt, ints))) return false;
    // The same car and the same customer in every picture.
    auto* cars = GameObject::Find("CarSpawnHandler")->GetComponent<CarSpawnHandler>();
    std::erase_if(cars->Cars, [](const engine::ObjectTemplate& t) { return t.name != "RedSedan"; });
    auto* customers = GameObject::Find("CustomerSpawnHandler")->GetComponent<CustomerSpawnHandler>();
    auto* compose = GameObject::Create("ComposeTheMoment")->AddComponent<ComposeTheMoment>();
    compose->view = view;
    for (const engine::ObjectTemplate& t : customers->Customers)
      if (t.name == "CustomerTallMan") compose->held.push_back(t);
    customers->Customers.clear();
    if (!shoot(keepAs)) return false;
    out = png;
    return true;
  }

  // For every ground point of the forecourt in view: its brightness in `rich` over that in
  // `plain` (kept only where the plain picture shows grey ground), handed with the point.
  void eachGroundPoint(const test_support::Png& plain, const test_support::Png& rich,
                       const std::function<void(Vec3, float)>& visit) {
    engine::Camera* cam = engine::Camera::main();
    const std::vector<engine::ui::Rect> hud = hudBoxes();
    auto underHud = [&](float x, float y) {
      return std::any_of(hud.begin(), hud.end(), [&](const engine::ui::Rect& r) {
        return x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax();
      });
    };
    for (float x = 50; x <= 82; x += 0.1f)
      for (float z = 86; z <= 127; z += 0.1f) {
        const Vec3 p{x, scenes::station::kForecourtTop + 0.01f, z};
        const Vec3 s = cam->WorldToScreenPoint(p);
        const int px = static_cast<int>(s.x), py = static_cast<int>(s.y);
        if (s.z <= 0 || px < 0 || py < 0 || px >= plain.w || py >= plain.h) continue;
        const Color a = plain.at(px, py), b = rich.at(px, py);
        if (!grey(a) || brightness(a) < 0.05f || underHud(s.x, s.y)) continue;
        visit(p, brightness(b) / brightness(a));
      }
  }
};

// Each shadow against the open ground, in brightness at the highest choice over that at the
// lowest: the points whose way to the sun crosses the caster, and those whose way crosses
// nothing near.
struct Shade {
  const char* what;
  Solid caster;
  size_t atLeast;       // points of its shadow in view
  float atMost = 0.75f;  // of the open ground's brightness (a thin shadow's edges are soft)
};
void expectShadows(ForecourtLook& t, const test_support::Png& plain, const test_support::Png& rich,
                   std::vector<Shade> shades, std::vector<Solid> others);

TEST_F(ForecourtLook, ByDayTheCanopyAndTheCarAtThePumpThrowShadows) {
  test_support::Png plain, rich;
  if (!shootAt(0, false, kAtThePump, plain, "forecourt_day_low.png")) GTEST_SKIP() << "no window could be opened here";
  ASSERT_TRUE(shootAt(2, false, kAtThePump, rich, "forecourt_day_ultra.png"));
  ASSERT_GT(engine::QualitySettings::shadowResolution(), 0);
  GameObject* car = CarSpawnHandler::instance->lastSpawned();
  ASSERT_TRUE(car && car->GetComponent<CarManager>()->Gasstationstop) << "the car stands at the pump";
  // The car stands under the canopy's shade and throws its own beside it.
  expectShadows(*this, plain, rich,
                {{"the canopy", shapeBox("Canopy"), 200},
                 {"the car", {&car->transform(), {0, 0.8f, 0}, {0.9f, 0.7f, 2.1f}}, 30}},
                {shapeBox("Pump")});
}

TEST_F(ForecourtLook, TheWideViewShowsTheCustomerCrossingAndTheCarAtThePumpWithItsShadow) {
  test_support::Png plain, rich;
  if (!shootAt(0, false, kWide, plain, "forecourt_wide_low.png")) GTEST_SKIP() << "no window could be opened here";
  ASSERT_TRUE(shootAt(2, false, kWide, rich, "forecourt_wide_ultra.png"));
  GameObject* car = CarSpawnHandler::instance->lastSpawned();
  ASSERT_TRUE(car && car->GetComponent<CarManager>()->Gasstationstop) << "the car stands at the pump";
  GameObject* customer = CustomerSpawnHandler::instance->lastSpawned();
  ASSERT_NE(customer, nullptr);
  ASSERT_LT(customer->transform().position().z, scenes::station::kForecourtMaxZ) << "still on the forecourt";
  EXPECT_TRUE(customer->GetComponent<engine::Animator>()->GetBool("Walk"));

  // Its blue shirt where the camera puts it, and the car's red paint.
  const auto blue = [](Color c) { return c.b > c.r + 0.2f && c.b > c.g + 0.1f; };
  EXPECT_GT(rich.share(test_support::around(customer->transform().position() + Vec3{0, 1.25f, 0}, 4), blue), 0.4f)
      << "the customer";
  EXPECT_GT(rich.share(test_support::around(car->transform().position() + Vec3{0, 0.65f, 0}, 6),
                       [](Color c) { return c.r > c.g + 0.15f && c.r > c.b + 0.15f; }),
            0.3f)
      << "the car at the pump";
  // The canopy's shadow reaching out from under it, and the car's (the customer's, thin this
  // far off, is read from nearer by).
  expectShadows(*this, plain, rich,
                {{"the canopy", shapeBox("Canopy"), 200},
                 {"the car", {&car->transform(), {0, 0.8f, 0}, {0.9f, 0.7f, 2.1f}}, 30}},
                {shapeBox("Pump"), shapeBox("ShopRoof"), shapeBox("FrontWallEast")});
}

TEST_F(ForecourtLook, TheCustomerThrowsAShadowAsItWalks) {
  test_support::Png plain, rich;
  if (!shootAt(0, false, kByTheCustomer, plain, "customer_low.png")) GTEST_SKIP() << "no window could be opened here";
  ASSERT_TRUE(shootAt(2, false, kByTheCustomer, rich, "customer_ultra.png"));
  GameObject* customer = CustomerSpawnHandler::instance->lastSpawned();
  ASSERT_NE(customer, nullptr);
  EXPECT_TRUE(customer->GetComponent<engine::Animator>()->GetBool("Walk"));
  expectShadows(*this, plain, rich, {{"the customer", {&customer->transform(), {0, 0.9f, 0}, {0.25f, 0.9f, 0.2f}}, 20, 0.85f}},
                {shapeBox("ShopRoof"), shapeBox("FrontWallEast")});
}

void expectShadows(ForecourtLook& t, const test_support::Png& plain, const test_support::Png& rich,
                   std::vector<Shade> shades, std::vector<Solid> others) {
  const Vec3 toSun = GameObject::Find("Directional Light")->GetComponent<engine::Light>()->direction() * -1.0f;
  std::vector<std::vector<float>> in(shades.size());
  std::vector<float> open;
  t.eachGroundPoint(plain, rich, [&](Vec3 p, float ratio) {
    auto hit = [&](const Solid& s, float k) { return s.grown(k).crossedBy(p, toSun, 100); };
    // The first caster whose shadow the point is in (the canopy before the car under it).
    for (size_t i = 0; i < shades.size(); ++i)
      if (hit(shades[i].caster, 0.8f)) {
        in[i].push_back(ratio);
        return;
      }
    const bool near = std::any_of(shades.begin(), shades.end(), [&](const Shade& s) { return hit(s.caster, 1.8f); }) ||
                      std::any_of(others.begin(), others.end(), [&](const Solid& s) { return hit(s, 1.3f); });
    if (!near) open.push_back(ratio);
  });
  ASSERT_GE(open.size(), 200u);
  const float o = median(open);
  for (size_t i = 0; i < shades.size(); ++i) {
    EXPECT_GE(in[i].size(), shades[i].atLeast) << shades[i].what << "'s shadow is in view";
    EXPECT_LT(median(in[i]), shades[i].atMost * o) << shades[i].what << ": in its shadow " << median(in[i]) << ", in the open "
                                        << o;
  }
}

TEST_F(ForecourtLook, AtNightTheCanopyLampsLightTheGroundAndTheCarShadowsIt) {
  test_support::Png lampsOnly, rich;
  if (!shootAt(1, true, kAtThePump, lampsOnly, "forecourt_night_high.png"))
    GTEST_SKIP() << "no window could be opened here";
  ASSERT_TRUE(shootAt(2, true, kAtThePump, rich, "forecourt_night_ultra.png"));
  ASSERT_GT(engine::QualitySettings::lampShadowCount(), 0);

  GameObject* car = CarSpawnHandler::instance->lastSpawned();
  ASSERT_TRUE(car && car->GetComponent<CarManager>()->Gasstationstop) << "the car stands at the pump";
  std::vector<Vec3> lamps;
  for (GameObject* go : engine::Runtime::current().objects())
    if (go->name() == "CanopyLamp") lamps.push_back(go->transform().position());
  ASSERT_EQ(lamps.size(), 4u);

  // The ground under the canopy, lit by its lamps, against the forecourt beyond their reach.
  engine::Camera* cam = engine::Camera::main();
  std::vector<float> pool, dark;  // brightness at night, at the highest choice
  const Solid carBody{&car->transform(), {0, 0.8f, 0}, {0.9f, 0.7f, 2.1f}};
  std::vector<float> shaded, lit;
  eachGroundPoint(lampsOnly, rich, [&](Vec3 p, float ratio) {
    const Vec3 s = cam->WorldToScreenPoint(p);
    const float b = brightness(rich.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    float nearest = 1e9f;
    int blocked = 0, reaching = 0;
    for (const Vec3& l : lamps) {
      const float d = engine::Distance(p, l);
      nearest = std::min(nearest, d);
      if (d > 9) continue;
      ++reaching;
      if (carBody.grown(0.8f).crossedBy(p, (l - p).normalized(), d)) ++blocked;
      else if (carBody.grown(1.5f).crossedBy(p, (l - p).normalized(), d)) blocked = -100;  // near the edge
    }
    if (nearest < 6.5f && blocked == 0) pool.push_back(b);
    // The open forecourt near the player, out of the lamps' reach.
    if (nearest > 9.5f && s.y > 420) dark.push_back(b);
    if (reaching >= 2 && blocked * 2 >= reaching) shaded.push_back(ratio);
    if (reaching >= 2 && blocked == 0) lit.push_back(ratio);
  });
  ASSERT_GE(pool.size(), 200u);
  ASSERT_GE(dark.size(), 50u);
  EXPECT_GT(median(pool), 1.4f * median(dark)) << "the lamps' pools of light: " << median(pool) << ", beyond them "
                                                << median(dark);
  ASSERT_GE(shaded.size(), 30u) << "the car's shadow from the lamps is in view";
  ASSERT_GE(lit.size(), 200u);
  EXPECT_LT(median(shaded), 0.8f * median(lit)) << "in the car's shadow " << median(shaded) << ", lit "
                                                << median(lit);
}

TEST_F(ForecourtLook, AtNightTheShopFrontLampLightsTheCustomersWayAndItThrowsAShadow) {
  test_support::Png lampsOnly, rich;
  if (!shootAt(1, true, kByTheCustomer, lampsOnly, "customer_night_high.png"))
    GTEST_SKIP() << "no window could be opened here";
  ASSERT_TRUE(shootAt(2, true, kByTheCustomer, rich, "customer_night_ultra.png"));
  GameObject* customer = CustomerSpawnHandler::instance->lastSpawned();
  ASSERT_NE(customer, nullptr);
  EXPECT_TRUE(customer->GetComponent<engine::Animator>()->GetBool("Walk"));
  // The wall lamp nearest the customer's way, over the east window.
  GameObject* lampObject = nullptr;
  for (GameObject* go : engine::Runtime::current().objects())
    if (go->name() == "ShopFrontLamp" && (!lampObject || go->transform().position().x > lampObject->transform().position().x))
      lampObject = go;
  ASSERT_NE(lampObject, nullptr);
  const Vec3 lamp = lampObject->transform().position();

  const Solid body{&customer->transform(), {0, 0.9f, 0}, {0.25f, 0.9f, 0.2f}};
  std::vector<float> shaded, lit;
  eachGroundPoint(lampsOnly, rich, [&](Vec3 p, float ratio) {
    const float d = engine::Distance(p, lamp);
    if (d > 8) return;
    const Vec3 toLamp = (lamp - p).normalized();
    if (body.grown(0.8f).crossedBy(p, toLamp, d)) shaded.push_back(ratio);
    else if (!body.grown(1.6f).crossedBy(p, toLamp, d)) lit.push_back(ratio);
  });
  ASSERT_GE(shaded.size(), 20u) << "the customer's shadow from the lamp is in view";
  ASSERT_GE(lit.size(), 200u);
  // The other lamps and the night's ambient fill a person's thin shadow in.
  EXPECT_LT(median(shaded), 0.88f * median(lit)) << "in the customer's shadow " << median(shaded) << ", lit "
                                                << median(lit);
}

}  // namespace
