// The test road, its HUD stand-ins and the test car.
#include "fuel_fixture.h"

#include "engine/audio/audio.h"
#include "engine/audio/clips.h"
#include "engine/physics/character_body.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/sound/sound_manager.h"

namespace fuel_test {

namespace {

// Builds the world the fuel tests run in: car templates with scripted driver and nozzle clips, and
// a scene of HUD, managers, pump zone, end zone, guide path and spawner. SetUp creates the scene,
// and placeCar then puts a car on the road with its visit switched on and its count raised. From
// there time moves only when a test or a helper steps the runtime. Tests read the results through
// the pointers SetUp keeps and through CarParts.
GameObject* child(const std::string& name, Transform* parent, Vec3 local = {}, bool active = true) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform().SetParent(parent, false);
  go->transform().setLocalPosition(local);
  go->SetActive(active);
  return go;
}

ui::Image* filledImage(GameObject* go, float fill) {
  auto* img = go->AddComponent<ui::Image>();
  img->type = ui::ImageType::Filled;
  img->fillAmount = fill;
  return img;
}

ui::Text* label(const std::string& name, Transform* parent) {
  return child(name, parent)->AddComponent<ui::Text>();
}

PoseTrack hold(Vec3 p) { return PoseTrack{"Body", true, false, {{0, p, {}}}}; }
PoseTrack move(Vec3 a, Vec3 b) { return PoseTrack{"Body", true, false, {{0, a, {}}, {1, b, {}}}}; }

// Offsets from the driver object, which carTemplate puts at x -1.4. The seat is then at -1.4 +
// 0.95 = -0.45, inside the hull's side at -1, while kBeside is outside it.
const Vec3 kSeat{0.95f, 0, 0};
const Vec3 kBeside{0, 0, 0};

}  // namespace

// Accepts null and returns all-null parts. A child that is not found leaves its own pointer null,
// so a child renamed in carTemplate shows up as a null part here.
CarParts CarParts::of(GameObject* root) {
  CarParts p;
  p.root = root;
  if (!root) return p;
  p.visit = root->GetComponent<CarManager>();
  p.ai = root->GetComponent<kits::VehicleAI>();
  if (Transform* d = root->transform().Find("Driver")) p.driver = d->gameObject().GetComponent<CarInOut>();
  if (Transform* d = root->transform().Find("Door")) p.door = &d->gameObject();
  if (Transform* f = root->transform().Find("FillerFlap")) p.flap = &f->gameObject();
  return p;
}

// Each parameter opens one link of a single chain, Seated to CarOut to Idle to CarIn to Drive, and
// nothing leads back, so a driver gets out and in once. CarOut and CarIn end with an event at 1.5,
// the clip's full length, named like the parameter that opens the next link.
std::shared_ptr<const AnimatorController> driverController() {
  auto c = std::make_shared<AnimatorController>();
  c->params = {{"CarOut", false}, {"Idle", false}, {"CarIn", false}, {"Drive", false}};
  c->states = {{"Seated", 0, false, {}, {hold(kSeat)}},
               {"CarOut", 1.5f, false, {{0, "CarDoorOpen"}, {1.3f, "CarDoorClose"}, {1.5f, "Idle"}},
                {move(kSeat, kBeside)}},
               {"Idle", 2.0f, true, {}, {hold(kBeside)}},
               {"CarIn", 1.5f, false, {{0, "CarDoorOpen"}, {1.3f, "CarDoorClose"}, {1.5f, "Drive"}},
                {move(kBeside, kSeat)}},
               {"Drive", 0, false, {}, {hold(kSeat)}}};
  c->transitions = {{"Seated", "CarOut", "CarOut", true},
                    {"CarOut", "Idle", "Idle", true},
                    {"Idle", "CarIn", "CarIn", true},
                    {"CarIn", "Drive", "Drive", true}};
  return c;
}

