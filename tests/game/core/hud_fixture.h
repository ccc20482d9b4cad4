// A HUD on a screen canvas with every widget the HUD controller drives, the station
// controller's task and warning lines, and a pause layer whose menu starts shrunk away.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/hud/uihandler.h"
#include "game/frontend/sound/sound_manager.h"

namespace hudtest {

using namespace engine;

constexpr float kFrame = 0.02f;

// Tests write their prefs first and then call start(), which builds the scene and runs one frame,
// so the controller's first read already sees those values.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    SoundManager::ResetForNewRun();
    // Only registered here. Nothing is built until the scene is loaded, so gph and ui stay null
    // before start().
    rt.registerScene("DeserScene", [this] { build(); });
  }
  void TearDown() override {
    Input::reset();
    Prefs::install(nullptr);
  }

  // Loads the fixture scene and runs its first frame (every Start).
  void start() {
    rt.loadSceneNow("DeserScene");
    frame();
  }

  void build() {
    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<ui::Canvas>();

    GameObject* game = GameObject::Create("Game");
    game->SetActive(false);  // the station controller's own scene start is not under test
    gph = game->AddComponent<GamePlayHandler>();
    // The object is inactive, so the field is filled directly for code that looks the controller
    // up through it.
    GamePlayHandler::instance = gph;
    gph->TaskText = text("TaskText", *hud);
    gph->WarningText = text("WarningText", *hud);

    GameObject* go = GameObject::Create("UIHANDLER");
    ui = go->AddComponent<UIHANDLER>();
    // The trash gauge sits inside a parent of its own, while the other two hang directly on the
    // HUD.
    GameObject* trashGauge = widget("TrashGauge", *hud);
    ui->trashImg = gauge("trashImg", *trashGauge);
    ui->PetrolImage = gauge("PetrolImage", *hud);
    ui->ShopStockImage = gauge("ShopStockImage", *hud);
    ui->PetrolText = text("PetrolText", *hud);
    ui->CoinText = text("CoinText", *hud);
    ui->CoinText2 = text("CoinText2", *hud);
    ui->RP = text("RP", *hud);
    ui->lEVEL = text("lEVEL", *hud);
    ui->NoCustomer = widget("NoCustomer", *hud);
    ui->NoStock = widget("NoStock", *hud);
    ui->NoFuel = widget("NoFuel", *hud);
    ui->TaskCompleteImg = widget("TaskCompleteImg", *hud);
    ui->lowselected = widget("lowselected", *hud);
    ui->Highselected = widget("Highselected", *hud);
    ui->ultraselected = widget("ultraselected", *hud);

    GameObject* pauseLayer = GameObject::Create("PauseCanvas");
    // Sorted above the HUD, so the menu covers it once shown. The canvas component starts disabled
    // while its object stays active, which is what pauseCanvasOn() reads.
    pauseLayer->AddComponent<ui::Canvas>()->sortingOrder = 10;
    pauseLayer->GetComponent<ui::Canvas>()->setEnabled(false);
    ui->PauseCanvas = pauseLayer;
    ui->PausePannel = widget("PausePannel", *pauseLayer);
    ui->PausePannel->SetActive(false);
    ui->PauseBG = widget("PauseBG", *ui->PausePannel);
    ui->HomeBtn = widget("HomeBtn", *ui->PauseBG);
    ui->ResumeBtn = widget("ResumeBtn", *ui->PauseBG);
    // The three menu pieces start at scale zero, so opening the menu has to grow them and not just
    // activate the panel.
    for (GameObject* g : {ui->PauseBG.get(), ui->HomeBtn.get(), ui->ResumeBtn.get()})
      g->transform().setLocalScale(Vec3::zero());
  }

  GameObject* widget(const std::string& name, GameObject& parent) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    go->AddComponent<ui::RectTransform>()->place({0.5f, 0.5f}, {100, 40});
    return go;
  }
  ui::Text* text(const std::string& name, GameObject& parent) {
    return widget(name, parent)->AddComponent<ui::Text>();
  }
  // Set to the filled type, since fillAmount has an effect on drawing only there. It starts empty,
  // so a glide begins from 0 unless a test sets another value.
  ui::Image* gauge(const std::string& name, GameObject& parent) {
    auto* img = widget(name, parent)->AddComponent<ui::Image>();
    img->type = ui::ImageType::Filled;
    img->fillMethod = ui::FillMethod::Horizontal;
    img->fillAmount = 0;
    return img;
  }

  // Reads x alone, which is enough as long as the pieces are scaled evenly.
  float scaleOf(const Handle<GameObject>& go) const { return go->transform().localScale().x; }
  bool pauseCanvasOn() const { return ui->PauseCanvas->GetComponent<ui::Canvas>()->enabled(); }

  // Input is closed after the step, so keys set by a test are seen in the frame that follows.
  void frame() {
    rt.step(kFrame);
    Input::endFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Real seconds of frames; at time scale 0 no game time passes.
  void run(double seconds) { rt.runFor(seconds, kFrame); }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  // Declared after the store and so destroyed first, while the store object still exists.
  Runtime rt;
  GamePlayHandler* gph = nullptr;
  UIHANDLER* ui = nullptr;
};

}  // namespace hudtest
