// The queue flags' instance field.
#include "game/shop/shop_position_manager.h"

#include "game/core/singleton.h"
#include "game/shop/shop_links.h"

// Publishes the shared queue flags and gives the aim its access to customers' deals.
GS_NO_METHODS(ShopPositionManager)

void ShopPositionManager::Awake() {
  instance_field::LastOneWins(insatnce, this);
  ShopLinks::BindCustomerDeals();
}