std::shared_ptr<const AnimatorController> nozzleController() {
  auto c = std::make_shared<AnimatorController>();
  c->params = {{"PumpOut", false}};
  c->states = {{"In", 0, false, {}, {}}, {"Out", 0.5f, false, {}, {}}};
  c->transitions = {{"In", "Out", "PumpOut", true}};
  return c;
}

// The builder keeps its own copies of name and washCar, because SetUp stores templates in the
// spawner, where they outlive this call.
ObjectTemplate carTemplate(const std::string& name, bool washCar) {
  return {name, [name, washCar] {
            GameObject* root = GameObject::Create(name);
            root->setTag("Car");
            Transform* t = &root->transform();
            auto* body = root->AddComponent<Rigidbody>();
            body->isKinematic = true;
            auto* hull = root->AddComponent<BoxCollider>();
            // Reaches 2.1 m ahead of and behind the root, the figure the tests add or subtract to
            // find the nose.
            hull->size = {2, 1.5f, 4.2f};
            hull->center = {0, 0.75f, 0};
            auto* ai = root->AddComponent<kits::VehicleAI>();
            ai->maxSpeed = 6;
            // The last waypoint is beyond the end zone at z 120, so a car enters that zone while
            // still driving instead of halting short of it.
            ai->setRoute({{0, 0, 20}, {0, 0, 60}, {0, 0, 160}});
            auto* engineSound = root->AddComponent<AudioSource>();
            engineSound->setLoop(true);
            auto* visit = root->AddComponent<CarManager>();
            // Off until placeCar enables it, by which time the fields assigned further down are
            // set.
            visit->setEnabled(false);
            visit->WashingCar = washCar;

            GameObject* sensor = child("Sensor", t, {0, 0.75f, 3.7f});
            sensor->AddComponent<Rigidbody>()->isKinematic = true;
            // Centred 3.7 m ahead and 3 m long, it covers 2.2 to 5.2 m. That starts 0.1 m past the
            // nose at 2.1, so it does not touch the car's own hull.
            auto* ahead = sensor->AddComponent<BoxCollider>();
            ahead->isTrigger = true;
            ahead->size = {1.8f, 1, 3};
            sensor->AddComponent<CarSensor>();

            GameObject* driver = child("Driver", t, {-1.4f, 0, 0.3f});
            child("Body", &driver->transform(), kSeat);
            // Spans x -1.7 to -1.1 in the car's space, 0.1 m clear of the hull's side. It starts
            // disabled because the driver is still seated.
            auto* capsule = driver->AddComponent<CapsuleCollider>();
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            capsule->center = {0, 0.9f, 0};
            capsule->setEnabled(false);
            auto* inOut = driver->AddComponent<CarInOut>();
            driver->AddComponent<Animator>()->setController(driverController());
            GameObject* door = child("Door", t, {-1, 0.7f, 1});
            inOut->CarDoor = door;
            inOut->DrivePos = &child("DrivePos", t, {-1.4f, 0, 0.3f})->transform();

            GameObject* flap = child("FillerFlap", t, {-1.02f, 0.9f, -1.3f});
            flap->transform().setLocalEulerAngles({-89.98f, 0, 0});
            GameObject* filler = child("CarPetrolFiller", &flap->transform(), {}, false);
            GameObject* tank = child("Tank", t, {-1.05f, 0.9f, -1.3f});
            tank->setTag("CarTanki");
            GameObject* timer = child("TimerBG", t, {0, 2.4f, 0});
            auto* timeFill = filledImage(child("TimeFillImage", &timer->transform()), 1);
            GameObject* nozzle = child("PumpAnimation", t, {-1.05f, 0.9f, -1.3f}, false);
            child("Nozzle", &nozzle->transform())->AddComponent<Animator>()->setController(nozzleController());

            visit->Driver = driver;
            visit->CarPetrolFiller = filler;
            visit->TimeFillImage = timeFill;
            visit->TimerBG = timer;
            visit->pumpAnimation = nozzle;
            return root;
          }};
}

