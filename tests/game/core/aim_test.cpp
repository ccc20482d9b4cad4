// The player's aim: what each tagged object under the crosshair shows, what only the reset
// takes away, the counter and unlock zones, the pipe's reach and the action key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/touch_controls/first_person_controller.h"

using namespace engine;

namespace {

// Passed to every step in this file, so waits count in fiftieths of a second: running for 0.6 s is
// about 30 frames.
constexpr float kFrame = 0.02f;  // one physics step a frame
constexpr int kInteractableLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kPlayerLayer = 10;
// World position of the camera while the player stands at (0, 1, 0). Targets are placed relative
// to it, so a change of player height or camera offset in build() has to be matched here.
constexpr Vec3 kEye{0, 1.6f, 0};

// The order is shared with the fields array in buttonField(), which pairs a name with a handle by
// index. A button added here needs its field at the same position there.
const char* const kButtonNames[] = {"ComputerBtn", "TrashPickBtn", "CustomerIntercationBtn", "BarcodeScanBtn",
                                    "PertolPipeBtn", "PetrolFillBtn", "GasTankTap", "PoleBtn",
                                    "WaterGunBtn", "VendingBtn", "TrashBagBtn"};

// Counts the clicks that reach it, standing in for a button's real target.
class ClickLog : public Component {
  GS_COMPONENT(ClickLog)
 public:
  std::vector<std::string> clicks;
  void Pole() { clicks.push_back("Pole"); }
  void Pipe() { clicks.push_back("Pipe"); }
  void Bag() { clicks.push_back("Bag"); }
};
// Registers the handlers under the string names that the action key tests pass to AddListener.
GS_METHODS(ClickLog, {"Pole", &ClickLog::Pole}, {"Pipe", &ClickLog::Pipe}, {"Bag", &ClickLog::Bag})

class AimTest : public ::testing::Test {
 public:
  // Statics outlive a test, so the links, input and sound state are cleared before anything is
  // built. The store goes in before build() so that components created there already find this
  // test's empty prefs.
  void SetUp() override {
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    LayerMask::SetLayerName(kInteractableLayer, "Interactable");
    LayerMask::SetLayerName(kWallLayer, "Wall");
    PlayerRaycastManager::links = {};
    SoundManager::ResetForNewRun();
    build();
    frame();  // every Start has run
  }
  // The links can hold lambdas that captured a test's locals by reference. Those locals are gone
  // once the test body returns, so the links are emptied here, before the runtime is destroyed
  // along with the fixture.
  void TearDown() override {
    PlayerRaycastManager::links = {};
    Input::reset();
    Prefs::install(nullptr);
  }

  void build() {
    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<ui::Canvas>();
    auto* cross = GameObject::Create("CrossHair");
    cross->transform().SetParent(&hud->transform(), false);
    cross->AddComponent<ui::RectTransform>()->place({0.5f, 0.5f}, {15, 15});
    crossHair = cross->AddComponent<ui::Image>();
    crossHair->sprite = defaultSprite;
    crossHair->raycastTarget = false;

    GameObject* game = GameObject::Create("Game");
    game->SetActive(false);  // its scene start is not under test here
    gph = game->AddComponent<GamePlayHandler>();
    // Set by hand instead of counting on an object that is inactive from the start to fill the
    // field.
    GamePlayHandler::instance = gph;
    taskText = widget("TaskText", *hud, {0.5f, 0.9f})->AddComponent<ui::Text>();
    gph->TaskText = taskText;
    gph->BasketButton = widget("BasketButton", *hud, {0.1f, 0.5f});
    gph->BarCodeScannerBtn = widget("BarCodeScannerBtn", *hud, {0.1f, 0.3f});
    // Both counter buttons start hidden. The zone test shows the basket button itself when the row
    // says it was bought.
    gph->BasketButton->SetActive(false);
    gph->BarCodeScannerBtn->SetActive(false);

    player = GameObject::Create("Player");
    // This layer is not in the Intractable mask set below, so the ray from the camera, which
    // starts inside the player's own box, does not stop on it.
    player->setLayer(kPlayerLayer);
    player->transform().setPosition({0, 1, 0});
    player->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    GameObject* eye = GameObject::Create("Camera");
    eye->setTag("MainCamera");
    eye->transform().SetParent(&player->transform(), false);
    // The offset is local to the player: (0, 1.6, 0) minus (0, 1, 0) gives 0.6 above the player's
    // centre, which puts the eye at kEye in the world.
    eye->transform().setLocalPosition(kEye - Vec3{0, 1, 0});
    eye->AddComponent<Camera>();
    clickLog = player->AddComponent<ClickLog>();
    player->AddComponent<kits::FirstPersonController>();  // its action key

    prm = player->AddComponent<PlayerRaycastManager>();
    // Both layers stop the ray, but the tag rows react to the interactable one. Leaving the wall
    // layer out would let the aim pass through what stands in front.
    prm->Intractable = LayerMask::Of(kInteractableLayer) | LayerMask::Of(kWallLayer);
    // Long enough for the default target 2 m away, short enough that the pole in the ray length
    // test starts out of reach.
    prm->raycastlength = 4;
    prm->CrossHair = crossHair;
    prm->simple = simple;
    prm->Shader = shader;
    prm->computerShader = computerShader;
    prm->ScanSpirie = scanSprite;
    // The index places the buttons in rows of four. Number 5, PetrolFillBtn, gets column 1 and row
    // 1, so its anchor is (0.635, 0.32). On a 1280 by 720 canvas the steps are 44.8 across and
    // 86.4 up, more than the 40 unit size, so no button covers a neighbour and hides it from the
    // action key.
    int i = 0;
    for (const char* name : kButtonNames) {
      GameObject* b = widget(name, *hud, {0.6f + 0.035f * static_cast<float>(i % 4), 0.2f + 0.12f * static_cast<float>(i / 4)});
      b->AddComponent<ui::Image>();
      b->AddComponent<ui::Button>();
      b->SetActive(false);
      // Goes through the same name lookup as the tests, so a name without a field is reported as a
      // failure already while the scene is built.
      buttonField(name) = b;
      ++i;
    }
  }

