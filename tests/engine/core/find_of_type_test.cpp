// Finding components by type: the lookups are kept between changes of the component list,
// so each change (a new component, one destroyed, one deactivated) shows in the next one.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class Base : public Component {
  GS_COMPONENT(Base)
};
GS_NO_METHODS(Base)

class Derived : public Base {
  GS_COMPONENT(Derived)
};
GS_NO_METHODS(Derived)

class Other : public Component {
  GS_COMPONENT(Other)
};
GS_NO_METHODS(Other)

TEST(FindOfType, EachChangeOfTheComponentsShowsInTheNextLookup) {
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  Base* base = a->AddComponent<Base>();
  EXPECT_EQ(rt.findObjectsOfType<Base>(), (std::vector<Base*>{base}));
  EXPECT_EQ(rt.findObjectOfType<Derived>(), nullptr);

  // Added after a lookup of its type and of its base: both lookups see it, in creation order.
  GameObject* b = GameObject::Create("b");
  Derived* derived = b->AddComponent<Derived>();
  b->AddComponent<Other>();
  EXPECT_EQ(rt.findObjectsOfType<Base>(), (std::vector<Base*>{base, derived}));
  EXPECT_EQ(rt.findObjectOfType<Derived>(), derived);

  // Inactive: left out unless asked for, without any change of the list.
  b->SetActive(false);
  EXPECT_EQ(rt.findObjectsOfType<Base>(), (std::vector<Base*>{base}));
  EXPECT_EQ(rt.findObjectsOfType<Base>(true), (std::vector<Base*>{base, derived}));
  b->SetActive(true);

  // Destroyed (at the frame's end) and freed: gone from the lookups, the rest kept.
  Destroy(a);
  rt.step(0.1f);
  EXPECT_EQ(rt.findObjectsOfType<Base>(true), (std::vector<Base*>{derived}));
  EXPECT_EQ(rt.findObjectsOfType<Other>().size(), 1u);
  Destroy(derived);
  rt.step(0.1f);
  EXPECT_TRUE(rt.findObjectsOfType<Base>(true).empty());
  EXPECT_EQ(rt.findObjectsOfType<Other>().size(), 1u);
}

}  // namespace
