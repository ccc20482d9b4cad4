// The options of an open station for the benchmarks: the task chain done and the pole on,
// with any further saved keys written before the scene starts.
#pragma once

#include <initializer_list>
#include <utility>

#include "app/core/options.h"

namespace bench {

inline void presetInt(app::Options& o, const char* key, int value) {
  app::PrefWrite w;
  w.kind = app::PrefWrite::Kind::Int;
  w.key = key;
  w.i = value;
  o.prefs.push_back(w);
}

inline app::Options openStation(bool headless, std::initializer_list<std::pair<const char*, int>> more = {}) {
  app::Options o;
  o.headless = headless;
  o.scene = "DeserScene";
  o.seed = 1;
  for (const char* key : {"FirstAnimation", "BasketOrder", "FirstTask", "BarCodeOrder", "SecondTask", "thirdTask",
                          "AllTask", "Handle"})
    presetInt(o, key, 1);
  for (auto& [key, value] : more) presetInt(o, key, value);
  return o;
}

}  // namespace bench
