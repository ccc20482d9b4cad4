// The static facade game code calls for saved progress, bound to the installed store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/prefs_store.h"

namespace engine {

// With no store installed, reads give the default and writes are dropped, and one error
// is logged: some setup forgot to install one.
class Prefs {
 public:
  static void install(PrefsStore* store);  // nullptr uninstalls; the caller keeps ownership
  static PrefsStore* installed();

  static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetInt(std::string_view key, std::int32_t v);
  static void SetFloat(std::string_view key, float v);
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void Save();
};

}  // namespace engine
