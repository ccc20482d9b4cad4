// Commits saved progress at the end of every frame, and while progress is not reaching the
// disk, says so on screen above everything else until it does again.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"

namespace app {

class StoreCommitter : public engine::System {
 public:
  static constexpr const char* kWarningName = "SaveProblemText";

  explicit StoreCommitter(engine::Runtime&) {}
  void endFrame() override;
  // The warning on show, or null.
  engine::ui::Text* warning() const { return text_.get(); }

 private:
  void show(const std::string& problem);
  void hide();

  engine::Handle<engine::ui::Text> text_;
  std::string shown_;
};

}  // namespace app
