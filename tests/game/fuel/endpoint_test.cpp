// The end-point marker reacts to a collider tagged "CAR" in its trigger, and to nothing else.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/fuel/endpoint.h"

namespace {

using namespace engine;

// Holds a box with the wrong tag and then the right one inside an end-point trigger, checking the
// image and the log after each.
TEST(EndPoint, ACarTaggedCarCompletesTheLevelAndShowsItsImage) {
  Runtime rt;
  GameObject* marker = GameObject::Create("EndPoint");
  marker->AddComponent<BoxCollider>()->isTrigger = true;
  auto* end = marker->AddComponent<ENDPOINT>();
  GameObject* img = GameObject::Create("Img");
  img->SetActive(false);
  end->img = img;

  GameObject* other = GameObject::Create("Other");
  other->setTag("Car");
  other->transform().setPosition({0, 0, 0.2f});
  other->AddComponent<BoxCollider>();
  LogCapture log;
  rt.runFor(0.2, 0.02f);
  EXPECT_FALSE(img->activeSelf()) << "only the upper-case tag counts";
  EXPECT_FALSE(log.contains("levelComplete"));

  // The box is retagged without leaving the trigger, so the marker has to react to a collider
  // already inside, with no fresh entry to wake it.
  other->setTag("CAR");
  rt.runFor(0.2, 0.02f);
  EXPECT_TRUE(img->activeSelf());
  EXPECT_TRUE(log.contains("levelComplete", LogLevel::Info));
}

}  // namespace
