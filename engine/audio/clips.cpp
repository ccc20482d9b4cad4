// The clip library's table: name, recipe, and for speech the file rendered by the build.
#include "engine/audio/clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/clip_cache.h"
#include "engine/audio/sound_recipes.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"

#ifndef GS_SOUND_DIR
#define GS_SOUND_DIR "assets/sounds"
#endif

namespace engine::audio {
namespace {

// A row with a file tries that WAV first and keeps make as the fallback; a row without one is
// always synthesised.
struct Entry {
  const char* name;
  std::function<synth::Buffer()> make;
  const char* file = nullptr;  // rendered at build time, in the sound folder
};

const std::vector<Entry>& table() {
  // Built once and never changed, so the Entry pointers that find hands out stay valid.
  static const std::vector<Entry> t = {
      {"MainMenuClip", recipes::menuMusic},
      {"GenericButtonClip", recipes::buttonTick},
      {"ComputerClip", recipes::computerBeeps},
      {"BarCodePickclip", recipes::pickUp},
      {"CarGasFilling", recipes::pumpHum},
      {"LevelSuccessClip", recipes::successJingle},
      {"Horn", recipes::horn},
      {"ScanClip", recipes::scannerBeep},
      {"SwitchOnOff", recipes::switchClick},
      {"TapOpen", recipes::tapTurn},
      {"TrashPick", recipes::trashRustle},
      {"Water", recipes::runningWater},
      {"MaleThankyou", [] { return recipes::thankYouStandIn(115); }, "MaleThankyou.wav"},
      {"FemaleThankyou", [] { return recipes::thankYouStandIn(215); }, "FemaleThankyou.wav"},
      {"CarEngine", recipes::carEngine},
  };
  return t;
}

// The match is exact and case-sensitive: BarCodePickclip must be asked for with its lower-case c.
const Entry* find(std::string_view name) {
  for (const Entry& e : table())
    if (name == e.name) return &e;
  return nullptr;
}

std::map<std::string, AudioClipPtr, std::less<>>& cache() {
  static std::map<std::string, AudioClipPtr, std::less<>> c;
  return c;
}

std::filesystem::path& folder() {
  static std::filesystem::path f = GS_SOUND_DIR;
  return f;
}

std::filesystem::path& cacheFolder() {
  static std::filesystem::path f;
  return f;
}

// The recipe, by way of the disk cache when there is one: read back if a good file is
// there, else made and written for the next start.
std::function<std::vector<float>()> cachedRecipe(const Entry& e) {
  // The folder is read when the clip is made and the path is copied into the lambda, so a later
  // change of folder reaches only clips made after it.
  if (cacheFolder().empty()) return e.make;
  std::filesystem::path file = clipCacheFile(cacheFolder(), e.name, synth::kRate);
  return [make = e.make, file] {
    if (auto kept = readClipCache(file, synth::kRate)) return std::move(*kept);
    std::vector<float> samples = make();
    // A failed write costs only a remake on a later start, so the result is not checked.
    writeClipCache(file, synth::kRate, samples);
    return samples;
  };
}

// Speech renderers pad with silence; cut it so the word starts when the clip starts, and
// bring the level in line with the synthesised effects.
std::vector<float> trimmedAndLevelled(const AudioClip& c) {
  const std::vector<float>& s = c.samples();
  auto loud = [](float v) { return std::fabs(v) > 0.01f; };
  auto first = std::find_if(s.begin(), s.end(), loud);
  // base() of the reverse match points one past the last loud sample. For 0, 0.5, 0, 0.2, 0 the
  // range runs from 1 up to 4, so the quiet sample inside the word is kept.
  auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
  // With no loud sample, first is the end and last the beginning; the test then gives an empty
  // range instead of a reversed one, and make treats an empty result as a failed file.
  synth::Buffer out(first, first < last ? last : first);
  synth::normalize(out, 0.8f);
  synth::fadeEdges(out, 0.003, 0.01, c.sampleRate());
  return out;
}

AudioClipPtr make(const Entry& e) {
  if (e.file) {
    std::filesystem::path path = folder() / e.file;
    WavResult r = readWav(path, e.name);
    if (r && r.clip->sampleCount() > 0) {
      std::vector<float> s = trimmedAndLevelled(*r.clip);
      if (!s.empty()) return std::make_shared<AudioClip>(e.name, r.clip->sampleRate(), std::move(s), path.string());
    }
    // Reached when the file cannot be read, holds no samples or is near-silent throughout.
    Log::Warning(std::string("Sound file ") + path.string() + " is missing or unreadable; " + e.name +
                 " uses a synthesised stand-in.");
  }
  return std::make_shared<AudioClip>(e.name, synth::kRate, cachedRecipe(e));
}

}  // namespace

AudioClipPtr Clips::get(std::string_view name) {
  auto it = cache().find(name);
  if (it != cache().end()) return it->second;
  const Entry* e = find(name);
  if (!e) {
    Log::Error("There is no sound named '" + std::string(name) + "'.");
    return nullptr;
  }
  AudioClipPtr clip = make(*e);
  cache().emplace(e->name, clip);
  return clip;
}

bool Clips::has(std::string_view name) { return find(name) != nullptr; }

const std::vector<std::string>& Clips::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> out;
    for (const Entry& e : table()) out.emplace_back(e.name);
    return out;
  }();
  return n;
}

const std::filesystem::path& Clips::soundFolder() { return folder(); }

void Clips::setSoundFolder(std::filesystem::path f) {
  folder() = std::move(f);
  clearCache();
}

const std::filesystem::path& Clips::diskCacheFolder() { return cacheFolder(); }

void Clips::setDiskCacheFolder(std::filesystem::path f) {
  // Unlike setSoundFolder, setting the same folder again keeps the clips already made.
  if (f == cacheFolder()) return;
  cacheFolder() = std::move(f);
  clearCache();
}

// Only the library's references go: a clip held elsewhere lives on, and the next get makes a
// separate object.
void Clips::clearCache() { cache().clear(); }

}  // namespace engine::audio
