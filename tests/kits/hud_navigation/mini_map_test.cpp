// The minimap on a real overlay canvas: the player's marker and the element markers sit
// where their objects are, switch individually, and the whole map rests while its canvas
// is off; the guide path shows as dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "kits/hud_navigation/mini_map.h"

namespace {

using namespace engine;
using kits::MiniMap;
using kits::NavigationElement;

constexpr float kFrame = 1.0f / 60.0f;

class MiniMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    GameObject* c = GameObject::Create("NavigationCanvas");
    canvas = c->AddComponent<ui::Canvas>();
    map = MiniMap::Build(*canvas, {200, 160});
    map->worldMin = {0, 0};
    map->worldMax = {100, 80};  // 2 UI units a metre both ways
    player = GameObject::Create("Player");
    map->player = &player->transform();
    rt.step(kFrame);
  }

  NavigationElement* element(const char* name, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    return go->AddComponent<NavigationElement>();
  }

  Vec2 anchored(const GameObject& g) {
    const Vec3 p = g.transform().localPosition();
    return {p.x, p.y};
  }
  // Screen offset of a widget's centre from the map's centre (pixels, y down).
  Vec2 onScreen(const GameObject& g) {
    return ui::ScreenRect(g).center() - ui::ScreenRect(map->mapArea->gameObject()).center();
  }
  GameObject& playerMarker() { return map->playerMarker->gameObject(); }

  Runtime rt;
  ui::Canvas* canvas = nullptr;
  MiniMap* map = nullptr;
  GameObject* player = nullptr;
};

TEST_F(MiniMapTest, PlayerMarkerFollowsPlaceAndHeading) {
  player->transform().setPosition({75, 1.0f, 60});  // north-east quarter
  player->transform().setRotation(Quat::Euler(0, 90, 0));  // facing east
  rt.step(kFrame);
  const Vec2 p = anchored(playerMarker());
  EXPECT_NEAR(p.x, 50.0f, 1e-3f);
  EXPECT_NEAR(p.y, 40.0f, 1e-3f);
  // On the screen: right of and above the map's centre.
  const Vec2 s = onScreen(playerMarker());
  EXPECT_NEAR(s.x, 50.0f, 0.5f);
  EXPECT_NEAR(s.y, -40.0f, 0.5f);
  // The arrow's tip (the top edge of its sprite) points to the screen's right.
  const auto q = ui::ScreenQuad(playerMarker());
  const Vec2 tip = (q[2] + q[3]) * 0.5f - ui::ScreenRect(playerMarker()).center();
  EXPECT_GT(tip.x, 10.0f);
  EXPECT_NEAR(tip.y, 0.0f, 0.5f);
}

TEST_F(MiniMapTest, PlayerOffTheMapWaitsAtItsEdge) {
  player->transform().setPosition({-40, 0, 200});
  rt.step(kFrame);
  const Vec2 p = anchored(playerMarker());
  EXPECT_FLOAT_EQ(p.x, -100.0f);
  EXPECT_FLOAT_EQ(p.y, 80.0f);
}

TEST_F(MiniMapTest, ElementMarkersSitAtTheirObjects) {
  NavigationElement* pump = element("Pump", {10, 0, 20});
  NavigationElement* shop = element("Shop", {50, 0, 70});
  rt.step(kFrame);
  GameObject* pm = map->markerOf(*pump);
  GameObject* sm = map->markerOf(*shop);
  ASSERT_TRUE(pm && sm);
  EXPECT_NEAR(anchored(*pm).x, -80.0f, 1e-3f);
  EXPECT_NEAR(anchored(*pm).y, -40.0f, 1e-3f);
  EXPECT_NEAR(onScreen(*sm).x, 0.0f, 0.5f);
  EXPECT_NEAR(onScreen(*sm).y, -60.0f, 0.5f);
  // A moving object takes its marker along.
  pump->transform().setPosition({30, 0, 20});
  rt.step(kFrame);
  EXPECT_NEAR(anchored(*pm).x, -40.0f, 1e-3f);
  // Marker look comes from the element.
  EXPECT_EQ(pm->GetComponent<ui::Image>()->color, pump->color);
}

