// SdlAudio: clip conversion, channel bookkeeping and device lifetime.
#include "desktop/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/sdl/sdl_libs.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace desktop {

using engine::Log;
using engine::audio::VoiceId;

// Plays the audio system's voices on SDL_mixer channels. open() brings up the mixer library, the
// audio subsystem and the device in that order; the rate, format and channel count read back from
// the device decide how clips are converted. start() finds or converts the clip, takes the first
// idle channel and records the pair in channelOf (voice to channel) and owner (channel to voice),
// which stop(), setVolume() and ended() use to reach it again. Chunks point into sample buffers
// held here, so close() halts playback before it frees them.
struct SdlAudio::Impl {
  struct Converted {
    // Weak, so the cache does not keep a clip alive; sweep() looks for the expired ones.
    std::weak_ptr<const engine::AudioClip> clip;
    std::vector<Uint8> pcm;  // the chunk points into this
    // Mix_FreeChunk must be called before the entry is erased, as nothing here does it on
    // destruction. It frees the chunk's header only, since Mix_QuickLoad_RAW leaves the samples to
    // their owner.
    Mix_Chunk* chunk = nullptr;
  };
  bool open = false;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<Converted>> converted;
  std::unordered_map<VoiceId, int> channelOf;
  // The voice each mixer channel was last given; a channel that finished on its own may have
  // been handed to another voice since, so stops check it.
  std::vector<VoiceId> owner;
  engine::audio::AudioSystem* system = nullptr;
  bool warnedBusy = false;

  // Rounds to the nearest mixer step: 0.7 * 128 + 0.5 = 90.1 gives 90. Values outside 0..1 are
  // clamped first.
  static int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