void FuelTest::SetUp() {
  // Comes before any object is created, so that whatever reads preferences during set-up finds
  // this test's own in-memory store.
  Prefs::install(store.get());
  // Whether the sound manager is quitting is static state, and one test ends with it true; without
  // the reset it could reach the next test.
  SoundManager::ResetForNewRun();
  Random::seed(11);
  TrashHook::get();  // fresh per runtime

  child("Clips", nullptr)->AddComponent<AudioClipsSource>()->UseLibraryClips();

  // Ground the guide path walks on.
  child("Ground", nullptr, {0, -0.5f, 60})->AddComponent<NavWalkable>()->size = {40, 1, 160};

  player = child("Player", nullptr, {12, 0, kPumpZ});
  player->setTag("Player");
  player->AddComponent<CharacterBody>()->useGravity = false;

  // The HUD the managers point at.
  GameObject* hud = child("HUD", nullptr);
  hud->AddComponent<ui::Canvas>();
  taskText = label("TaskText", &hud->transform());
  carWaitingImg = child("CarWaitingImg", &hud->transform(), {}, false);
  carWaitingFill = filledImage(child("Fill", &carWaitingImg->transform()), 0);
  washCarWaitingImg = child("WashCarWaitingImg", &hud->transform(), {}, false);
  filledImage(child("Fill", &washCarWaitingImg->transform()), 0);
  touchControls = child("TouchControlsPanel", &hud->transform());
  GameObject* nav = child("NavigationCanvas", nullptr);
  navigationCanvas = nav->AddComponent<ui::Canvas>();

  fillPanel = child("PetrolFillerPannel", &hud->transform(), {}, false);
  gasOrder = label("GasOrder", &fillPanel->transform());
  gasFilled = label("GasFilll", &fillPanel->transform());
  auto* fillImage = filledImage(child("FillImage", &fillPanel->transform()), 0);
  GameObject* marks = child("PetrolFillImageParent", &fillPanel->transform());
  for (int i = 0; i < 5; ++i) amountMarks.push_back(child("Amount" + std::to_string(i), &marks->transform()));
  offerPanel = child("RewardVideoPannel", &hud->transform(), {}, false);
  coinPopup = child("CoinBg", &hud->transform(), {}, false);
  coinPopupText = label("CoinText", &coinPopup->transform());
  GameObject* coinTarget = child("Coin", &hud->transform(), {-500, 300, 0});

  // Managers of the station that the fuel service reaches through their instance fields;
  // their own frames are not under test, so they stay asleep.
  GameObject* managers = child("Managers", nullptr, {}, false);
  auto* ui = managers->AddComponent<UIHANDLER>();
  ui->CarWaitingImg = carWaitingImg;
  ui->WashCarWaitingImg = washCarWaitingImg;
  ui->TouchControlsPanel = touchControls;
  ui->NavigationCanvas = nav;
  // Set by hand in every set-up, which also replaces the pointer left by the previous test's
  // runtime.
  UIHANDLER::instance = ui;
  auto* gph = managers->AddComponent<GamePlayHandler>();
  gph->TaskText = taskText;
  GamePlayHandler::instance = gph;
  auto* aim = managers->AddComponent<PlayerRaycastManager>();
  petrolPipe = child("PetrolPipe", nullptr, {-4, 1.3f, kPumpZ});
  petrolPipe->AddComponent<MeshRenderer>();
  aim->PetrolPipe = petrolPipe;
  PlayerRaycastManager::instance = aim;

  GameObject* zone = child("PumpZone", nullptr, {0, 1, kPumpZ});
  zone->setTag("GasStation");
  auto* zoneBox = zone->AddComponent<BoxCollider>();
  zoneBox->isTrigger = true;
  // Covers z 36 to 44, the edges to keep in mind when a test halts a car just before the pump.
  zoneBox->size = {5, 2, 8};
  pump = zone->AddComponent<GasStationManager>();
  pump->CarTimeToWait = 30;
  pump->PetrolFillImageParent = marks;
  pump->PetrolFillerPannel = fillPanel;
  pump->FillImage = fillImage;
  pump->RewardVideoPannel = offerPanel;
  pump->CoinBg = coinPopup;
  pump->Coin = &coinTarget->transform();
  pump->GasOrder = gasOrder;
  pump->GasFilll = gasFilled;

  GameObject* end = child("EndPos", nullptr, {0, 1, kEndZ});
  end->setTag("EndPos");
  auto* endBox = end->AddComponent<BoxCollider>();
  endBox->isTrigger = true;
  endBox->size = {10, 2, 4};

  GameObject* lineGo = child("GuidePath", nullptr);
  auto* line = lineGo->AddComponent<LineRenderer>();
  line->material = Material::Create("Path");
  path = lineGo->AddComponent<PathHandler>();
  path->path = line;
  path->StartPos = &player->transform();
  path->PathColor = {Color::yellow(), Color::green()};

  GameObject* spawn = child("CarSpawn", nullptr, {0, 0, 0});
  spawner = spawn->AddComponent<CarSpawnHandler>();
  spawner->Pos = &spawn->transform();
  spawner->Cars = {carTemplate("RedCar")};
  spawner->WashCars = {carTemplate("WashCar", true)};

  rt.step(kFrame);
}

