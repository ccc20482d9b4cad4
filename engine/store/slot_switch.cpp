// The slot requests and summaries kept for the slot screen.
#include "engine/store/slot_switch.h"

namespace engine {

namespace {
// Holds at most one pending request and one pending refresh, left by the slot screen and taken by
// the app between frames. The app reports back through refreshed, opened and failed, which the
// screen then reads as summaries, current slot and problem.
SlotSwitch* g_switch = nullptr;
}  // namespace

SlotSwitch* SlotSwitch::installed() { return g_switch; }
void SlotSwitch::install(SlotSwitch* s) { g_switch = s; }

const SlotSummary& SlotSwitch::summary(int slot) const {
  // Static, so the reference returned for an invalid slot stays valid.
  static const SlotSummary none;
  return validSlot(slot) ? summaries_[static_cast<size_t>(slot - 1)] : none;
}

void SlotSwitch::requestRefresh(std::vector<std::string> intKeys) {
  // Kept so that takeRequest can ask for the same keys again.
  keys_ = intKeys;
  refresh_ = std::move(intKeys);
}

void SlotSwitch::requestOpen(int slot, std::string scene, std::function<void()> then) {
  if (!validSlot(slot)) return;
  problem_.clear();
  // Replaces a request not yet taken; the last one wins.
  request_ = Request{slot, false, true, std::move(scene), std::move(then)};
}

void SlotSwitch::requestDelete(int slot, std::string scene, std::function<void()> then) {
  if (!validSlot(slot)) return;
  problem_.clear();
  const bool inPlay = slot == current_;
  if (!inPlay) then = {};
  // With slot 1 in play, deleting 1 removes and reopens it, while deleting 2 only removes.
  request_ = Request{slot, true, inPlay, inPlay ? std::move(scene) : std::string(), std::move(then)};
}

std::optional<SlotSwitch::Request> SlotSwitch::takeRequest() {
  std::optional<Request> r = std::move(request_);
  // A moved-from optional still counts as set, so it must be emptied or the request would be taken
  // twice.
  request_.reset();
  // What the screen shows must follow what was done.
  if (r && !refresh_) refresh_ = keys_;
  return r;
}

std::optional<std::vector<std::string>> SlotSwitch::takeRefresh() {
  std::optional<std::vector<std::string>> r = std::move(refresh_);
  refresh_.reset();
  return r;
}

void SlotSwitch::refreshed(std::array<SlotSummary, kSlotCount> summaries) {
  summaries_ = std::move(summaries);
  ++refreshes_;
}

}  // namespace engine
