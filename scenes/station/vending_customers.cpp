// The vending customers: three people on the pedestrian figure, each walking with a
// navigation agent and the figure's clips.
#include <string>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/vending/vending_customer.h"
#include "scenes/common/shapes.h"
#include "scenes/station/people.h"
#include "scenes/station/vending_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

// One row per customer. The name is used twice, for the template and for the root object built
// from it, so the two stay equal.
struct Customer {
  const char* name;
  PersonLook look;
};

constexpr Customer kCustomers[] = {
    {"VendingCustomerRed", {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.25f, 0.4f, 1}, {0.85f, 0.65f, 0.5f, 1}}},
    {"VendingCustomerTeal", {{0.15f, 0.6f, 0.6f, 1}, {0.3f, 0.25f, 0.2f, 1}, {0.6f, 0.42f, 0.3f, 1}}},
    {"VendingCustomerPurple", {{0.55f, 0.3f, 0.75f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.95f, 0.78f, 0.65f, 1}}},
};

constexpr float kWalkSpeed = 1.6f;  // m/s, a stroll

// Builds a new figure at the origin on each call and returns its root, which carries the agent,
// animator and customer behaviour together.
GameObject* buildCustomer(const Customer& c) {
  GameObject* root = point(c.name, {});
  personFigure(root->transform(), c.look);
  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->speed = kWalkSpeed;
  agent->angularSpeed = 360;
  agent->acceleration = 6;
  root->AddComponent<Animator>()->setController(personClips());
  root->AddComponent<VendingCustomer>();
  return root;
}

}  // namespace

std::vector<ObjectTemplate> vendingCustomerTemplates() {
  std::vector<ObjectTemplate> out;
  // Nothing is built here; each template holds a builder to run later. Capturing by reference
  // works because c refers to an element of kCustomers, which lives as long as the program;
  // looping over copies would leave the builders with dangling references.
  for (const Customer& c : kCustomers) out.push_back({c.name, [&c] { return buildCustomer(c); }});
  return out;
}

}  // namespace scenes::station
