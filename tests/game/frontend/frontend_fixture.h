// A fresh runtime with an in-memory store, a 1280x720 screen, a fresh sound manager and a
// clip table, and small builders for the widgets the front-end handlers are given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/sound/sound_manager.h"

namespace fronttest {

using namespace engine;

// The clip has 1000 samples for each second, so the default 0.2 s gives 200 samples and 8 s gives
// 8000, all at the constant level 0.2.
inline AudioClipPtr clipOf(const char* name, double seconds = 0.2) {
  return std::make_shared<AudioClip>(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.2f));
}

class FrontendTest : public ::testing::Test {
 protected:
  FrontendTest() {
    // The sound manager is static state, so switches flipped by one test would otherwise reach the
    // next.
    SoundManager::ResetForNewRun();
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    rt.registerScene("Fixture", [] {});
    rt.loadSceneNow("Fixture");
  }
  // Removes the global pointer to the store before the member that owns it is destroyed.
  ~FrontendTest() override { Prefs::install(nullptr); }

  // The scene's clip table, with the two clips the front end plays.
  AudioClipsSource* clipTable() {
    auto* table = GameObject::Create("AudioClipsSource")->AddComponent<AudioClipsSource>();
    table->GenericButtonClip = clipOf("GenericButtonClip");
    // The music lasts 8 s, so it is still playing when a test looks a few frames after the start.
    table->MainMenuClip = clipOf("MainMenuClip", 8);
    return table;
  }
  audio::AudioSystem& audio() { return rt.service<audio::AudioSystem>(); }
  MonetizationManagerMediation& ads() { return AdFacade(); }

  ui::Canvas* canvas() {
    // Built on first use and then shared by all widgets of the test. The pointer is not cleared on
    // a scene load, so widgets should be built before a test moves to another scene.
    if (!canvas_) canvas_ = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
    return canvas_;
  }
  GameObject* widget(const std::string& name, bool active = true) {
    auto* go = GameObject::Create(name);
    go->transform().SetParent(&canvas()->transform(), false);
    go->AddComponent<ui::RectTransform>();
    go->SetActive(active);
    return go;
  }
  ui::Text* text(const std::string& name) { return widget(name)->AddComponent<ui::Text>(); }
  ui::Image* image(const std::string& name) { return widget(name)->AddComponent<ui::Image>(); }
  ui::Button* button(const std::string& name) {
    GameObject* go = widget(name);
    // The image is added because the menu swaps a button's sprite on it and the tests read the
    // result from there.
    go->AddComponent<ui::Image>();
    return go->AddComponent<ui::Button>();
  }

  // Members are destroyed in reverse order, so the runtime goes before the store its components
  // may still write to.
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;

 private:
  ui::Canvas* canvas_ = nullptr;
};

}  // namespace fronttest
