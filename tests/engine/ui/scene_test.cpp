// A HUD built by a scene builder, its buttons bound by method name, played through scene
// loads: the canvases of an ended scene are gone from the pointer's and the drawing's list.
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

// Two scenes are registered as builder functions and then driven by a simulated mouse and by
// clicks on named buttons. Each builder creates a Menu component and binds buttons to its methods
// by name, so a click travels from the event system through the button's listener to a method that
// loads a scene or changes the pause state. The pause panel stays active throughout and is hidden
// by a scale of 0, so opening it is a change of scale together with a stop of game time.
class Menu : public Component {
  GS_COMPONENT(Menu)
 public:
  void OnPlayClick() { SceneManager::LoadScene("Station"); }
  void onPausebtnClick() {
    pauseMenu->transform().setLocalScale({1, 1, 1});
    Time::setTimeScale(0);
  }
  void Resume() {
    pauseMenu->transform().setLocalScale({0, 0, 1});
    Time::setTimeScale(1);
  }
  // The Station builder must set this before its pause or resume button can be clicked. In
  // MainMenu it stays unset, since the one button bound there doesn't use it.
  Handle<GameObject> pauseMenu;
};
// The strings here are what the listeners are bound with, so a renamed method needs its string
// changed here and in the scene builders.
GS_METHODS(Menu, {"OnPlayClick", &Menu::OnPlayClick}, {"onPausebtnClick", &Menu::onPausebtnClick},
           {"Resume", &Menu::Resume})

ui::Button* bind(GameObject& canvas, const char* name, Vec2 anchor, Menu* target, const char* method) {
  auto* go = GameObject::Create(name);
  go->transform().SetParent(&canvas.transform(), false);
  auto* rt = go->AddComponent<ui::RectTransform>();
  rt->place(anchor, {120, 60});
  go->AddComponent<ui::Image>();
  auto* b = go->AddComponent<ui::Button>();
  b->onClick.AddListener(target, method);
  return b;
}

class SceneFlow : public UiTest {
 protected:
  // The builders run when their scene is loaded, so each load makes fresh objects.
  SceneFlow() {
    rt.registerScene("MainMenu", [] {
      auto* canvas = GameObject::Create("MenuCanvas");
      canvas->AddComponent<ui::Canvas>();
      auto* menu = GameObject::Create("MainMenuHandler")->AddComponent<Menu>();
      bind(*canvas, "PlayBtn", {0.5f, 0.5f}, menu, "OnPlayClick");
    });
    rt.registerScene("Station", [] {
      auto* hud = GameObject::Create("HUD");
      hud->AddComponent<ui::Canvas>();
      auto* handler = GameObject::Create("UIHANDLER")->AddComponent<Menu>();
      bind(*hud, "PauseBtn", {0.95f, 0.9f}, handler, "onPausebtnClick");
      auto* pause = GameObject::Create("PauseCanvas");
      // The higher order puts this canvas above the HUD, which lets the stretched panel cover the
      // pause button once it is shown.
      pause->AddComponent<ui::Canvas>()->sortingOrder = 10;
      auto* panel = GameObject::Create("PausePannel");
      panel->transform().SetParent(&pause->transform(), false);
      panel->AddComponent<ui::RectTransform>()->stretch();
      panel->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.6f};
      panel->transform().setLocalScale({0, 0, 1});
      handler->pauseMenu = panel;
      bind(*panel, "ResumeBtn", {0.5f, 0.5f}, handler, "Resume");
    });
  }
  ui::EventSystem& es() { return ui::EventSystem::get(); }
};

TEST_F(SceneFlow, ButtonsDriveTheScenesAndThePauseMenu) {
  ASSERT_TRUE(rt.loadSceneNow("MainMenu"));
  rt.step(1.0f / 60);
  EXPECT_EQ(es().pressableButtons(), (std::vector<std::string>{"PlayBtn"}));
  // A click takes two frames, a press and then a release at the same point. The screen's centre is
  // where PlayBtn is anchored.
  frame({640, 360}, true);
  frame({640, 360}, false);  // the click asks for the station; it loads at the frame's end
  EXPECT_EQ(rt.activeSceneName(), "Station");
  // This one is an assert because the next line indexes the list.
  ASSERT_EQ(es().canvases().size(), 2u) << "the menu's canvas went with its scene";
  EXPECT_EQ(es().canvases()[0]->gameObject().name(), "HUD");

  // The pause menu sits at scale 0: it neither covers the HUD nor takes clicks.
  EXPECT_EQ(es().pressableButtons(), (std::vector<std::string>{"PauseBtn"}));
  EXPECT_FALSE(es().click("ResumeBtn"));
  ASSERT_TRUE(es().click("PauseBtn"));
  EXPECT_EQ(Time::timeScale(), 0);
  // The interface must go on working at time scale 0, or the game could not be resumed.
  rt.step(1.0f / 60);
  EXPECT_EQ(es().pressableButtons(), (std::vector<std::string>{"ResumeBtn"}))
      << "the open pause panel covers the HUD";
  ASSERT_TRUE(es().click("ResumeBtn"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(es().pressableButtons(), (std::vector<std::string>{"PauseBtn"}));
}

}  // namespace
}  // namespace uitest