TEST_F(MiniMapTest, ElementsSwitchOnAndOffOneByOne) {
  NavigationElement* bag = element("TrashBag", {20, 0, 20});
  NavigationElement* car = element("Car", {60, 0, 40});
  rt.step(kFrame);
  GameObject* bm = map->markerOf(*bag);
  GameObject* cm = map->markerOf(*car);
  ASSERT_TRUE(bm && cm);
  EXPECT_TRUE(bm->activeSelf() && cm->activeSelf());

  bag->HideMarker();
  rt.step(kFrame);
  EXPECT_FALSE(bm->activeSelf());
  EXPECT_TRUE(cm->activeSelf()) << "the other marker stays";

  bag->ShowMarker();
  bag->transform().setPosition({40, 0, 20});  // moved while hidden
  rt.step(kFrame);
  EXPECT_TRUE(bm->activeSelf());
  EXPECT_EQ(map->markerOf(*bag), bm) << "the marker is reused";
  EXPECT_NEAR(anchored(*bm).x, -20.0f, 1e-3f);

  car->gameObject().SetActive(false);  // a hidden object shows no marker either
  rt.step(kFrame);
  EXPECT_FALSE(cm->activeSelf());

  Handle<GameObject> carMarker = cm;
  Destroy(&car->gameObject());
  rt.stepFrames(2, kFrame);
  EXPECT_FALSE(carMarker) << "a destroyed element's marker goes with it";
  EXPECT_TRUE(bm->activeSelf());
}

TEST_F(MiniMapTest, OffMapElementClampsOrHides) {
  NavigationElement* far = element("Truck", {300, 0, 40});
  NavigationElement* gone = element("Customer", {300, 0, 40});
  gone->clampToEdge = false;
  rt.step(kFrame);
  GameObject* fm = map->markerOf(*far);
  ASSERT_TRUE(fm);
  EXPECT_TRUE(fm->activeSelf());
  EXPECT_NEAR(anchored(*fm).x, 100.0f - far->size.x / 2, 1e-3f) << "inside the edge by half its size";
  EXPECT_NEAR(anchored(*fm).y, 0.0f, 1e-3f);
  EXPECT_FALSE(map->markerOf(*gone)->activeSelf());
  gone->transform().setPosition({90, 0, 40});
  rt.step(kFrame);
  EXPECT_TRUE(map->markerOf(*gone)->activeSelf());
}

TEST_F(MiniMapTest, SwitchedOffCanvasRestsAndCatchesUp) {
  NavigationElement* e = element("Bin", {50, 0, 40});
  rt.step(kFrame);
  const Vec2 before = anchored(playerMarker());
  canvas->setEnabled(false);
  player->transform().setPosition({100, 0, 80});
  NavigationElement* late = element("Late", {0, 0, 0});
  rt.step(kFrame);
  EXPECT_FALSE(ui::IsVisible(playerMarker()));
  EXPECT_NEAR(anchored(playerMarker()).x, before.x, 1e-3f) << "not updated while off";
  EXPECT_EQ(map->markerOf(*late), nullptr);
  canvas->setEnabled(true);
  rt.step(kFrame);
  EXPECT_TRUE(ui::IsVisible(playerMarker()));
  EXPECT_NEAR(anchored(playerMarker()).x, 100.0f, 1e-3f);
  ASSERT_NE(map->markerOf(*late), nullptr);
  EXPECT_TRUE(ui::IsVisible(*map->markerOf(*e)));
}

TEST_F(MiniMapTest, MapTakesNoTouches) {
  element("Pump", {50, 0, 40});
  rt.step(kFrame);
  const Vec2 centre = ui::ScreenRect(map->mapArea->gameObject()).center();
  EXPECT_FALSE(ui::EventSystem::get().raycast(centre)) << "controls under the map keep working";
}

TEST_F(MiniMapTest, GuidePathShowsAsDotsAndClears) {
  map->pathDotSpacing = 10;
  map->setPath({{0, 0, 40}, {50, 0, 40}, {50, 0, 100}});  // the last stretch leaves the map
  rt.step(kFrame);
  const auto& dots = map->pathDots();
  ASSERT_EQ(dots.size(), 12u);  // 0..50 east, then 50..100 north in steps of 10, and the end
  auto dotsShown = [&] {
    std::vector<GameObject*> out;
    for (Transform* t : map->mapArea->transform().Find("MiniMapView")->Find("Path")->children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  };
  auto shown = dotsShown();
  ASSERT_EQ(shown.size(), 10u) << "dots north of z = 80 are off the map";
  EXPECT_NEAR(anchored(*shown[0]).x, -100.0f, 1e-3f);
  EXPECT_NEAR(anchored(*shown[0]).y, 0.0f, 1e-3f);
  EXPECT_NEAR(anchored(*shown[9]).x, 0.0f, 1e-3f);
  EXPECT_NEAR(anchored(*shown[9]).y, 80.0f, 1e-3f);

  map->setPath({{0, 0, 0}, {10, 0, 0}});
  rt.step(kFrame);
  EXPECT_EQ(dotsShown().size(), 2u) << "a shorter path hides the dots it no longer needs";
  map->clearPath();
  rt.step(kFrame);
  EXPECT_TRUE(dotsShown().empty());
}

}  // namespace

