// Rays: the nearest hit wins, the layer mask filters, the length bounds, triggers are
// skipped unless asked, and shapes are where their transforms are.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Casts rays through scenes of boxes and checks which object is hit, where, and at what distance.
// SetUp names three layers and keeps their numbers, which the tests hand to makeBox. Tests that
// need just the name of the hit go through aim, which looks along +z from the origin; the others
// call Physics::Raycast and inspect the RaycastHit. No test here runs a physics step, so shapes
// have to be found as soon as they are created, moved or switched.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(9, "Interactable");
    LayerMask::SetLayerName(10, "Wall");
    // Looked up by name rather than reusing the literal numbers, so the tests also pass through
    // NameToLayer.
    ground = LayerMask::NameToLayer("Ground");
    interactable = LayerMask::NameToLayer("Interactable");
    wall = LayerMask::NameToLayer("Wall");
  }
  // The name of what a ray along +z from the origin hits, or "" for nothing.
  std::string aim(float length, LayerMask mask, bool triggers = false) {
    RaycastHit hit;
    // The hit is read only after a successful cast; a miss comes back as an empty name, which no
    // box here uses.
    if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, length, mask, hit, triggers)) return "";
    return hit.gameObject()->name();
  }
  // -1 is also what NameToLayer returns for an unknown name.
  int ground = -1, interactable = -1, wall = -1;
};

TEST_F(RaycastTest, TheNearestHitWinsWhateverTheOrderOfCreation) {
  makeBox("Far", {0, 0, 9}, {1, 1, 1}, false, "Computer", interactable);
  makeBox("Near", {0, 0, 3}, {1, 1, 1}, false, "Trash", interactable);
  makeBox("Middle", {0, 0, 6}, {1, 1, 1}, false, "Tap", interactable);
  // Nearest to the origin in z, but it spans x 2.5 to 3.5 and so lies off the ray.
  makeBox("Aside", {3, 0, 1}, {1, 1, 1}, false, "Pole", interactable);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  EXPECT_EQ(hit.gameObject()->tag(), "Trash");
  // The near face is at 3 - 0.5 = 2.5. With a direction of length 2, a distance counted in
  // direction lengths would come out as 1.25.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f) << "the direction need not be of unit length";
  EXPECT_TRUE(NearlyEqual(hit.point, {0, 0, 2.5f}, 1e-3f));
  EXPECT_TRUE(NearlyEqual(hit.normal, {0, 0, -1}, 1e-3f));
  EXPECT_EQ(hit.collider, GameObject::Find("Near")->GetComponent<BoxCollider>());
}

TEST_F(RaycastTest, TheMaskDecidesWhatTheRayCanHitAndSoWhatBlocksIt) {
  makeBox("Shelf", {0, 0, 6}, {1, 1, 1}, false, "ShopItem", interactable);
  makeBox("Glass", {0, 0, 3}, {1, 1, 1}, false, "Untagged", wall);
  EXPECT_EQ(aim(20, LayerMask::GetMask({"Interactable"})), "Shelf") << "layers outside the mask are passed through";
  EXPECT_EQ(aim(20, LayerMask::GetMask({"Interactable", "Wall"})), "Glass") << "a blocking layer in the mask stops the aim";
  EXPECT_EQ(aim(20, LayerMask::GetMask({"Ground"})), "");
  EXPECT_EQ(aim(20, LayerMask::Nothing()), "");
  EXPECT_EQ(aim(20, LayerMask::GetMask({"NoSuchLayer"})), "") << "an unknown name adds no layer";
}

TEST_F(RaycastTest, TheRayEndsAtItsLength) {
  makeBox("Pump", {0, 0, 5}, {1, 1, 1});
  // The face is at z 4.5, so 4.4 falls just short and 4.6 just reaches it.
  EXPECT_EQ(aim(4.4f, LayerMask::Everything()), "");
  EXPECT_EQ(aim(4.6f, LayerMask::Everything()), "Pump");
  EXPECT_EQ(aim(Physics::kInfinity, LayerMask::Everything()), "Pump");
  EXPECT_EQ(aim(0, LayerMask::Everything()), "");
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
  makeZone("CounterZone", {0, 0, 3}, {2, 2, 1}, "Counter");
  makeBox("Computer", {0, 0, 6}, {1, 1, 1}, false, "Computer");
  EXPECT_EQ(aim(20, LayerMask::Everything()), "Computer");
  EXPECT_EQ(aim(20, LayerMask::Everything(), true), "CounterZone");
}