  // The channel playing `voice`, or -1.
  int channelFor(VoiceId voice) const {
    auto it = channelOf.find(voice);
    return it != channelOf.end() && owner[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
  }

  void forget(VoiceId voice) {
    auto it = channelOf.find(voice);
    if (it == channelOf.end()) return;
    // The channel may already belong to a later voice, whose claim must survive; 0 marks a channel
    // without an owner.
    if (owner[static_cast<std::size_t>(it->second)] == voice) owner[static_cast<std::size_t>(it->second)] = 0;
    channelOf.erase(it);
  }

  void freeAll() {
    for (auto& [id, c] : converted) Mix_FreeChunk(c->chunk);
    converted.clear();
  }

  // Clips that no longer exist are freed when the next one is converted.
  void sweep() {
    for (auto it = converted.begin(); it != converted.end();) {
      if (it->second->clip.expired()) {
        Mix_FreeChunk(it->second->chunk);
        it = converted.erase(it);
      } else {
        ++it;
      }
    }
  }

  Mix_Chunk* chunkFor(const engine::AudioClipPtr& clip) {
    if (auto it = converted.find(clip->id()); it != converted.end()) return it->second->chunk;
    if (clip->sampleCount() == 0) return nullptr;
    sweep();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), format, static_cast<Uint8>(channels),
                          frequency) < 0) {
      Log::Error("Sound '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
      return nullptr;
    }
    auto c = std::make_unique<Converted>();
    c->clip = clip;
    std::size_t inBytes = clip->sampleCount() * sizeof(float);
    // SDL converts in place and may need up to len_mult times the input size on the way, so the
    // buffer starts that large and is cut to the real length below.
    c->pcm.resize(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c->pcm.data(), clip->samples().data(), inBytes);
    std::size_t outBytes = inBytes;
    if (cvt.needed) {
      cvt.buf = c->pcm.data();
      cvt.len = static_cast<int>(inBytes);
      if (SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Sound '" + clip->name() + "' failed to convert: " + SDL_GetError());
        return nullptr;
      }
      outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // The mixer plays whole frames only. With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so
    // 4098 converted bytes become 4096.
    std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    outBytes -= outBytes % frame;
    c->pcm.resize(outBytes);
    // This may move the samples, so the chunk is made from the pointer only afterwards. Moving the
    // unique_ptr into the map later leaves them where they are.
    c->pcm.shrink_to_fit();
    c->chunk = Mix_QuickLoad_RAW(c->pcm.data(), static_cast<Uint32>(c->pcm.size()));
    if (!c->chunk) {
      Log::Error("Sound '" + clip->name() + "' could not be loaded into the mixer: " + Mix_GetError());
      return nullptr;
    }
    Mix_Chunk* chunk = c->chunk;
    converted.emplace(clip->id(), std::move(c));
    return chunk;
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
  Impl& m = *impl_;
  if (m.open) return true;
  if (std::string why; !sdl::LoadMixer(why)) {
    Log::Warning("No sound (" + why + "); the game plays silent.");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game plays silent.");
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("The sound device did not open (") + Mix_GetError() + "); the game plays silent.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may have settled on another rate or channel count than requested, and chunkFor()
  // converts to what it really uses.
  Mix_QuerySpec(&m.frequency, &m.format, &m.channels);
  int got = Mix_AllocateChannels(kChannels);
  m.owner.assign(static_cast<std::size_t>(got), 0);
  m.open = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("Sound: " + std::string(driver ? driver : "?") + ", " + std::to_string(m.frequency) + " Hz, " +
            std::to_string(m.channels) + " channels out, " + std::to_string(got) + " voices.");
  // Comes after `open` is set, because start() drops every sound until then.
  if (engine::Runtime::exists()) install(engine::Runtime::current().service<engine::audio::AudioSystem>());
  return true;
}

void SdlAudio::install(engine::audio::AudioSystem& system) {
  Impl& m = *impl_;
  if (m.system == &system) return;
  if (m.system) m.system->setBackend(nullptr);
  m.system = &system;
  system.setBackend(this);
}

void SdlAudio::close() {
  Impl& m = *impl_;
  if (m.system) {
    engine::audio::AudioSystem* s = m.system;
    // Cleared before the call, so a detach() arriving from inside it finds nothing left to undo.
    m.system = nullptr;
    s->setBackend(nullptr);
  }
  if (!m.open) return;
  Mix_HaltChannel(-1);
  m.freeAll();
  m.channelOf.clear();
  m.owner.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.open = false;
}

bool SdlAudio::isOpen() const { return impl_->open; }

int SdlAudio::channelsPlaying() const { return impl_->open ? Mix_Playing(-1) : 0; }

std::size_t SdlAudio::convertedClips() const { return impl_->converted.size(); }

void SdlAudio::start(VoiceId voice, const engine::AudioClipPtr& clip, bool loop, float volume) {
  Impl& m = *impl_;
  if (!m.open || !clip) return;
  Mix_Chunk* chunk = m.chunkFor(clip);
  if (!chunk) return;
  // Pick the channel ourselves so its volume is set before it starts, not a buffer late.
  int channel = -1;
  for (int ch = 0; ch < static_cast<int>(m.owner.size()); ++ch)
    if (!Mix_Playing(ch)) {
      channel = ch;
      break;
    }
  if (channel < 0) {
    // Warned once per object, so a crowded scene does not flood the log.
    if (!m.warnedBusy) Log::Warning("Every sound channel is busy; a sound was dropped.");
    m.warnedBusy = true;
    return;
  }
  Mix_Volume(channel, Impl::mixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Sound '" + clip->name() + "' did not start: " + Mix_GetError());
    return;
  }
  // The channel's last voice has finished but may still be listed; its entry goes before the new
  // voice takes over the slot.
  m.forget(m.owner[static_cast<std::size_t>(channel)]);
  m.owner[static_cast<std::size_t>(channel)] = voice;
  m.channelOf[voice] = channel;
}

void SdlAudio::stop(VoiceId voice) {
  Impl& m = *impl_;
  if (!m.open) return;
  int ch = m.channelFor(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
  m.forget(voice);
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
  Impl& m = *impl_;
  if (!m.open) return;
  int ch = m.channelFor(voice);
  if (ch >= 0) Mix_Volume(ch, Impl::mixVolume(volume));
}

void SdlAudio::ended(VoiceId voice) { impl_->forget(voice); }

void SdlAudio::detach() {
  Impl& m = *impl_;
  m.system = nullptr;
  if (!m.open) return;
  Mix_HaltChannel(-1);
  m.channelOf.clear();
  // The slots are reset but not removed, because the device stays open and start() searches as
  // many channels as owner has entries.
  std::fill(m.owner.begin(), m.owner.end(), 0);
}

}  // namespace desktop