namespace {

// The picture of the ground: a rectangle lands where its corners are, drawn under the
// markers, and one reaching past the map is cut at the map's edge; one wholly outside hides.
TEST_F(MiniMapTest, GroundRectanglesSitUnderTheMarkersAndAreCutAtTheMapsEdge) {
  GameObject* shop = map->addGround("Shop", {10, 40}, {30, 70}, Color::blue());
  GameObject* road = map->addGround("Road", {-50, -5}, {150, 10}, Color::black());
  GameObject* far = map->addGround("Far", {200, 200}, {220, 220}, Color::red());
  element("Car", {20, 1, 50});
  rt.step(kFrame);

  const ui::Rect area = ui::ScreenRect(map->mapArea->gameObject());
  const ui::Rect s = ui::ScreenRect(*shop);
  EXPECT_NEAR(s.w, 40.0f, 0.01f);  // 20 m at 2 units a metre
  EXPECT_NEAR(s.h, 60.0f, 0.01f);
  EXPECT_NEAR(s.x, area.x + 20.0f, 0.01f);
  EXPECT_NEAR(s.yMax(), area.yMax() - 80.0f, 0.01f);  // z 40 is 80 units up from the south edge

  const ui::Rect r = ui::ScreenRect(*road);
  EXPECT_NEAR(r.x, area.x, 0.01f);
  EXPECT_NEAR(r.xMax(), area.xMax(), 0.01f);
  EXPECT_NEAR(r.yMax(), area.yMax(), 0.01f);
  EXPECT_NEAR(r.h, 20.0f, 0.01f) << "only z 0..10 lies on the map";
  EXPECT_FALSE(far->activeSelf());

  // Drawn in hierarchy order: the ground layer comes before the markers' layer.
  std::vector<std::string> layers;
  ASSERT_EQ(map->mapArea->transform().children().size(), 1u) << "everything that turns sits in one view";
  for (Transform* c : map->mapArea->transform().children()[0]->children()) layers.push_back(c->gameObject().name());
  ASSERT_GE(layers.size(), 3u);
  EXPECT_EQ(layers[0], "Ground");
  EXPECT_EQ(shop->transform().parent()->gameObject().name(), "Ground");
}

// Turning with the player: what lies ahead is drawn above the player's arrow, the arrow
// points up, and the turned picture stays inside the map at every heading; north up again
// when switched off.
TEST_F(MiniMapTest, ThePictureTurnsSoThatThePlayersHeadingPointsUp) {
  GameObject* east = map->addGround("EastShed", {80, 35}, {90, 45}, Color::blue());
  GameObject* all = map->addGround("Everything", {0, 0}, {100, 80}, Color::green());
  player->transform().setPosition({50, 1, 40});
  map->turnWithPlayer = true;
  const ui::Rect area = ui::ScreenRect(map->mapArea->gameObject());
  const struct {
    float yaw;
    Vec2 shedDirection;  // on the screen, y down
  } headings[] = {{0, {1, 0}}, {90, {0, -1}}, {180, {-1, 0}}, {-90, {0, 1}}, {45, {0.7071f, -0.7071f}}};
  for (const auto& h : headings) {
    player->transform().setRotation(Quat::Euler(0, h.yaw, 0));
    rt.step(kFrame);
    const Vec2 me = ui::ScreenRect(playerMarker()).center();
    const Vec2 d = ui::ScreenRect(*east).center() - me;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    ASSERT_GT(len, 1.0f);
    EXPECT_NEAR(d.x / len, h.shedDirection.x, 0.03f) << "facing " << h.yaw;
    EXPECT_NEAR(d.y / len, h.shedDirection.y, 0.03f) << "facing " << h.yaw;
    const auto q = ui::ScreenQuad(playerMarker());
    const Vec2 tip = (q[2] + q[3]) * 0.5f - me;
    EXPECT_LT(tip.y, -5.0f) << "the arrow points up, facing " << h.yaw;
    EXPECT_NEAR(tip.x, 0.0f, 0.5f) << "facing " << h.yaw;
    for (const Vec2& corner : ui::ScreenQuad(*all)) {
      EXPECT_GE(corner.x, area.x - 0.5f) << "facing " << h.yaw;
      EXPECT_LE(corner.x, area.xMax() + 0.5f) << "facing " << h.yaw;
      EXPECT_GE(corner.y, area.y - 0.5f) << "facing " << h.yaw;
      EXPECT_LE(corner.y, area.yMax() + 0.5f) << "facing " << h.yaw;
    }
  }
  map->turnWithPlayer = false;
  player->transform().setRotation(Quat::Euler(0, 90, 0));
  rt.step(kFrame);
  EXPECT_EQ(map->pictureTurn(), 0.0f);
  const Vec2 d = ui::ScreenRect(*east).center() - ui::ScreenRect(playerMarker()).center();
  EXPECT_NEAR(d.x, 70.0f, 0.5f) << "north up: 35 m east at 2 units a metre";
  EXPECT_NEAR(d.y, 0.0f, 0.5f);
}

}  // namespace
