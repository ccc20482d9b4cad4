// The scene singleton and the four static-instance forms.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"

using namespace engine;

namespace {

// An empty component is enough here, because the tests look only at how the Singleton base finds,
// creates and loses its instance.
class Mixer : public Singleton<Mixer> {
  GS_COMPONENT(Mixer)
};
GS_NO_METHODS(Mixer)

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The singleton's state is static and outlasts a test's Runtime. Once an instance has been
    // destroyed, Instance() gives nullptr, so without this reset a test that ends that way would
    // spoil the ones after it.
    Mixer::ResetForNewRun();
    rt.registerScene("A", [] {});
    rt.registerScene("B", [] {});
    rt.loadSceneNow("A");
  }
  Runtime rt;
};

TEST_F(SingletonTest, FirstReadCreatesOneHolderThatSurvivesSceneLoads) {
  LogCapture log;
  Mixer* m = Mixer::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name(), "(singleton) Mixer");
  // An ordinary object ends with its scene; the same pointer and a count of one afterwards show
  // that the holder was carried over, not created anew.
  rt.loadSceneNow("B");
  EXPECT_EQ(Mixer::Instance(), m);
  EXPECT_EQ(FindObjectsOfType<Mixer>().size(), 1u);
  EXPECT_TRUE(log.lines().empty()) << "later reads log nothing";
}

TEST_F(SingletonTest, APlacedComponentIsUsedAndNamed) {
  GameObject* placed = GameObject::Create("SoundObject");
  Mixer* m = placed->AddComponent<Mixer>();
  // The capture opens after the component is placed but before the first read, since it is that
  // read which finds the component and logs its object's name.
  LogCapture log;
  EXPECT_EQ(Mixer::Instance(), m);
  EXPECT_TRUE(log.contains("[Singleton] Using instance already created: SoundObject", LogLevel::Info));
  EXPECT_EQ(FindObjectsOfType<Mixer>().size(), 1u);
  // It was not marked to survive: the next load ends it, and with it the singleton.
  rt.loadSceneNow("B");
  EXPECT_EQ(Mixer::Instance(), nullptr);
  EXPECT_TRUE(log.contains("[Singleton] Instance 'Mixer' already destroyed on application quit. "
                           "Won't create again - returning null.",
                           LogLevel::Warning));
}

TEST_F(SingletonTest, TwoPlacedComponentsLogTheErrorAndUseTheFirst) {
  Mixer* first = GameObject::Create("a")->AddComponent<Mixer>();
  GameObject::Create("b")->AddComponent<Mixer>();
  LogCapture log;
  // Creation order decides: the component on "a" is used, and the error does not stop the read
  // from returning it.
  EXPECT_EQ(Mixer::Instance(), first);
  EXPECT_TRUE(log.contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it.",
                           LogLevel::Error));
}

TEST_F(SingletonTest, AfterDestructionEveryReadWarnsAndGivesNone) {
  Mixer* m = Mixer::Instance();
  Destroy(&m->gameObject());
  // The step lets the destruction take effect before the reads below.
  rt.step(0.1f);
  LogCapture log;
  EXPECT_EQ(Mixer::Instance(), nullptr);
  EXPECT_EQ(Mixer::Instance(), nullptr);
  // Two reads give two warnings, so the message is not limited to the first one.
  EXPECT_EQ(log.count("already destroyed on application quit"), 2);
}

class Lastly : public Component {
  GS_COMPONENT(Lastly)
 public:
  static inline Handle<Lastly> instance;
  // Each Awake overwrites the handle, so after l1 and l2 it points to l2.
  void Awake() override { instance_field::LastOneWins(instance, this); }
};
GS_NO_METHODS(Lastly)

class Firstly : public Component {
  GS_COMPONENT(Firstly)
 public:
  static inline Handle<Firstly> instance;
  // Awake takes the handle only while it holds no living component, so f2 leaves f1 in place and
  // stays alive itself.
  void Awake() override { instance_field::FirstOneWins(instance, this); }
};
GS_NO_METHODS(Firstly)

class Facade : public Component {
  GS_COMPONENT(Facade)
 public:
  static inline Handle<Facade> Instance;
  // As in Firstly the first holder keeps the handle, but here it also survives scene loads and a
  // later copy destroys its own object.
  void Awake() override { instance_field::FirstOneWinsCopiesDestroyed(Instance, this); }
};
GS_NO_METHODS(Facade)

TEST_F(SingletonTest, StaticInstanceForms) {
  // The three handles are static and SetUp does not reset them; no other test here touches them.
  GameObject::Create("l1")->AddComponent<Lastly>();
  Lastly* l2 = GameObject::Create("l2")->AddComponent<Lastly>();
  EXPECT_EQ(Lastly::instance.get(), l2);

  Firstly* f1 = GameObject::Create("f1")->AddComponent<Firstly>();
  GameObject::Create("f2")->AddComponent<Firstly>();
  EXPECT_EQ(Firstly::instance.get(), f1);
  // A destroyed component counts as none: the next scene's copy takes the field.
  rt.loadSceneNow("B");
  Firstly* f3 = GameObject::Create("f3")->AddComponent<Firstly>();
  EXPECT_EQ(Firstly::instance.get(), f3);

  Facade* a = GameObject::Create("ads")->AddComponent<Facade>();
  // A Handle is kept instead of a raw pointer because it turns false once the object is destroyed,
  // where a raw pointer would dangle.
  Handle<GameObject> copy(&GameObject::Create("ads copy")->AddComponent<Facade>()->gameObject());
  rt.step(0.1f);
  EXPECT_FALSE(copy) << "a second copy destroys itself";
  rt.loadSceneNow("A");
  EXPECT_EQ(Facade::Instance.get(), a) << "the first survives scene loads";
}

// The number follows the prefix in plain decimal, with no separator or padding. Stored progress is
// looked up by these exact strings, so a changed prefix would no longer find values saved earlier.
TEST(PrefKeys, ComposedKeysArePlainConcatenations) {
  EXPECT_EQ(PrefConstaint::Key(PrefConstaint::Picture_Unlock, 10), "pictureunlock10");
  EXPECT_EQ(PrefConstaint::Key(PrefConstaint::Picture_Unlock, 1), "pictureunlock1");
  // The prefix is pinned as the stored text spells it, which differs from the constant's name.
  EXPECT_EQ(PrefConstaint::Key(PrefConstaint::Paint_video_watch, 0), "paintwatc0");
}

}  // namespace
