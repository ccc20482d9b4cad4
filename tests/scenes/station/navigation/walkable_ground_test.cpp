// The station's walkable ground, asked the way the game asks it: the guide line drawn from
// the player's start must end where the player can reach its target (the aim's reach from
// eye height), and the shop customers' places must lie on ground joined to the forecourt.
// A gap in the ground shows here as a line that stops short at a wall.
#include <string>

#include "engine/render/line_renderer.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/fuel/path_handler.h"
#include "scenes/station/layout.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {
namespace {

// Past the intro and the task chain, so the player stands at its start and nothing moves it.
const Presets kFinishedChain = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1},
                                {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1}};

struct Target {
  const char* name;
  float within;  // metres from the line's end; 0: the aim's reach from eye height
};
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class GuideLine : public StationTest, public ::testing::WithParamInterface<Target> {};

TEST_P(GuideLine, EndsWithinReachOfItsTarget) {
  load(kFinishedChain);
  GameObject* player = find("Player");
  ASSERT_LT(Distance(player->transform().position(), scenes::station::kPlayerStart), 0.2f);
  GameObject* target = find(GetParam().name);
  ASSERT_NE(target, nullptr);
  PathHandler& guide = *PathHandler::Instnace;
  guide.ShowPath(target);
  run(0.1);  // the line follows the path found on the frame before
  ASSERT_TRUE(guide.path);
  const LineRenderer& line = *guide.path;
  ASSERT_GE(line.positionCount(), 2) << "no line towards " << GetParam().name;
  const Vec3 end = line.GetPosition(line.positionCount() - 1) - Vec3{guide.x, guide.y, guide.z};
  const Vec3 at = target->transform().position();
  if (GetParam().within > 0) {
    const float flat = Vec2(end.x - at.x, end.z - at.z).length();
    EXPECT_LT(flat, GetParam().within) << "the line ends at " << end.x << ", " << end.z;
  } else {
    const Vec3 eye = end + Vec3{0, scenes::station::kPlayerEyeHeight, 0};
    EXPECT_LT(Distance(eye, at), PlayerRaycastManager::instance->raycastlength)
        << "the line ends at " << end.x << ", " << end.z;
  }
}

// Every guide target of the task chain and the fuel loop, the vending row, and the places
// shop customers walk to (queue and exit).
INSTANTIATE_TEST_SUITE_P(
    Station, GuideLine,
    ::testing::Values(Target{"Computer", 0}, Target{"Counter", 0}, Target{"Trash", 0},
                      Target{"TrashBoxContanair", 0}, Target{"PetrolPipe", 0}, Target{"PoleHandle", 0},
                      Target{"Tap", 0}, Target{"VendingMachine0", 0}, Target{"VendingMachine2", 0},
                      Target{"First", 0.5f}, Target{"Second", 0.5f}, Target{"Third", 0.5f},
                      Target{"EndPoss", 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace station_test
