// The HUD's pictograms: '#' is opaque, anything else clear.
#include "scenes/common/icons.h"

#include <array>
#include <string>

#include "engine/ui/sprite.h"

namespace scenes {

namespace {

using Grid = std::array<const char*, 16>;

// Each grid needs 16 rows of exactly 16 characters. The type holds bare pointers and checks no
// lengths, while fromGrid reads columns 0 to 15 of every row, so a short row would be read past
// its end.
constexpr Grid kBin = {"                ", "      ####      ", "  ############  ", "  ############  ",
                       "                ", "   ##########   ", "   ## #  # ##   ", "   ## #  # ##   ",
                       "   ## #  # ##   ", "   ## #  # ##   ", "   ## #  # ##   ", "   ## #  # ##   ",
                       "   ## #  # ##   ", "   ##########   ", "    ########    ", "                "};
constexpr Grid kGas = {"       ##       ", "       ##       ", "      ####      ", "      ####      ",
                       "     ######     ", "     ######     ", "    ########    ", "   ##########   ",
                       "   ##########   ", "  ####  ######  ", "  ###  #######  ", "  ###  #######  ",
                       "   ###  #####   ", "   ##########   ", "     ######     ", "                "};
constexpr Grid kBox = {"                ", "  ############  ", "  ##   ##   ##  ", "  ##   ##   ##  ",
                       "  ############  ", "  ##        ##  ", "  ##        ##  ", "  ##  ####  ##  ",
                       "  ##        ##  ", "  ##        ##  ", "  ##        ##  ", "  ##        ##  ",
                       "  ##        ##  ", "  ############  ", "                ", "                "};
// Also the base of kWash: an edit to rows 3 to 15 changes both icons, and rows 0 to 2 stay blank
// here to leave room for the spray.
constexpr Grid kCar = {"                ", "                ", "                ", "     ######     ",
                       "    ##    ##    ", "   ##  ##  ##   ", "  ############  ", " ############## ",
                       " ############## ", " ############## ", " ############## ", "   ###    ###   ",
                       "   ###    ###   ", "                ", "                ", "                "};
// The car under the wash's spray.
constexpr Grid kWash = [] {
  // Works on a copy, so kCar keeps its blank top rows; only those three are replaced and the car's
  // outline below them is untouched.
  Grid g = kCar;
  g[0] = "  #   #   #   # ";
  g[1] = "   #   #   #    ";
  g[2] = "  #   #   #   # ";
  return g;
}();
constexpr Grid kCustomer = {"      ####      ", "     ######     ", "     ######     ", "     ######     ",
                            "      ####      ", "                ", "    ########    ", "   ##########   ",
                            "  ############  ", "  ############  ", "  ## ###### ##  ", "  ## ###### ##  ",
                            "     ##  ##     ", "     ##  ##     ", "     ##  ##     ", "     ##  ##     "};
constexpr Grid kCoin = {"                ", "     ######     ", "   ##########   ", "  ####    ####  ",
                        "  ###  ##  ###  ", " ###  ####  ### ", " ###  ##    ### ", " ####  ##  #### ",
                        " #####  ##  ### ", " ###    ##  ### ", " ###  ####  ### ", "  ###  ##  ###  ",
                        "  ####    ####  ", "   ##########   ", "     ######     ", "                "};

// Each grid cell becomes 4x4 pixels, so the icon stays crisp when drawn 40 to 80 units big.
engine::ui::SpriteRef fromGrid(const std::string& name, const Grid& g) {
  constexpr int kCell = 4;
  auto s = engine::ui::Sprite::Create(name, 16 * kCell, 16 * kCell);
  // Integer division maps each pixel back to its cell. For kBin, pixel x = 25, y = 5 falls in
  // column 6 of row 1, a '#', so it turns white; x = 23 falls in column 5, a space, and is left as
  // Create made it.
  for (int y = 0; y < 16 * kCell; ++y)
    for (int x = 0; x < 16 * kCell; ++x)
      if (g[y / kCell][x / kCell] == '#') s->setPixel(x, y, engine::Color::white());
  return s;
}

}  // namespace

// Can be called any number of times: names already registered are skipped, which lets mapMarker
// call it for every marker.
void registerHudIcons() {
  struct Named {
    const char* name;
    const Grid* grid;
  };
  // A new icon needs its grid above and an entry here; the entries only point at the grids, which
  // last for the whole run.
  static const Named icons[] = {{"icon-bin", &kBin},   {"icon-gas", &kGas},   {"icon-box", &kBox},
                                {"icon-car", &kCar},   {"icon-wash", &kWash}, {"icon-customer", &kCustomer},
                                {"icon-coin", &kCoin}};
  for (const Named& i : icons) {
    if (engine::ui::Sprites::has(i.name)) continue;
    // The lambda keeps its own copy of the entry, two pointers to static data, so it can still
    // draw the icon after this function has returned.
    engine::ui::Sprites::addProcedural(i.name, [i] { return fromGrid(i.name, *i.grid); });
  }
}

// Registration comes before the sprite lookup, so a scene can place markers without having called
// registerHudIcons itself. The element is returned for the caller to adjust further.
kits::NavigationElement* mapMarker(engine::GameObject& go, std::string_view icon, engine::Color color) {
  registerHudIcons();
  auto* e = go.AddComponent<kits::NavigationElement>();
  e->sprite = engine::ui::Sprites::get(icon);
  e->color = color;
  e->size = {16, 16};
  return e;
}

}  // namespace scenes