// The store belongs to the fixture and is destroyed after this, so the global pointer is cleared
// first.
void FuelTest::TearDown() { Prefs::install(nullptr); }

// The condition is tested before each step and once more at the end, so one that already holds
// costs no time and one that comes true on the last step still counts. It can be called twice on
// the same frame, so it should have no side effects.
bool FuelTest::stepUntil(const std::function<bool()>& done, float seconds) {
  for (float s = 0; s < seconds && !done(); s += kFrame) rt.step(kFrame);
  return done();
}

// The centre stays at z 70, so the length grows both ways: 8 covers 66 to 74 and 30 covers 55 to
// 85.
void FuelTest::placeWashZone(float length) {
  GameObject* wash = GameObject::Create("WashZone");
  wash->transform().setPosition({0, 1, 70});
  wash->setTag("GasStation2");
  auto* box = wash->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {5, 2, length};
}

// Raises the active count by hand because the spawner did not create this car, yet its removal at
// the end of the road lowers that count.
CarParts FuelTest::placeCar(float z, bool washCar) {
  GameObject* car = Instantiate(carTemplate(washCar ? "WashCar" : "RedCar", washCar), {0, 0, z});
  car->GetComponent<CarManager>()->setEnabled(true);
  // Only the waypoints still ahead, so a car placed mid-road does not turn back.
  std::vector<Vec3> ahead;
  // A car at z 50 keeps 60 and 160 and drops 20. The 1 m margin also drops a waypoint almost under
  // the car.
  for (Vec3 p : car->GetComponent<kits::VehicleAI>()->route())
    if (p.z > z + 1) ahead.push_back(p);
  car->GetComponent<kits::VehicleAI>()->setRoute(ahead);
  (washCar ? spawner->ActiveWashCars : spawner->ActiveCars) += 1;
  return CarParts::of(car);
}

CarParts FuelTest::carWaitingAtPump() {
  CarParts car = placeCar(10);
  // A non-fatal check, because the fatal ones return without a value and this function has to hand
  // back a car even after a failure.
  EXPECT_TRUE(stepUntil([&] { return car.visit->CarPetrolFiller->activeSelf(); }, 20))
      << "the car should reach the pump and its driver get out";
  run(0.05f);  // the pump zone sees the waiting car on its next physics step
  return car;
}

int FuelTest::horns() const { return rt.findService<audio::AudioSystem>() ? rt.findService<audio::AudioSystem>()->starts("Horn") : 0; }

}  // namespace fuel_test
