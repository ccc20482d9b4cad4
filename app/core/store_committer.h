// Commits saved progress at the end of every frame that changed it.
#pragma once

#include "engine/core/runtime.h"
#include "engine/store/prefs.h"

namespace app {

class StoreCommitter : public engine::System {
 public:
  explicit StoreCommitter(engine::Runtime&) {}
  void endFrame() override {
    if (engine::PrefsStore* s = engine::Prefs::installed(); s && s->dirty()) s->commit();
  }
};

}  // namespace app
