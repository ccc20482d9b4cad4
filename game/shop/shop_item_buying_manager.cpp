// Shelf displays, the goods of a sale and its completion.
#include "game/shop/shop_item_buying_manager.h"

#include "engine/store/prefs.h"
#include "engine/ui/graphic.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/core/singleton.h"
#include "game/shop/customer_handler.h"
#include "game/shop/shop_links.h"

using namespace engine;
namespace K = PrefConstaint;

// Runs a sale from goods to thank-you. ShowItems draws the goods and opens the sale, Update waits
// until itemsscan reaches items, and completeSale takes payment, lowers the stock and schedules
// DealDone, which sends the customer off. The table ties names to methods, and "DealDone" has to
// match the name given to Invoke.
GS_METHODS(ShopItemBuyingManager, {"ActiveItems", &ShopItemBuyingManager::ActiveItems},
           {"ShowItems", &ShopItemBuyingManager::ShowItems}, {"DisActiveItem", &ShopItemBuyingManager::DisActiveItem},
           {"DealDone", &ShopItemBuyingManager::DealDone})

namespace {

void showEntry(const std::vector<Handle<GameObject>>& list, int i, bool on) {
  // Callers may count past the list when stock exceeds the displays; such indexes are ignored.
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  if (GameObject* go = list[static_cast<size_t>(i)].get()) go->SetActive(on);
}

}  // namespace

void ShopItemBuyingManager::Awake() { instance_field::LastOneWins(insatnace, this); }

// The shelves are rebuilt from the saved stock.
void ShopItemBuyingManager::Start() { ActiveItems(); }

void ShopItemBuyingManager::Update() {
  // Both counts are 0 before a first sale, so without scaning an empty sale would complete.
  if (scaning && itemsscan == items) completeSale();
}

// One display for every two units or part of two, from the first; none are hidden here.
void ShopItemBuyingManager::ActiveItems() {
  const int stock = Prefs::GetInt(K::Shop_stock);
  // Stock 5 gives i = 0, 2, 4 and shows displays 0, 1 and 2.
  for (int i = 0; i < stock; i += 2) showEntry(ShopItems, i / 2, true);
}

void ShopItemBuyingManager::ShowItems() {
  // One to four goods, the upper end being excluded.
  items = Random::Range(1, kMaxItems + 1);
  Transform* slots = ItemsParent ? &ItemsParent->transform() : nullptr;
  for (int slot = 0; slot < items; ++slot) {
    const int variant = Random::Range(0, kVariants);
    if (!slots || slot >= slots->childCount()) continue;
    Transform& s = *slots->GetChild(slot);
    if (variant < s.childCount()) s.GetChild(variant)->gameObject().SetActive(true);
  }
  scaning = true;
}

void ShopItemBuyingManager::completeSale() {
  // Reset first, so that the next Update does not complete the same sale again.
  itemsscan = 0;
  scaning = false;
  // The customer and its bubble stay for two seconds before DealDone hides the bubble.
  Invoke("DealDone", kLeaveDelay);
  if (CustomerHandler* c = customer()) {
    if (GameObject* bubble = thankYouBubble(*c)) {
      bubble->SetActive(true);
      if (bubble->transform().childCount() > 0)
        if (auto* t = bubble->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()) t->text = "THANK YOU";
    }
    ShopLinks::PlayThankYou(c->Female);
  }
  // Has to come before DisActiveItem, which reads the lowered stock.
  ShopLinks::AddInt(K::Shop_stock, -1);
  ShopLinks::AddInt(K::Total_Coins, kPrice);
  StationStats::Earned(CoinSource::Shop, kPrice);
  StationStats::Count(Tally::CustomersServed);
  ShopLinks::AddInt(K::Rp, kReputation);
  ShopLinks::SetTaskText("");
  DisActiveItem();
}

// Emptied displays go from the first one onward, one for every two units sold.
void ShopItemBuyingManager::DisActiveItem() {
  const int s = Prefs::GetInt(K::Shop_stock);
  // An odd count means a pair is only half sold, so its display stays.
  if (s % 2 != 0) return;
  // Stock 8 hides display 0 and stock 6 hides displays 0 and 1; above ten the bound is not
  // positive and nothing is hidden.
  for (int i = 0; i < (kFullStock - s) / 2; ++i) showEntry(ShopItems, i, false);
  ShopLinks::AddInt(K::Current_Shop_Stock, -1);
}

void ShopItemBuyingManager::DealDone() {
  CustomerHandler* c = customer();
  if (!c) return;
  if (GameObject* bubble = thankYouBubble(*c)) bubble->SetActive(false);
  // The customer's next Update walks it out, and its Timer ends when it next wakes.
  c->DealDone = true;
}

CustomerHandler* ShopItemBuyingManager::customer() const {
  // Null when nobody is being served; callers then skip the customer's part.
  GameObject* go = ShopLinks::ServedCustomer();
  return go ? go->GetComponent<CustomerHandler>() : nullptr;
}

GameObject* ShopItemBuyingManager::thankYouBubble(const CustomerHandler& c) const {
  Transform* holder = c.TimerImage ? c.TimerImage->transform().parent() : nullptr;
  return holder && holder->childCount() > 1 ? &holder->GetChild(1)->gameObject() : nullptr;
}
