// Shared pieces of the audio tests: a runtime with an effects source, test clips of known
// length, and a backend that checks it is driven consistently.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace audio_test {

// A clip of `seconds` of a quiet tone at 1 kHz sample rate (lengths are exact in samples).
inline engine::AudioClipPtr clipOf(const std::string& name, double seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * 1000 + 0.5), 0.25f);
  return std::make_shared<engine::AudioClip>(name, 1000, std::move(s));
}

// Behaves like a mixer: voices are started once, stopped or ended once, never touched after.
class MixerProbe : public engine::audio::AudioBackend {
 public:
  struct Playing {
    std::string clip;
    bool loop;
    float volume;
  };
  std::map<engine::audio::VoiceId, Playing> playing;
  std::vector<std::string> started, stopped;
  int detached = 0;

  void start(engine::audio::VoiceId v, const engine::AudioClipPtr& clip, bool loop, float volume) override {
    EXPECT_EQ(playing.count(v), 0u) << "voice " << v << " started twice";
    playing[v] = {clip->name(), loop, volume};
    started.push_back(clip->name());
  }
  void stop(engine::audio::VoiceId v) override {
    auto it = playing.find(v);
    ASSERT_NE(it, playing.end()) << "stop of voice " << v << " that is not playing";
    stopped.push_back(it->second.clip);
    playing.erase(it);
  }
  void setVolume(engine::audio::VoiceId v, float volume) override {
    auto it = playing.find(v);
    ASSERT_NE(it, playing.end()) << "volume of voice " << v << " that is not playing";
    it->second.volume = volume;
  }
  void ended(engine::audio::VoiceId v) override {
    EXPECT_EQ(playing.erase(v), 1u) << "voice " << v << " ended without playing";
  }
  void detach() override {
    ++detached;
    playing.clear();
  }
};

// A sound manager's holder: an effects source and a music source on one object.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = engine::GameObject::Create("SoundManager");
    effects = holder->AddComponent<engine::AudioSource>();
    music = holder->AddComponent<engine::AudioSource>();
    system().setBackend(&mixer);
  }
  engine::audio::AudioSystem& system() { return rt.service<engine::audio::AudioSystem>(); }

  MixerProbe mixer;  // outlives the runtime, whose audio system detaches from it
  engine::Runtime rt;
  engine::GameObject* holder = nullptr;
  engine::AudioSource* effects = nullptr;
  engine::AudioSource* music = nullptr;
};

}  // namespace audio_test
