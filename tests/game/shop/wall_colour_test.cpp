// The bought wall colour in saved progress: six upper-case hex digits, rounded to bytes,
// restored onto the wall material; the scene's colour when nothing was bought.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/shop/computer_manager.h"

namespace {

using namespace engine;

// Checks how ComputerManager carries a colour through Prefs under SavedColor and back onto a
// shared material. Each test has its own in-memory store and runtime. Calling computer() a second
// time plays the next start of the game: the new object gets the scene's colour again and has to
// find the saved one in the same store.
class WallColourTest : public ::testing::Test {
 protected:
  WallColourTest() { Prefs::install(store.get()); }
  // Prefs lets go of the store here, before the members are destroyed and the store with them.
  ~WallColourTest() override { Prefs::install(nullptr); }

  ComputerManager* computer() {
    auto* cm = GameObject::Create("Computer")->AddComponent<ComputerManager>();
    // Material and default colour must be in place before the frame below, because the start-up
    // code uses both.
    cm->OrignalMaterial = wall;
    cm->DefaultColor = {0.2f, 0.3f, 0.4f, 1};
    rt.step(1.0f / 60);  // scene start
    return cm;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
  std::shared_ptr<Material> wall = Material::Create("Wall");
};

TEST_F(WallColourTest, ABoughtColourIsStoredAsHexAndRestoredOnTheNextStart) {
  ComputerManager* cm = computer();
  cm->Color = {1, 0.5f, 0, 1};
  cm->SaveColor();
  // 0.5 * 255 is 127.5, which rounds to 128, hex 80. What comes back is therefore 128/255 and not
  // 0.5.
  EXPECT_EQ(Prefs::GetString("SavedColor"), "FF8000");

  ComputerManager* next = computer();
  const Color restored{1, 128.0f / 255, 0, 1};
  EXPECT_EQ(next->Color, restored);
  EXPECT_EQ(next->DefaultColor, restored);
  EXPECT_EQ(wall->color, restored);
  EXPECT_EQ(wall->GetColor(kEmissionColorProperty), restored);
}

TEST_F(WallColourTest, WithoutABoughtColourTheWallTakesTheScenesColour) {
  ComputerManager* cm = computer();
  EXPECT_EQ(cm->Color, (Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(wall->color, (Color{0.2f, 0.3f, 0.4f, 1}));
  // Starting up must not save the default, or it would later pass for a bought colour.
  EXPECT_FALSE(Prefs::HasKey("SavedColor"));
}

TEST_F(WallColourTest, ChannelsAreClampedAndRoundedToBytes) {
  ComputerManager* cm = computer();
  const struct {
    Color in;
    const char* hex;
  } cases[] = {
      {{-0.5f, 2.0f, 0.0f, 1}, "00FF00"},       // clamped
      {{0.5f / 255, 1.5f / 255, 0, 1}, "000200"},  // halves go to the even byte
      {{0.25f, 0.75f, 1.0f, 0.1f}, "40BFFF"},   // alpha is not stored
  };
  // In the last case 63.75 becomes 64 (40) and 191.25 becomes 191 (BF).
  for (const auto& c : cases) {
    cm->Color = c.in;
    cm->SaveColor();
    EXPECT_EQ(Prefs::GetString("SavedColor"), c.hex);
  }
  // The text has no alpha, so reading it gives 1.
  EXPECT_EQ(ComputerManager::HexToColor("0A0B0C"), (Color{10.0f / 255, 11.0f / 255, 12.0f / 255, 1}));
}

}  // namespace
