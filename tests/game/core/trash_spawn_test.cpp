// The trash spawner on a bare scene: where pieces land, the cap at ten, restoring the
// counted pieces at scene start, and the car visit's every-second-arrival request.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/core/station/trash_spawn_handler.h"
#include "game/fuel/trash_hook.h"

using namespace engine;

namespace {

using Area = TrashSpawnHandler::Area;

class TrashSpawnTest : public ::testing::Test {
 protected:
  TrashSpawnTest() {
    Prefs::install(store.get());
    // A fixed seed makes the random places and kinds repeat from run to run, which the
    // distribution limits further down rely on.
    Random::seed(7);
  }
  // The store is uninstalled here, while it still exists; the members are destroyed only after
  // this body.
  ~TrashSpawnTest() override { Prefs::install(nullptr); }

  // A fresh scene holding a spawner with two kinds of piece, past its scene start.
  TrashSpawnHandler* make() {
    rt.registerScene("Trash", [] {
      auto* h = GameObject::Create("TrashSpawnHandler")->AddComponent<TrashSpawnHandler>();
      for (const char* kind : {"Can", "Box"})
        h->trash.push_back({kind, [kind] {
                              GameObject* go = GameObject::Create(kind);
                              // The tag is what pieces() searches for, so a factory without it
                              // would make pieces the tests cannot see.
                              go->setTag("Trash");
                              return go;
                            }});
    });
    EXPECT_TRUE(rt.loadSceneNow("Trash"));
    rt.step(0.02f);
    return TrashSpawnHandler::instance.get();
  }
  std::vector<GameObject*> pieces() const {
    std::vector<GameObject*> out;
    for (GameObject* go : rt.objects())
      if (go->CompareTag("Trash")) out.push_back(go);
    return out;
  }
  // The first area of `areas` holding the point at spawn height, or -1.
  static int areaOf(Vec3 p, const std::array<Area, 5>& areas) {
    // The height is compared exactly, so a piece lying even slightly above or below the constant
    // counts as outside.
    if (p.y != TrashSpawnHandler::kSpawnHeight) return -1;
    for (size_t i = 0; i < areas.size(); ++i) {
      const Area& a = areas[i];
      // Borders belong to the area, and where two areas overlap the lower index wins.
      if (p.x >= a.minX && p.x <= a.maxX && p.z >= a.minZ && p.z <= a.maxZ) return static_cast<int>(i);
    }
    return -1;
  }

  // Declared before the runtime, the store is destroyed after it.
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
};

TEST_F(TrashSpawnTest, SceneStartPutsBackTheCountedPiecesOnlyOnceTheChainIsDone) {
  struct Case {
    int allTask, trash, expected;
  };
  // With AllTask at 1 the count is restored as it stands, and a negative one such as -3 restores
  // nothing. With AllTask at 0 even a count of 7 leaves the scene empty.
  for (Case c : {Case{1, 4, 4}, Case{1, 10, 10}, Case{1, 0, 0}, Case{1, -3, 0}, Case{0, 7, 0}}) {
    Prefs::SetInt("AllTask", c.allTask);
    Prefs::SetInt("Trash", c.trash);
    make();
    const auto got = pieces();
    EXPECT_EQ(static_cast<int>(got.size()), c.expected) << "AllTask " << c.allTask << ", Trash " << c.trash;
    for (GameObject* p : got)
      EXPECT_NE(areaOf(p->transform().position(), TrashSpawnHandler::kStartAreas), -1)
          << p->name() << " at " << p->transform().position().x << ", " << p->transform().position().z;
    EXPECT_EQ(Prefs::GetInt("Trash"), c.trash) << "restoring does not count the pieces again";
  }
}

TEST_F(TrashSpawnTest, ASpawnAddsOnePieceUntilTheStationHoldsTen) {
  // AllTask is not set, so the scene start puts nothing back. That is why the first spawn leaves
  // one piece in the scene while the counter goes from 9 to 10.
  Prefs::SetInt("Trash", 9);
  TrashSpawnHandler* h = make();
  h->trashSpawn();
  EXPECT_EQ(pieces().size(), 1u);
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);
  h->trashSpawn();
  EXPECT_EQ(pieces().size(), 1u) << "at ten nothing more is added";
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);
  Prefs::SetInt("Trash", 12);  // a bag made at ten goes past it for a while
  h->trashSpawn();
  // A count above ten also blocks the spawn, and it is neither raised nor cut back to ten.
  EXPECT_EQ(Prefs::GetInt("Trash"), 12);
}

TEST_F(TrashSpawnTest, ManySpawnsReachEveryAreaAndBothKinds) {
  TrashSpawnHandler* h = make();
  std::array<int, 5> perArea{};
  int cans = 0;
  for (int i = 0; i < 300; ++i) {
    // Clearing the counter each round keeps the cap from stopping the loop, so all 300 pieces
    // land.
    Prefs::SetInt("Trash", 0);
    h->trashSpawn();
  }
  for (GameObject* p : pieces()) {
    const int area = areaOf(p->transform().position(), TrashSpawnHandler::kLaterAreas);
    ASSERT_NE(area, -1) << "a piece outside every area";
    ++perArea[static_cast<size_t>(area)];
    cans += p->name() == "Can";
  }
  // An even spread would be 300 / 5 = 60 pieces an area and 150 cans, so the limits leave wide
  // room for chance.
  for (size_t i = 0; i < perArea.size(); ++i) EXPECT_GT(perArea[i], 20) << "area " << i;
  EXPECT_GT(cans, 100);
  EXPECT_LT(cans, 200);
}

TEST_F(TrashSpawnTest, EverySecondArrivalAsksForOnePiece) {
  Prefs::SetInt("Trash", 0);
  make();
  std::vector<int> trashAfter;
  for (int car = 0; car < 5; ++car) {
    TrashHook::get().countArrival();
    trashAfter.push_back(Prefs::GetInt("Trash"));
  }
  // Arrivals two and four each add a piece and the odd ones only count, giving 0, 1, 1, 2, 2. The
  // list holds only if the hook has no odd arrival pending when the loop begins.
  EXPECT_EQ(trashAfter, (std::vector<int>{0, 1, 1, 2, 2}));
  EXPECT_EQ(pieces().size(), 2u);
}

}  // namespace
