// The shop's sales: the shelf displays that show the stock, the goods of a sale laid on the
// counter, and the sale's completion once every good is scanned (payment, the customer's
// thank-you, one unit of stock gone).
#pragma once

#include <vector>

#include "engine/core/engine.h"

class CustomerHandler;

class ShopItemBuyingManager : public engine::Component {
  GS_COMPONENT(ShopItemBuyingManager)
 public:
  static inline engine::Handle<ShopItemBuyingManager> insatnace;

  static constexpr int kMaxItems = 4;
  static constexpr int kVariants = 6;
  static constexpr int kFullStock = 10;
  static constexpr int kPrice = 30;
  static constexpr int kReputation = 20;
  static constexpr float kLeaveDelay = 2.0f;

  // Its children are the counter's item slots, each with six variants as children.
  engine::Handle<engine::GameObject> ItemsParent;
  int items = 0;      // goods in this sale
  int itemsscan = 0;  // of them scanned
  bool scaning = false;
  std::vector<engine::Handle<engine::GameObject>> ShopItems;  // one display per shelf

  void Awake() override;
  void Start() override;
  void Update() override;

  void ActiveItems();
  void ShowItems();
  void DisActiveItem();
  void DealDone();

 private:
  void completeSale();
  CustomerHandler* customer() const;
  // The thank-you bubble: the second child of the countdown's parent.
  engine::GameObject* thankYouBubble(const CustomerHandler& c) const;
};
