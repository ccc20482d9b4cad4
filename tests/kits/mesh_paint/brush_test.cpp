// The kit in a small scene: a two-box body, a brush on a jet aimed at it, the counter on
// the body and the fill image that shows it. Painting follows the body as it moves, stops
// behind a wall and while the jet is off, and the fill keeps what others add to it.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/graphic.h"
#include "kits/mesh_paint/brush_line.h"
#include "kits/mesh_paint/change_counter.h"
#include "kits/mesh_paint/fill_display.h"
#include "kits/mesh_paint/paintable_model.h"
#include "kits/mesh_paint/paintable_texture.h"
#include "kits/mesh_paint/sphere_brush.h"

using namespace engine;
using namespace kits;

namespace {

constexpr float kStep = 0.02f;

class BrushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body = GameObject::Create("Body");
    body->transform().setPosition({0, 0, 10});
    auto* solid = body->AddComponent<BoxCollider>();
    solid->size = {2, 1.5f, 4};
    solid->center = {0, 0.75f, 0};
    // A hull and a cabin on top, the shapes the brush meets.
    for (auto [name, pos, size] : {std::tuple{"Hull", Vec3{0, 0.6f, 0}, Vec3{2, 0.8f, 4}},
                                   std::tuple{"Cabin", Vec3{0, 1.3f, -0.3f}, Vec3{1.8f, 0.6f, 2}}}) {
      GameObject* part = GameObject::Create(name);
      part->transform().SetParent(&body->transform(), false);
      part->transform().setLocalPosition(pos);
      part->transform().setLocalScale(size);
    }
    model = body->AddComponent<PaintableModel>();
    for (const char* name : {"Hull", "Cabin"}) model->AddPart(*body->transform().Find(name));
    paint = body->AddComponent<PaintableTexture>();
    paint->material = Material::Create("CarBody");
    counter = body->AddComponent<ChangeCounter>();

    jet = GameObject::Create("Jet");
    jet->transform().setPosition({-4, 0.6f, 10});
    jet->transform().setRotation(Quat::LookRotation({1, 0, 0}));  // at the body's left side
    brush = jet->AddComponent<PaintSphereBrush>();
    brush->radius = 0.3f;
    brush->targetModel = model;
    brush->targetTexture = paint;
    brush->blendTexture = Texture::Create(4, 4, Color::white());
    jet->AddComponent<LineRenderer>();
    jet->AddComponent<BrushLine>();

    progress = GameObject::Create("FillImg");
    fill = progress->AddComponent<ui::Image>();
    fill->type = ui::ImageType::Filled;
    fill->fillAmount = 0;
    display = progress->AddComponent<PaintFillDisplay>();
    display->counters = {counter};
    jet->SetActive(false);  // the water is off while the scene starts
    rt.stepFrames(1, kStep);
    jet->SetActive(true);
  }

  // Sweeps the jet up and down along the body's side over `seconds`.
  void sweepSide(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      float z = 10 + 1.9f * std::sin(t * 1.3f), y = 0.6f + 0.35f * std::sin(t * 7.0f);
      jet->transform().setPosition({-4, y, z});
      rt.step(kStep);
    }
  }

  Runtime rt;
  GameObject *body = nullptr, *jet = nullptr, *progress = nullptr;
  PaintableModel* model = nullptr;
  PaintableTexture* paint = nullptr;
  ChangeCounter* counter = nullptr;
  PaintSphereBrush* brush = nullptr;
  ui::Image* fill = nullptr;
  PaintFillDisplay* display = nullptr;
};

TEST_F(BrushTest, TheJetPaintsWhereItMeetsTheBodyAndTheFillFollows) {
  ASSERT_TRUE(paint->built());
  EXPECT_EQ(paint->material->paintLayer, paint->layer()) << "the body's material shows the mask";
  EXPECT_EQ(counter->ratio(), 0);
  rt.step(kStep);
  EXPECT_TRUE(brush->painting());
  EXPECT_TRUE(NearlyEqual(brush->rayEnd(), {-1, 0.6f, 10}, 1e-3f)) << "the jet ends on the hull's side";
  float one = counter->ratio();
  EXPECT_GT(one, 0);
  EXPECT_LT(one, 0.02f) << "one hit paints a small disc";
  sweepSide(6);
  float side = counter->ratio();
  EXPECT_GT(side, 0.08f) << "a sweep over a side paints a good share of the body";
  EXPECT_LT(side, 0.3f) << "but one side is not the whole body";
  EXPECT_NEAR(fill->fillAmount, side, 1e-4f);
  EXPECT_EQ(paint->layer()->texture, brush->blendTexture) << "painted texels show the brush's look";
  auto* line = jet->GetComponent<LineRenderer>();
  ASSERT_GE(line->positionCount(), 2);
  EXPECT_TRUE(NearlyEqual(line->GetPosition(line->positionCount() - 1), brush->rayEnd(), 1e-3f));
}

