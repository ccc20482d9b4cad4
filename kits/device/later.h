// Answers of the device services arrive between frames, as the platform's would: this
// queue runs them after the components' Update, on the runtime's unscaled clock.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/runtime.h"

namespace device {

class Later : public engine::System {
 public:
  explicit Later(engine::Runtime& rt) : rt_(rt) {}
  static void after(double seconds, std::function<void()> fn);
  void update() override;

 private:
  struct Item {
    engine::Micros due;
    std::function<void()> fn;
  };
  engine::Runtime& rt_;
  std::vector<Item> items_;
};

}  // namespace device