TEST_F(RaycastTest, ARayStartingInsideAShapeDoesNotHitIt) {
  // The aim ray starts at the eyes, inside the player's own body.
  GameObject* player = GameObject::Create("Player");
  // With no position set, the body is centred on the origin, exactly where aim starts its ray.
  player->AddComponent<CharacterBody>()->useGravity = false;
  makeBox("Tap", {0, 0, 3}, {1, 1, 1});
  EXPECT_EQ(aim(20, LayerMask::Everything()), "Tap");
}

TEST_F(RaycastTest, SwitchedOffOrInactiveShapesAreNotHit) {
  GameObject* trash = makeBox("Trash", {0, 0, 3}, {1, 1, 1}, false, "Trash", interactable);
  makeBox("Wall", {0, 0, 8}, {4, 4, 1});
  // Enabling the collider and activating the whole object are separate switches, and either one
  // alone takes the shape out of the ray's way at once.
  trash->GetComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(aim(20, LayerMask::Everything()), "Wall");
  trash->GetComponent<BoxCollider>()->setEnabled(true);
  EXPECT_EQ(aim(20, LayerMask::Everything()), "Trash");
  trash->SetActive(false);
  EXPECT_EQ(aim(20, LayerMask::Everything()), "Wall");
}

TEST_F(RaycastTest, ShapesAreWhereTheirTransformsAreWithoutWaitingForAStep) {
  // At x 5 and 1 m wide, the door starts well clear of the ray along x 0.
  GameObject* door = makeBox("Door", {5, 0, 3}, {1, 2, 0.2f});
  EXPECT_EQ(aim(20, LayerMask::Everything()), "");
  door->transform().setPosition({0, 0, 3});
  EXPECT_EQ(aim(20, LayerMask::Everything()), "Door") << "a static collider follows its object";
  // Scale and the collider's centre count too.
  door->transform().setLocalScale({1, 1, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything(), hit));
  // Scaling z by 10 makes the 0.2 m door 2 m deep, so its near face moves to 3 - 1 = 2.
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  // The centre offset is in local units and is scaled as well: 0.2 becomes 2 m, the box is centred
  // at z 5 and its face is at 4.
  door->GetComponent<BoxCollider>()->center = {0, 0, 0.2f};
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  // A child of a turned parent.
  GameObject* pole = GameObject::Create("Pole");
  pole->transform().setPosition({10, 0, 0});
  pole->transform().setEulerAngles({0, 90, 0});
  GameObject* arm = makeBox("Arm", {}, {1, 1, 1});
  // false keeps the arm's local pose as it is instead of holding its world pose, so the next line
  // alone decides where it sits on the pole.
  arm->transform().SetParent(&pole->transform(), false);
  arm->transform().setLocalPosition({0, 0, 4});  // 4 along the pole's forward, which is +x
  ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, 20, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Arm");
  // The arm is centred at x 10 + 4 = 14, and a ray coming from x 20 meets its far side at 14.5.
  EXPECT_NEAR(hit.point.x, 14.5f, 1e-3f);
}

TEST_F(RaycastTest, AChildOfABodyIsHitAsItselfOnItsOwnLayer) {
  GameObject* car = makeBox("Car", {0, 0, 10}, {2, 1.4f, 4}, false, "Car", ground);
  auto* rb = car->AddComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject* tank = makeBox("Tank", {}, {0.4f, 0.4f, 0.4f}, false, "CarTanki", interactable);
  tank->transform().SetParent(&car->transform(), false);
  // The tank is centred at z 7.8 and spans 7.6 to 8.0, just in front of the car's own face at 8.0.
  tank->transform().setLocalPosition({0, 0, -2.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Tank");
  // The hit names the child's object, but the rigidbody is the one on the parent that the child's
  // collider belongs to.
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.distance, 7.6f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::GetMask({"Ground"}), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Car") << "the tank's layer is not in the mask";
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST(LayerMaskTest, NamesAndMasks) {
  LayerMask::SetLayerName(12, "Road");
  EXPECT_EQ(LayerMask::NameToLayer("Road"), 12);
  EXPECT_EQ(LayerMask::LayerToName(12), "Road");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  // The unknown name must be skipped: its -1 is no valid shift count.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Road", "Nowhere"}).value, (1u << 0) | (1u << 12));
  // Giving the name to layer 13 takes it away from 12, which is left with an empty name.
  LayerMask::SetLayerName(13, "Road");
  EXPECT_EQ(LayerMask::NameToLayer("Road"), 13) << "a name lives on one layer";
  EXPECT_EQ(LayerMask::LayerToName(12), "");
  EXPECT_TRUE(LayerMask::Of(31).contains(31));
  EXPECT_FALSE(Physics::DefaultRaycastLayers.contains(LayerMask::kIgnoreRaycastLayer));
  // Layers run from 0 to 31, so 32 is outside even the full mask.
  EXPECT_FALSE(LayerMask::Everything().contains(32));
}

}  // namespace
}  // namespace physics_test