TEST_F(BrushTest, PaintingFollowsTheBodyWhenItMoves) {
  body->transform().setPosition({0, 0, 30});
  body->transform().setRotation(Quat::Euler(0, 90, 0));
  jet->transform().setPosition({0, 0.6f, 24});
  jet->transform().setRotation(Quat::LookRotation({0, 0, 1}));
  rt.step(kStep);
  ASSERT_TRUE(brush->painting());
  const auto& a = paint->atlas();
  // Turned a quarter right, the body shows its right side (+x) to a jet looking north.
  Vec2 at = a.project({1, 0.6f, 0}, BoxAtlas::Face::PosX);
  EXPECT_EQ(paint->mask()->value(static_cast<int>(at.x), static_cast<int>(at.y)), 255)
      << "the hit lands on the right face's tile, where the body's own space puts it";
}

TEST_F(BrushTest, NothingIsPaintedBehindAWallOrWithTheJetOff) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().setPosition({-2.5f, 1, 10});
  wall->AddComponent<BoxCollider>()->size = {0.2f, 3, 8};
  rt.step(kStep);
  EXPECT_FALSE(brush->painting());
  EXPECT_NEAR(brush->rayEnd().x, -2.6f, 1e-3f) << "the jet ends on the wall";
  EXPECT_EQ(counter->changed(), 0);
  wall->SetActive(false);
  jet->SetActive(false);
  sweepSide(1);
  EXPECT_EQ(counter->changed(), 0) << "an inactive jet paints nothing";
  jet->SetActive(true);
  rt.step(kStep);
  EXPECT_GT(counter->changed(), 0);
}

TEST_F(BrushTest, ARayThatMissesOrStartsInsideTheBodyPaintsNothing) {
  jet->transform().setRotation(Quat::LookRotation({0, 0, 1}));
  sweepSide(0.5f);
  EXPECT_EQ(counter->changed(), 0);
  jet->transform().setPosition({0, 0.6f, 10});
  jet->transform().setRotation(Quat::LookRotation({1, 0, 0}));
  rt.step(kStep);
  EXPECT_EQ(counter->changed(), 0);
}

TEST_F(BrushTest, TheFillKeepsABonusAndAResetWrittenIntoIt) {
  sweepSide(2);
  float painted = fill->fillAmount;
  ASSERT_GT(painted, 0.02f);
  fill->fillAmount = std::min(1.0f, fill->fillAmount + 0.3f);  // a bonus
  rt.step(kStep);
  EXPECT_GE(fill->fillAmount, painted + 0.3f - 1e-4f) << "the display does not write the bonus away";
  fill->fillAmount = 0;  // a new visit starts
  rt.stepFrames(3, kStep);
  EXPECT_LT(fill->fillAmount, 0.01f);
  sweepSide(2);
  EXPECT_GT(fill->fillAmount, 0.0f) << "and moves on with the paint from there";
  fill->fillAmount = 0.99f;
  sweepSide(4);
  EXPECT_LE(fill->fillAmount, 1.0f) << "never beyond full";
}

TEST_F(BrushTest, AnInverseDisplayShowsWhatIsLeftAndANewCounterTakesOverWithoutAJump) {
  display->inverse = true;
  fill->fillAmount = 1;
  jet->SetActive(false);
  rt.step(kStep);
  jet->SetActive(true);
  sweepSide(2);
  EXPECT_NEAR(fill->fillAmount, 1 - counter->ratio(), 1e-4f);

  GameObject* other = GameObject::Create("OtherBody");
  other->transform().setPosition({20, 0, 0});
  auto* m2 = other->AddComponent<PaintableModel>();
  m2->parts = {{{0, 0.5f, 0}, {2, 1, 4}}};
  other->AddComponent<PaintableTexture>();
  auto* c2 = other->AddComponent<ChangeCounter>();
  display->inverse = false;
  display->counters = {c2};
  fill->fillAmount = 0;
  rt.stepFrames(2, kStep);
  EXPECT_EQ(fill->fillAmount, 0) << "the new body's fraction starts from the fill as it stands";
}

}  // namespace

namespace {

TEST_F(BrushTest, APartThatTakesNoPaintHidesWhatIsBehindItAndDoesNotCount) {
  // The cabin becomes a window: it stands in the way but is never washed.
  model->parts[1].paints = false;
  const int before = counter->total();
  paint->Build();
  EXPECT_LT(counter->total(), before) << "the hull's top under the window no longer counts";
  // Straight down onto the window: nothing painted, though the hull lies below it.
  jet->transform().setPosition({0, 4, 9.7f});
  jet->transform().setRotation(Quat::LookRotation({0, -1, 0.001f}));
  rt.step(kStep);
  EXPECT_FALSE(brush->painting());
  EXPECT_EQ(counter->changed(), 0);
  // Down onto the bonnet, clear of the window: painted.
  jet->transform().setPosition({0, 4, 11.6f});
  rt.step(kStep);
  EXPECT_TRUE(brush->painting());
  EXPECT_GT(counter->changed(), 0);
}

}  // namespace