  // Parenting with false keeps the local values instead of preserving the world position; the
  // anchor and the 40 by 40 size then decide where it sits.
  GameObject* widget(const std::string& name, GameObject& parent, Vec2 anchor) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    go->AddComponent<ui::RectTransform>()->place(anchor, {40, 40});
    return go;
  }

  // Returns the handle by reference because build() assigns through it, while the tests use it to
  // reach the object.
  Handle<GameObject>& buttonField(const std::string& name) {
    PlayerRaycastManager& p = *prm;
    Handle<GameObject>* fields[] = {&p.ComputerBtn, &p.TrashPickBtn, &p.CustomerIntercationBtn, &p.BarcodeScanBtn,
                                    &p.PertolPipeBtn, &p.PetrolFillBtn, &p.GasTankTap, &p.PoleBtn,
                                    &p.WaterGunBtn, &p.VendingBtn, &p.TrashBagBtn};
    for (size_t i = 0; i < std::size(kButtonNames); ++i)
      if (name == kButtonNames[i]) return *fields[i];
    // An unknown name fails the test without stopping it. The handle returned after it is there
    // only because a reference must refer to something.
    ADD_FAILURE() << "no action button named " << name;
    return p.ComputerBtn;
  }

  // Collects names into a set so that a test can compare the whole group at once, whatever the
  // order. A button left up by mistake fails the comparison just as a missing one does.
  std::set<std::string> shownButtons() const {
    std::set<std::string> out;
    for (GameObject* b : prm->actionButtons())
      if (b->activeSelf()) out.insert(b->name());
    return out;
  }

  // A tagged box with its own renderer, 2 m in front of the eye unless placed elsewhere.
  GameObject* target(const std::string& tag, Vec3 pos = kEye + Vec3{0, 0, 2}, int layer = kInteractableLayer) {
    GameObject* go = GameObject::Create(tag.empty() ? "Untagged" : tag);
    // An empty tag leaves the object with the tag it was created with, which is how the OtherTag
    // row gets something solid that matches no row.
    if (!tag.empty()) go->setTag(tag);
    go->setLayer(layer);
    go->transform().setPosition(pos);
    go->transform().setLocalScale({1, 1, 1});
    go->AddComponent<BoxCollider>();
    // Starts on the plain material, so finding another one later proves that the aim put a
    // highlight on.
    go->AddComponent<MeshRenderer>()->material = simple;
    return go;
  }

  // Comparisons on the result are by pointer: two materials that look the same but were created
  // separately would not be equal.
  static std::shared_ptr<Material> materialOf(const GameObject* go) {
    return go->GetComponent<MeshRenderer>()->material;
  }
  Vec2 crossSize() const { return crossHair->GetComponent<ui::RectTransform>()->sizeDelta; }

