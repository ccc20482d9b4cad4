// The review service and its card.
#include "kits/device/review.h"

#include "engine/ui/ui.h"
#include "kits/device/later.h"
#include "kits/device/link_opener.h"

namespace device {

using namespace engine;

GS_METHODS(ReviewCard, {"Rate", &ReviewCard::Rate}, {"NotNow", &ReviewCard::NotNow})

namespace {

Handle<ReviewCard>& liveCard() {
  static Handle<ReviewCard> h;
  return h;
}

GameObject* rect(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<ui::RectTransform>()->place(anchor, size, offset);
  return go;
}

ui::Text* label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, const char* text,
                int fontSize, Color colour, bool bold) {
  auto* t = rect(name, parent, anchor, size, offset)->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->bold = bold;
  t->raycastTarget = false;
  return t;
}

// Corners drawn at the widget's own size, never a small sprite stretched.
ui::SpriteRef rounded(int w, int h, float radius) {
  std::string name = "review-rounded-" + std::to_string(w) + "x" + std::to_string(h);
  if (ui::SpriteRef s = ui::Sprites::find(name)) return s;
  ui::SpriteRef s = ui::MakeRoundedRect(name, w, h, radius);
  ui::Sprites::add(s);
  return s;
}

ui::Button* button(const std::string& name, Transform& parent, Vec2 offset, Color face, const char* text) {
  GameObject* go = rect(name, parent, {0.5f, 0}, {230, 70}, offset);
  auto* img = go->AddComponent<ui::Image>();
  img->sprite = rounded(230, 70, 35);
  img->color = face;
  label(name + "Label", go->transform(), {0.5f, 0.5f}, {230, 70}, {}, text, 26, Color::white(), true);
  return go->AddComponent<ui::Button>();
}

}  // namespace

ReviewService& ReviewService::get() { return Runtime::current().service<ReviewService>(); }

void ReviewService::RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, std::string)> done) {
  ReviewService& self = get();
  std::string error;
  if (self.failure_) {
    error = *self.failure_;
    self.failure_.reset();
  } else if (!LinkOpener::IsOpenable(self.page_)) {
    error = "No review page is set";
  }
  std::optional<ReviewTicket> ticket;
  if (error.empty()) ticket = ReviewTicket{self.nextTicket_++};
  Later::after(0.1, [ticket, error, done = std::move(done)] { done(ticket, error); });
}

void ReviewService::LaunchReviewFlow(ReviewTicket, std::function<void()> done) {
  // One card at a time: a second launch while one shows completes at once.
  if (ReviewCard::current()) {
    Later::after(0, std::move(done));
    return;
  }
  ++get().cardsShown_;
  ReviewCard::open(std::move(done));
}

ReviewCard* ReviewCard::current() { return liveCard().get(); }

void ReviewCard::open(std::function<void()> done) {
  GameObject* root = GameObject::Create("ReviewCardCanvas");
  root->AddComponent<ui::RectTransform>();
  root->AddComponent<ui::Canvas>()->sortingOrder = 28000;
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  DontDestroyOnLoad(root);
  GameObject* card = rect("ReviewCard", root->transform(), {0.5f, 0.5f}, {620, 300}, {});
  auto* img = card->AddComponent<ui::Image>();
  img->sprite = rounded(620, 300, 24);
  img->color = {0.97f, 0.97f, 0.95f, 1};
  Color ink{0.12f, 0.13f, 0.16f, 1};
  Transform& c = card->transform();
  label("ReviewTitle", c, {0.5f, 1}, {560, 60}, {0, -46}, "Enjoying the game?", 36, ink, true);
  label("ReviewLine", c, {0.5f, 1}, {560, 50}, {0, -104}, "A rating on its page helps a lot.", 24, ink, false);
  auto* self = root->AddComponent<ReviewCard>();
  self->done_ = std::move(done);
  button("ReviewLaterButton", c, {-130, 50}, {0.45f, 0.47f, 0.52f, 1}, "NOT NOW")->onClick.AddListener(self, "NotNow");
  button("ReviewRateButton", c, {130, 50}, {0.95f, 0.6f, 0.1f, 1}, "RATE")->onClick.AddListener(self, "Rate");
  liveCard() = self;
}

void ReviewCard::Rate() {
  if (finished_) return;
  LinkOpener::Open(ReviewService::reviewPage());
  finish();
}

void ReviewCard::NotNow() { finish(); }

void ReviewCard::finish() {
  if (finished_) return;
  finished_ = true;
  Destroy(&gameObject());
  if (done_) Later::after(0, std::move(done_));
}

}  // namespace device
