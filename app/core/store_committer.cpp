// The end-of-frame commit and the not-saved warning.
#include "app/core/store_committer.h"

#include "engine/core/printable.h"
#include "engine/store/prefs.h"
#include "scenes/common/widgets.h"

namespace app {

void StoreCommitter::endFrame() {
  engine::PrefsStore* s = engine::Prefs::installed();
  if (!s) return;
  s->commit();  // also every idle frame: it keeps the once-a-second sync going
  const std::string& problem = s->writeError();
  if (!problem.empty()) {
    if (!text_.get() || problem != shown_) show(problem);
  } else if (text_.get()) {
    hide();
  }
}

void StoreCommitter::show(const std::string& problem) {
  shown_ = problem;
  const std::string line = "PROGRESS NOT SAVED: " + engine::printable(problem, 120) + ". Retrying...";
  if (engine::ui::Text* t = text_.get()) {
    t->text = line;
    return;
  }
  // Its own canvas, kept across scene loads and drawn over every other.
  engine::ui::Canvas* c = scenes::canvas("SaveProblemCanvas", 10000);
  engine::DontDestroyOnLoad(&c->gameObject());
  // Below the task line, clear of the counters and the pause button.
  engine::GameObject* band = scenes::widget("SaveProblemBand", c->transform(), {{0.5f, 1.0f}, {960, 44}, {0, -180}});
  auto* bg = band->AddComponent<engine::ui::Image>();
  bg->sprite = engine::ui::Sprites::get("white");
  bg->color = engine::Color{0.55f, 0.05f, 0.05f, 0.92f};
  bg->raycastTarget = false;
  text_ = scenes::text(kWarningName, band->transform(), {{0.5f, 0.5f}, {940, 40}, {}}, line,
                       {.fontSize = 22, .color = engine::Color::white(), .bold = true});
}

void StoreCommitter::hide() {
  if (engine::ui::Text* t = text_.get()) {
    engine::GameObject* root = &t->transform().root()->gameObject();
    engine::Destroy(root);
  }
  text_ = nullptr;
  shown_.clear();
}

}  // namespace app
