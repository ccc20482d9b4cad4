// The in-app review service on the desktop. A request returns a ticket; launching it puts
// a small review card over the game ("RATE" opens the game's review page in the browser,
// "NOT NOW" closes it), and the launch completes when the card is gone. As with a store,
// the game never learns what the player chose.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/runtime.h"

namespace device {

struct ReviewTicket {
  int id = 0;
};

class ReviewService : public engine::System {
 public:
  explicit ReviewService(engine::Runtime&) {}
  static ReviewService& get();

  // The game's review page (a setting; without one every request fails).
  static void setReviewPage(std::string url) { get().page_ = std::move(url); }
  static const std::string& reviewPage() { return get().page_; }

  // The answer comes between frames: a ticket, or an error text.
  static void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, std::string error)> done);
  static void LaunchReviewFlow(ReviewTicket ticket, std::function<void()> done);

  void failNextRequest(std::string error) { failure_ = std::move(error); }
  int cardsShown() const { return cardsShown_; }

 private:
  friend class ReviewCard;
  std::string page_;
  std::optional<std::string> failure_;
  int nextTicket_ = 1;
  int cardsShown_ = 0;
};

// The card on screen: "ReviewRateButton" and "ReviewLaterButton".
class ReviewCard : public engine::Component {
  GS_COMPONENT(ReviewCard)
 public:
  static ReviewCard* current();
  void Rate();
  void NotNow();

 private:
  friend class ReviewService;
  static void open(std::function<void()> done);
  void finish();
  std::function<void()> done_;
  bool finished_ = false;
};

}  // namespace device
