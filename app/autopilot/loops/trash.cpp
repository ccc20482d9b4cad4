// Trash: a bag lying about goes into the bin first; otherwise, once the dust bin has been
// bought, the nearest piece goes into the basket (every fifth makes a bag).
#include "app/autopilot/loops.h"
#include "engine/core/math.h"

namespace app::autopilot {
namespace {

constexpr float kInHand = 1.5f;
constexpr float kPickFrom = 1.0f;  // metres: a piece nearer is under the aim, not in it
constexpr float kReachable = 4.0f;  // metres: within the aim's reach

class Trash : public Loop {
 public:
  explicit Trash(Memory& m) : m_(m) {}
  const char* name() const override { return "trash"; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !sight.hasPlayer()) return {};
    engine::GameObject* bin = sight.nearestTagged("TrashBox");
    if (engine::GameObject* bag = sight.nearestTagged("TrashBag"); bag && bin) {
      Plan p;
      Memory& m = m_;
      if (engine::Distance(bag->transform().position(), sight.playerAt()) > kInHand) m_.bagInHand = false;
      if (!m_.bagInHand) {
        p.push_back(walkTo(*bag, "walk to the trash bag"));
        p.push_back(face(*bag));
        p.push_back(pressWhenShown("TrashBagBtn", 1.0));
        p.push_back(remember([&m] { m.bagInHand = true; }));
        p.push_back(wait(0.5));
      }
      p.push_back(walkTo(*bin, "walk to the bin"));
      p.push_back(face(*bin));
      p.push_back(wait(0.2));
      p.push_back(pressWhenShown("TrashBagBtn", 1.0));
      p.push_back(remember([&m] { m.bagInHand = false; }));
      p.push_back(wait(0.5));
      return p;
    }
    if (!m_.dustBin) return {};
    engine::GameObject* piece = sight.nearestTagged("Trash");
    if (!piece) return {};
    // A car driving off can push a piece along the lane meanwhile: out of reach, the plan is
    // over and the next one walks to where it lies now.
    engine::Handle<engine::GameObject> h(piece);
    auto withinReach = [h] {
      return h && engine::Distance(h->transform().position(), Sight(engine::Runtime::current()).playerAt()) <= kReachable;
    };
    return {walkTo(*piece, "walk to a piece of trash"), stepBackFrom(*piece, kPickFrom),
            whileSeen(withinReach, face(*piece)), whileSeen(withinReach, pressWhenShown("TrashPickBtn", 1.0)), wait(0.6)};
  }

 private:
  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> trashLoop(Memory& memory) { return std::make_unique<Trash>(memory); }

}  // namespace app::autopilot