  // Turns the camera alone, not the player's body. Tests that never call it aim straight ahead
  // along +z, where target() puts its boxes.
  void lookAt(Vec3 world) { Camera::main()->transform().LookAt(world); }
  // The step comes first so that it sees the key changes a test has just made; ending the input
  // frame before it would close them off unread.
  void frame() {
    rt.step(kFrame);
    Input::endFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // Declared before the runtime, so it is destroyed after it: members go in reverse order.
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
  std::shared_ptr<Material> simple = Material::Create("simple");
  std::shared_ptr<Material> shader = Material::Create("highlight", Color{1, 0.8f, 0, 1});
  std::shared_ptr<Material> computerShader = Material::Create("computerHighlight", Color{0, 0.6f, 1, 1});
  ui::SpriteRef defaultSprite = ui::MakeCrosshair("cross", 32, 3, 6);
  ui::SpriteRef scanSprite = ui::MakeRing("scan", 64, 4);
  ui::Image* crossHair = nullptr;
  ui::Text* taskText = nullptr;
  GamePlayHandler* gph = nullptr;
  GameObject* player = nullptr;
  ClickLog* clickLog = nullptr;
  PlayerRaycastManager* prm = nullptr;
};

// --- Each row of the tag table ---------------------------------------------------------

struct AimCase {
  const char* name;
  std::string tag;
  std::function<void(AimTest&)> setup;  // before the frame
  std::set<std::string> before;         // buttons up before the frame
  std::set<std::string> after;          // exactly the buttons up after it
  Color cross;
  bool scan = false;  // scan picture at 100 x 100, else the default at 15 x 15
  // The test writes this same word into the task line first, so a row that keeps the default
  // states that the prompt is left untouched.
  std::string task = "before";
  int layer = kInteractableLayer;
};

// Lets the test framework print a failing row by its name instead of dumping its bytes.
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

const Color kRed = PlayerRaycastManager::kRed;
const Color kGreen = PlayerRaycastManager::kGreen;

// Answers with the same deal for whatever object is asked about. As the rows below use it, the
// values are deal started, deal done, time left and head of the queue. The deal is captured by
// value because the lambda outlives this call.
void servedCustomer(AimTest&, CustomerDeal deal) {
  PlayerRaycastManager::links.customer = [deal](GameObject&) { return std::optional<CustomerDeal>(deal); };
}
// The flag is copied into the lambda, so the answer stays fixed for the whole row.
void scanner(bool inHand) {
  PlayerRaycastManager::links.barcodepick = [inHand] { return inHand; };
}

// A row that lists a button in before but not in after checks that it is taken away; one with the
// button in neither or in both checks that it is left alone. That is why the customer who is out
// of time has two rows: with 0 left the shown button stays shown, and with -1 the hidden one stays
// hidden. A nullptr setup becomes an empty function, which the test skips.
const AimCase kCases[] = {
    {"ComputerInCounter", "Computer", [](AimTest& t) { t.prm->counter = true; }, {}, {"ComputerBtn"}, kGreen},
    {"ComputerOutsideCounter", "Computer", nullptr, {"ComputerBtn"}, {}, kRed},
    {"Trash", "Trash", nullptr, {}, {"TrashPickBtn"}, kGreen},
    {"CustomerOutsideCounter", "Customer",
     [](AimTest& t) { servedCustomer(t, {false, false, 10, true}); }, {"CustomerIntercationBtn"}, {}, kRed},
    {"CustomerDealStarted", "Customer",
     [](AimTest& t) { t.prm->counter = true; servedCustomer(t, {true, false, 10, true}); },
     {"CustomerIntercationBtn"}, {}, kRed},
    {"CustomerDealDone", "Customer",
     [](AimTest& t) { t.prm->counter = true; servedCustomer(t, {false, true, 10, true}); },
     {"CustomerIntercationBtn"}, {}, kRed},
    {"CustomerAtHeadOfQueue", "Customer",
     [](AimTest& t) { t.prm->counter = true; servedCustomer(t, {false, false, 10, true}); }, {},
     {"CustomerIntercationBtn"}, kGreen},
    {"CustomerFurtherBack", "Customer",
     [](AimTest& t) { t.prm->counter = true; servedCustomer(t, {false, false, 10, false}); },
     {"CustomerIntercationBtn"}, {}, kGreen},
    {"CustomerOutOfTimeKeepsShown", "Customer",
     [](AimTest& t) { t.prm->counter = true; servedCustomer(t, {false, false, 0, true}); },
     {"CustomerIntercationBtn"}, {"CustomerIntercationBtn"}, kGreen},
    {"CustomerOutOfTimeKeepsHidden", "Customer",
     [](AimTest& t) { t.prm->counter = true; servedCustomer(t, {false, false, -1, true}); }, {}, {}, kGreen},
    {"ShopItemWithoutScanner", "ShopItem", [](AimTest&) { scanner(false); }, {"BarcodeScanBtn"}, {}, kGreen,
     false, "Trun On BarCode Scanner"},
    {"ShopItemWithScanner", "ShopItem", [](AimTest&) { scanner(true); }, {}, {"BarcodeScanBtn"}, kRed, true,
     "Scan The Items"},
    {"ShopItemWhileScanning", "ShopItem", [](AimTest& t) { scanner(true); t.prm->Scaing = true; }, {}, {}, kGreen},
    {"PetrolPipe", "PetrolPipe", nullptr, {}, {"PertolPipeBtn"}, kGreen},
    {"CarTankWithPipe", "CarTanki", [](AimTest& t) { t.prm->petrolpipepick = true; }, {}, {"PetrolFillBtn"}, kGreen,
     false, "Fill The Gas"},
    {"CarTankWithoutPipe", "CarTanki", nullptr, {"PetrolFillBtn"}, {}, kGreen, false, "Pick Up Gas Pipe"},
    {"Tap", "Tap", nullptr, {}, {"GasTankTap"}, kGreen},
    {"Pole", "Pole", nullptr, {}, {"PoleBtn"}, kGreen},
    {"TrashBag", "TrashBag", nullptr, {}, {"TrashBagBtn"}, kGreen},
    {"TrashBagWhileCarrying", "TrashBag", [](AimTest& t) { t.prm->TrashBagPick = true; }, {}, {}, kGreen},
    {"TrashBox", "TrashBox", nullptr, {}, {}, kGreen},
    {"WaterTankBought", "WaterTank", [](AimTest&) { Prefs::SetInt("WaterModeUnlock", 1); }, {}, {"WaterGunBtn"},
     kGreen},
    {"WaterTankNotBought", "WaterTank", nullptr, {}, {}, kGreen},
    {"VendingMachine", "VendingMachine", nullptr, {}, {"VendingBtn"}, kGreen},
    {"OtherTag", "", nullptr, {"PoleBtn"}, {"PoleBtn"}, kGreen},
    // A pole behind glass: another layer in the mask stops the aim and resets it.
    {"TaggedButOnAnotherLayer", "Pole", nullptr, {"PoleBtn", "ComputerBtn", "VendingBtn"}, {}, kRed, false,
     "before", kWallLayer},
};

class AimRowTest : public AimTest, public ::testing::WithParamInterface<AimCase> {};

// Puts the buttons and the prompt in a known state, places one object in the aim, runs a single
// frame and compares everything on screen with the row. The frame must come after setup, since the
// row's flags, prefs and links are read while it runs.
TEST_P(AimRowTest, ShowsTheRowsButtonCrossHairAndPrompt) {
  const AimCase& c = GetParam();
  // Goes straight to the handles, with no frame in between: a frame with nothing in the aim would
  // hide these buttons again.
  for (const std::string& b : c.before) buttonField(b)->SetActive(true);
  taskText->text = "before";
  GameObject* t = target(c.tag, kEye + Vec3{0, 0, 2}, c.layer);
  if (c.setup) c.setup(*this);
  frame();

  // Compares the full set, so a row also fails when some unrelated button comes up.
  EXPECT_EQ(shownButtons(), c.after);
  EXPECT_EQ(crossHair->color, c.cross);
  EXPECT_EQ(crossSize(), c.scan ? PlayerRaycastManager::kScanCrossHairSize : PlayerRaycastManager::kCrossHairSize);
  EXPECT_EQ(crossHair->sprite, c.scan ? scanSprite : defaultSprite);
  EXPECT_EQ(taskText->text, c.task);

  // What the row remembers and highlights.
  if (c.tag == "Trash") {
    EXPECT_EQ(prm->trash.get(), t);
    EXPECT_EQ(materialOf(t), shader);
  }
  if (c.tag == "Computer") {
    // The computer is remembered in both rows, but it is highlighted only when the player is
    // inside the counter.
    EXPECT_EQ(prm->computer.get(), t);
    EXPECT_EQ(materialOf(t), prm->counter ? computerShader : simple);
  }
  if (c.tag == "TrashBag") {
    // While a bag is carried, the one in the aim is neither remembered nor highlighted, so it
    // cannot take the place of the carried one.
    EXPECT_EQ(prm->TrashBag.get(), prm->TrashBagPick ? nullptr : t);
    EXPECT_EQ(materialOf(t), prm->TrashBagPick ? simple : shader);
  }
  if (c.tag == "TrashBox") {
    EXPECT_TRUE(prm->TrashBox);
  }
  if (c.tag == "VendingMachine") {
    EXPECT_EQ(prm->VendingMachine.get(), t);
  }
  // Turned into a string because == on two char pointers would compare addresses. The name is
  // needed here since several rows share a tag but expect different things to be remembered.
  const std::string name = c.name;
  if (name == "CustomerAtHeadOfQueue") {
    EXPECT_EQ(prm->Customer.get(), t);
  }
  if (name == "ShopItemWithScanner") {
    EXPECT_EQ(prm->ShopItem.get(), t);
  }
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Tags, AimRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// --- The reset and what survives it ----------------------------------------------------

TEST_F(AimTest, MovingStraightToAnotherObjectKeepsTheFirstButtonUntilTheAimRestsOnNothing) {
  // Unit boxes centred at x = -0.5 and x = 0.5 meet exactly at x = 0, so the aim can pass from one
  // to the other without a frame on nothing.
  GameObject* pole = target("Pole", kEye + Vec3{-0.5f, 0, 2});
  GameObject* trash = target("Trash", kEye + Vec3{0.5f, 0, 2});
  lookAt(pole->transform().position());
  frame();
  EXPECT_EQ(shownButtons(), (std::set<std::string>{"PoleBtn"}));

  lookAt(trash->transform().position());  // the boxes touch: no gap between them
  frame();
  // Aiming at the trash adds its button but does not take the pole's away; that is left to the
  // reset.
  EXPECT_EQ(shownButtons(), (std::set<std::string>{"PoleBtn", "TrashPickBtn"}));
  EXPECT_EQ(crossHair->color, kGreen);

  lookAt(kEye + Vec3{0, 3, 1});  // the sky
  frame();
  EXPECT_TRUE(shownButtons().empty());
  EXPECT_EQ(crossHair->color, kRed);
  EXPECT_EQ(materialOf(trash), simple) << "the reset takes the highlight off";
}

// Shows one object at a time and moves it out of the aim again, so each is seen for a frame and
// then followed by a reset. What is still set at the end has survived its own reset and those
// after it.
TEST_F(AimTest, ResetKeepsTheLastTrashComputerCustomerAndShopItemButForgetsTheMachine) {
  // Without this the computer would stay unlit and the customer's button would not come up. No
  // zone exists in this test, so nothing clears the flag between frames.
  prm->counter = true;
  scanner(true);
  PlayerRaycastManager::links.customer = [](GameObject&) { return std::optional<CustomerDeal>({false, false, 5, true}); };
  std::vector<GameObject*> seen;
  // The order matters to the checks below, which read the first four objects back by index.
  for (const char* tag : {"Trash", "Computer", "Customer", "ShopItem", "VendingMachine", "TrashBox"}) {
    GameObject* t = target(tag);
    frame();
    seen.push_back(t);
    t->transform().setPosition({50, 0, 50});  // out of the aim: the next frame resets
    frame();
  }
  EXPECT_EQ(prm->trash.get(), seen[0]);
  EXPECT_EQ(prm->computer.get(), seen[1]);
  EXPECT_EQ(prm->Customer.get(), seen[2]);
  EXPECT_EQ(prm->ShopItem.get(), seen[3]);
  EXPECT_EQ(prm->VendingMachine.get(), nullptr);
  EXPECT_FALSE(prm->TrashBox);
  // Being remembered does not keep the highlight: the computer is still held in its field, yet it
  // wears the plain material again.
  EXPECT_EQ(materialOf(seen[1]), simple);
  EXPECT_EQ(crossSize(), PlayerRaycastManager::kCrossHairSize);
  EXPECT_EQ(crossHair->sprite, defaultSprite);
}

// The flag decides, not the aim: with the bag far away the reset runs in each of the three frames
// and leaves the button up. As soon as the flag drops, one more frame hides it.
TEST_F(AimTest, ACarriedBagKeepsItsButtonThroughTheReset) {
  GameObject* bag = target("TrashBag");
  frame();
  ASSERT_TRUE(prm->TrashBagBtn->activeSelf());
  prm->TrashBagPick = true;  // picked up
  bag->transform().setPosition({50, 0, 50});
  frames(3);
  EXPECT_TRUE(prm->TrashBagBtn->activeSelf());
  prm->TrashBagPick = false;  // dropped
  frame();
  EXPECT_FALSE(prm->TrashBagBtn->activeSelf());
}

TEST_F(AimTest, APieceInFlightStaysTheTrashWhileTheAimPassesAnother) {
  GameObject* first = target("Trash");
  frame();
  // Marks the first piece as on its way, which stops the second one from replacing it in the trash
  // field or getting the highlight. The button stays up all the same.
  prm->PickUpDone = true;
  first->transform().setPosition({50, 0, 50});
  GameObject* second = target("Trash", kEye + Vec3{0, 0, 1.5f});
  frame();
  EXPECT_EQ(prm->trash.get(), first);
  EXPECT_EQ(materialOf(second), simple);
  EXPECT_TRUE(prm->TrashPickBtn->activeSelf());
}

// The handle reads null once the object is gone. The further frame then runs the reset with
// nothing behind the handle, and must still hide the button.
TEST_F(AimTest, ADestroyedTrashPieceIsNoLongerTouchedByTheReset) {
  GameObject* piece = target("Trash");
  frame();
  Destroy(piece);
  frame();
  EXPECT_EQ(prm->trash.get(), nullptr);
  frame();
  EXPECT_TRUE(shownButtons().empty());
}

TEST_F(AimTest, ObjectsBeyondTheRayLengthAreNotAimedAt) {
  // The distance is to the centre. The near face of the unit box is at 4.1, just past the length
  // of 4, and well within the 6 set afterwards.
  target("Pole", kEye + Vec3{0, 0, 4.6f});
  frame();
  EXPECT_TRUE(shownButtons().empty());
  prm->raycastlength = 6;
  frame();
  EXPECT_EQ(shownButtons(), (std::set<std::string>{"PoleBtn"}));
}

// --- Zones -----------------------------------------------------------------------------

GameObject* zone(const std::string& tag, Vec3 center) {
  GameObject* z = GameObject::Create(tag + "Zone");
  z->setTag(tag);
  z->transform().setPosition(center);
  auto* box = z->AddComponent<BoxCollider>();
  // Centred on (0, 1, 20) this covers z from 18 to 22 and x from -2 to 2, far enough from the
  // player's start at z = 0 for entering and leaving to be separate events.
  box->size = {4, 3, 4};
  // A trigger reports the overlap without being solid, so the player can stand inside it.
  box->isTrigger = true;
  return z;
}

struct CounterCase {
  const char* name;
  // The first two say what was bought, the last two what is in hand. They are independent:
  // NothingBought has both in hand to show that ownership is checked first.
  bool basket, scanner, basketInHand, scannerInHand;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterZoneTest : public AimTest, public ::testing::WithParamInterface<CounterCase> {};

// Teleports the player into the counter and out again, checking both buttons and the number of
// put-away calls on each side. In the BasketOnly row the basket button goes away inside after one
// call and returns outside, while the scanner button stays hidden throughout.
TEST_P(CounterZoneTest, InsideTheScannerOutsideTheBasketForWhatWasBought) {
  const CounterCase& c = GetParam();
  Prefs::SetInt("BasketOrder", c.basket ? 1 : 0);
  Prefs::SetInt("BarCodeOrder", c.scanner ? 1 : 0);
  // The links below capture these by reference, so calls made inside the frames change what the
  // test reads, and what the links answer next.
  bool basketInHand = c.basketInHand, scannerInHand = c.scannerInHand;
  int basketPuts = 0, scannerPuts = 0;
  auto& l = PlayerRaycastManager::links;
  l.basketPick = [&] { return basketInHand; };
  // Works as a switch, like the real action it stands for: a call with the basket already out of
  // hand would bring it back. The counter therefore catches a handler that keeps calling while the
  // player stays inside.
  l.pickBasket = [&] { ++basketPuts; basketInHand = !basketInHand; };
  l.barcodepick = [&] { return scannerInHand; };
  l.BarcodescannerFun = [&] { ++scannerPuts; scannerInHand = !scannerInHand; };
  gph->BasketButton->SetActive(c.basket);

  zone("Counter", {0, 1, 20});
  player->transform().setPosition({0, 1, 20});
  // More than the entering frame, so that the stay handling runs repeatedly and a repeated
  // put-away would show in the count.
  frames(3);
  EXPECT_TRUE(prm->counter);
  EXPECT_EQ(gph->BasketButton->activeSelf(), false);
  EXPECT_EQ(gph->BarCodeScannerBtn->activeSelf(), c.scanner);
  EXPECT_EQ(basketPuts, c.basket && c.basketInHand ? 1 : 0) << "the basket is put away once, then it is out of hand";
  EXPECT_FALSE(c.basket && basketInHand);

  // Puts the row's value back so that leaving starts from it. The call count is not cleared, so a
  // scanner call made inside the counter would also fail the check at the end.
  scannerInHand = c.scannerInHand;
  player->transform().setPosition({0, 1, 0});
  frames(2);
  EXPECT_FALSE(prm->counter);
  EXPECT_EQ(gph->BasketButton->activeSelf(), c.basket);
  EXPECT_FALSE(gph->BarCodeScannerBtn->activeSelf());
  EXPECT_EQ(scannerPuts, c.scanner && c.scannerInHand ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Purchases, CounterZoneTest,
                         ::testing::Values(CounterCase{"NothingBought", false, false, true, true},
                                           CounterCase{"BasketOnly", true, false, true, false},
                                           CounterCase{"ScannerOnly", false, true, false, true},
                                           CounterCase{"BothInHand", true, true, true, true},
                                           CounterCase{"BothOutOfHand", true, true, false, false}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

// At z = 12 the computer's near face at 21.5 is 9.5 from the eye, beyond the reach of 4, so the
// cross hair is red. At z = 19.5 it is 2 away and the player is inside the zone, which begins at
// 18.
TEST_F(AimTest, SteppingIntoTheCounterWhileAimingAtTheComputerLightsItUp) {
  GameObject* pc = target("Computer", {0, 1.6f, 22});
  zone("Counter", {0, 1, 20});
  player->transform().setPosition({0, 1, 12});
  frame();
  EXPECT_EQ(crossHair->color, kRed);
  EXPECT_FALSE(prm->ComputerBtn->activeSelf());

  player->transform().setPosition({0, 1, 19.5f});
  frames(2);  // enter, then the first stay
  ASSERT_TRUE(prm->counter);
  // Gives the aim a frame that starts with the counter flag already set, whichever of the zone and
  // the aim is handled first within a frame.
  frame();
  EXPECT_TRUE(prm->ComputerBtn->activeSelf());
  EXPECT_EQ(materialOf(pc), computerShader);
  EXPECT_EQ(crossHair->color, kGreen);
}

// The panel must be active before it can be seen growing and must stay active until it has shrunk,
// so activity and scale are checked separately, right after each event and again 0.6 s later.
TEST_F(AimTest, TheUnlockPanelGrowsInOnEnterAndShrinksAwayOnLeave) {
  GameObject* panel = GameObject::Create("UnLockPanne");
  panel->SetActive(false);
  PlayerRaycastManager::links.UnLockPanne = [panel] { return panel; };
  zone("Unlock", {0, 1, 20});

  player->transform().setPosition({0, 1, 20});
  frame();
  EXPECT_TRUE(panel->activeSelf());
  rt.runFor(0.6, kFrame);
  EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4f);

  player->transform().setPosition({0, 1, 0});
  frame();
  EXPECT_TRUE(panel->activeSelf()) << "hidden only when it has shrunk";
  rt.runFor(0.6, kFrame);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(panel->transform().localScale().x, 0.0f, 1e-4f);
}

// --- The pipe's reach ------------------------------------------------------------------

TEST_F(AimTest, ThePipeGoesBackWhenThePlayerWalksMoreThanThreeUnitsFromThePump) {
  // The rest pose is a child of the pump with no offset, so it moves with the pump and gives the
  // world position where the pipe has to end up.
  GameObject* pump = GameObject::Create("PumpParent");
  GameObject* restPose = GameObject::Create("PumpPos");
  restPose->transform().SetParent(&pump->transform(), false);
  GameObject* hand = GameObject::Create("PumpPlayerParent");
  hand->transform().SetParent(&player->transform(), false);
  GameObject* pipe = GameObject::Create("PetrolPipe");
  pipe->transform().SetParent(&hand->transform(), false);
  prm->PumpParent = pump;
  prm->PumpPos = &restPose->transform();
  prm->PumpPlayerParent = hand;
  prm->PetrolPipe = pipe;
  // No frame runs between this and placing the pump, so the first distance measured is the
  // intended 2.9.
  prm->petrolpipepick = true;  // in hand

  pump->transform().setPosition({0, 1, 2.9f});
  frames(3);
  EXPECT_EQ(pipe->transform().parent(), &hand->transform()) << "within reach the pipe stays in hand";
  EXPECT_TRUE(prm->petrolpipepick);

  // The player stands at (0, 1, 0), so the distance is now 3.1, just over the limit of 3. Moving
  // the pump instead of the player keeps everything else still.
  pump->transform().setPosition({0, 1, 3.1f});
  frame();
  // The pipe changes parent within the same frame, while its way back takes time. The flag and the
  // final position are therefore checked 0.7 s later.
  EXPECT_EQ(pipe->transform().parent(), &pump->transform());
  rt.runFor(0.7, kFrame);
  EXPECT_FALSE(prm->petrolpipepick);
  EXPECT_NEAR(Distance(pipe->transform().position(), restPose->transform().position()), 0.0f, 1e-3f);
}

// --- The action key --------------------------------------------------------------------

TEST_F(AimTest, TheActionKeyPressesTheButtonOnShowAndClicksOnRelease) {
  // The listener is found by its registered name, so the click takes the same route as one wired
  // up in a scene.
  prm->PoleBtn->GetComponent<ui::Button>()->onClick.AddListener(clickLog, "Pole");
  target("Pole");
  frame();
  ASSERT_TRUE(prm->PoleBtn->activeSelf());

  // Drives the whole path: the key state is read during the step, the controller on the player
  // passes it on, and the button on show gets a press. The target stays in the aim, so the button
  // is still up when the key is released.
  Input::setKey(Key::E, true);
  frame();
  EXPECT_TRUE(prm->PoleBtn->GetComponent<ui::Button>()->isPressed());
  EXPECT_TRUE(clickLog->clicks.empty()) << "a touch clicks on release";
  Input::setKey(Key::E, false);
  frame();
  EXPECT_EQ(clickLog->clicks, (std::vector<std::string>{"Pole"}));
}

TEST_F(AimTest, TheActionKeyPrefersTheAimedButtonOverACarriedBagsAndSkipsCoveredOnes) {
  prm->PertolPipeBtn->GetComponent<ui::Button>()->onClick.AddListener(clickLog, "Pipe");
  prm->TrashBagBtn->GetComponent<ui::Button>()->onClick.AddListener(clickLog, "Bag");
  prm->PertolPipeBtn->SetActive(true);
  prm->TrashBagBtn->SetActive(true);
  // Called directly, with no frame since the buttons were shown. A frame would run the reset, as
  // nothing is in the aim, and hide them.
  prm->ActionKeyDown();
  prm->ActionKeyUp();
  EXPECT_EQ(clickLog->clicks, (std::vector<std::string>{"Pipe"}));

  // A full-screen panel over the HUD takes touches; the key reaches nothing under it.
  GameObject* cover = GameObject::Create("Cover");
  // Sorted above the HUD canvas, whose order was never set. It takes the touches because its image
  // can be hit, unlike the cross hair's, which has that turned off.
  cover->AddComponent<ui::Canvas>()->sortingOrder = 5;
  cover->AddComponent<ui::Image>();
  prm->ActionKeyDown();
  prm->ActionKeyUp();
  // Still the one click from before: the key did not fall back to the bag's button either, since
  // that is covered as well.
  EXPECT_EQ(clickLog->clicks.size(), 1u);
  EXPECT_EQ(prm->visibleActionButton(), nullptr);
}

// The button is active in both halves and only the flag changes, so the difference in the answer
// comes from the flag alone. No frame is run, as the reset would hide the button.
TEST_F(AimTest, NotInteractableButtonsAreSkippedByTheKey) {
  prm->PoleBtn->SetActive(true);
  prm->PoleBtn->GetComponent<ui::Button>()->interactable = false;
  EXPECT_EQ(prm->visibleActionButton(), nullptr);
  prm->PoleBtn->GetComponent<ui::Button>()->interactable = true;
  EXPECT_EQ(prm->visibleActionButton(), prm->PoleBtn->GetComponent<ui::Button>());
}

}  // namespace
