// Save slots while the game runs: what a slot screen shows of each slot, and what it asks
// for (play another slot, delete one). The app carries the requests out between frames,
// never inside a component's update, since the open store changes under every component.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/save_slots.h"

namespace engine {

class SlotSwitch {
 public:
  struct Request {
    int slot = 0;
    bool remove = false;  // its files go first
    bool open = false;    // it becomes the slot in play
    std::string scene;    // loaded afresh once it is open
    std::function<void()> then;  // runs with its store installed, before the scene loads
  };

  // Null when the run has no slots (a store a test gave the session).
  static SlotSwitch* installed();
  static void install(SlotSwitch* s);  // the caller keeps ownership

  explicit SlotSwitch(int current) : current_(current) {}

  int current() const { return current_; }
  // As of the last refresh; `slot` from 1.
  const SlotSummary& summary(int slot) const;
  // Grows with every refresh, so a screen sees when to redraw.
  std::uint64_t refreshes() const { return refreshes_; }
  // The last request that could not be carried out, and why; cleared by the next request.
  const std::string& problem() const { return problem_; }

  // Reads every slot's summary (the whole numbers under `intKeys`) between frames.
  void requestRefresh(std::vector<std::string> intKeys);
  // Plays `slot`: the scene ends under the old store, which is saved and closed, the slot's
  // store opens, `then` runs and `scene` loads.
  void requestOpen(int slot, std::string scene, std::function<void()> then = {});
  // Removes a slot's files. The slot in play starts over: its store reopens empty and
  // `scene` loads after `then`; any other slot just goes and the scene stays.
  void requestDelete(int slot, std::string scene, std::function<void()> then = {});

  // For the app, between frames.
  std::optional<Request> takeRequest();
  std::optional<std::vector<std::string>> takeRefresh();
  void refreshed(std::array<SlotSummary, kSlotCount> summaries);
  void opened(int slot) { current_ = slot; }
  void failed(std::string problem) { problem_ = std::move(problem); }

 private:
  int current_;
  std::optional<Request> request_;
  std::optional<std::vector<std::string>> refresh_;
  std::vector<std::string> keys_;
  std::array<SlotSummary, kSlotCount> summaries_{};
  std::uint64_t refreshes_ = 0;
  std::string problem_;
};

}  // namespace engine
