// The device services' answer queue.
#include "kits/device/later.h"

namespace device {

// Holds callbacks until the runtime's real-time clock reaches their due time; those due in the
// same update run in the order they were queued.
void Later::after(double seconds, std::function<void()> fn) {
  Later& self = engine::Runtime::current().service<Later>();
  self.items_.push_back({self.rt_.clock().realNow + engine::toMicros(seconds), std::move(fn)});
}

void Later::update() {
  engine::Micros now = rt_.clock().realNow;
  std::vector<Item> due;
  for (size_t i = 0; i < items_.size();) {
    if (items_[i].due <= now) {
      due.push_back(std::move(items_[i]));
      items_.erase(items_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Run only after the scan, because a callback may itself call after, and adding to items_ would
  // disturb the loop above.
  for (Item& it : due) it.fn();
}

}  // namespace device
