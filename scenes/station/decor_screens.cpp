// The decoration screens in the computer's style: the decoration menu, the paint packs
// over the view of the shop from outside, the colour shop with its picker over the view
// inside, the wall pictures with a thumbnail each, and the not-enough-coins pop-up; with
// the paint packs' handler, the colour shop and the picture handler wired to them.
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/decor/color_picker_tester.h"
#include "game/decor/wall_picture_handler.h"
#include "game/decor/walls_paint_handler.h"
#include "game/shop/computer_manager.h"
#include "kits/color_picker/color_picker.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/decor_areas.h"
#include "scenes/station/hud_controls.h"
#include "scenes/station/layout.h"
#include "scenes/station/picture_art.h"

namespace scenes::station {

using namespace engine;

namespace {

const Color kFace{0.1f, 0.22f, 0.4f, 1};
const Color kScreen{0.03f, 0.06f, 0.12f, 0.92f};
const Color kBox{0.03f, 0.06f, 0.12f, 0.97f};
const Color kLock{0.02f, 0.04f, 0.1f, 0.88f};
const Color kTitle = palette::kComputerScreen;

// Handed to the colour shop as ColorBuyPrice. The buy button's price text is created empty further
// down, so this number is not written into any label here.
constexpr int kPrice = 100;
// Videos each pack needs: the first comes free.
const std::vector<int> kPackVideos = {0, 2, 3};
// Four paints a pack; the first is the walls' own colour.
const Color kPaints[3][4] = {
    {palette::kShopWall, {0.55f, 0.75f, 0.92f}, {0.6f, 0.85f, 0.7f}, {0.85f, 0.72f, 0.5f}},
    {{0.95f, 0.5f, 0.42f}, {0.98f, 0.8f, 0.25f}, {0.7f, 0.6f, 0.88f}, {0.2f, 0.6f, 0.6f}},
    {{0.7f, 0.12f, 0.15f}, {0.15f, 0.2f, 0.45f}, {0.18f, 0.4f, 0.22f}, {0.25f, 0.25f, 0.28f}},
};

// Returns the object it was given, so a panel can be built, hidden and stored in one expression.
// Callers hide the panel first and add its children afterwards.
GameObject* hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

// A full-screen layer that takes every touch, whatever it shows.
GameObject* screenLayer(const std::string& name, Transform& parent) { return panel(name, parent, Color::clear()); }

// For handlers that need an argument, such as a paint or pack number. The listeners bound by
// method name elsewhere pass none.
template <class F>
void onClick(ui::Button* b, F f) {
  b->onClick.AddListener(std::move(f));
}

// A painting as a UI sprite (sprite rows run from the top, texture rows from the bottom).
ui::SpriteRef thumbnail(int i) {
  // The painting callback captures the texture handle by value, so it holds its own copy rather
  // than a reference to this local variable.
  auto tex = PictureArt(i);
  const int w = tex->width(), h = tex->height();
  return ui::Sprite::CreatePainted(std::string("PictureThumb").append(std::to_string(i)), w, h, [tex](ui::Sprite& s) {
    // Sprite row 0 reads the texture's last row: at a height of 100, y = 0 takes row 99 and y = 99
    // takes row 0. Without the flip the painting would appear upside down.
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) s.setPixel(x, y, tex->GetPixel(x, s.height - 1 - y));
  });
}

// Fills the panel that buildComputer stored in PaintOptionPannel. The pointer is used unchecked,
// so that step has to come first.
void decorationMenu(ComputerManager& cm) {
  Transform& t = cm.PaintOptionPannel->transform();
  text("PaintOptionTitle", t, {{0.5f, 1}, {700, 60}, {0, -110}}, "DECORATION",
       {.fontSize = 34, .color = kTitle, .bold = true});
  const std::pair<const char*, const char*> items[] = {
      {"PaintPacksBtn", "PAINT PACKS"}, {"ColourShopBtn", "COLOUR SHOP"}, {"WallPicturesBtn", "WALL PICTURES"}};
  // Runs parallel to items: entry i is the method that button i calls, so both lists must be
  // reordered together. The names are passed as text, which means the compiler does not catch a
  // misspelt one.
  const char* methods[] = {"PaintPannelFun", "InsidePaintPannelFun", "WallPicturePannelFun"};
  for (int i = 0; i < 3; ++i)
    button(items[i].first, t, {{0.5f, 0.5f}, {300, 110}, {-330.0f + 330 * i, 20}}, kFace, items[i].second, &cm,
           methods[i], 24);
}

// --- Paint packs ----------------------------------------------------------------------

void paintPacks(StationRefs& r, ComputerManager& cm, Transform& hud) {
  // Parented to the HUD instead of the computer's panel. The layer itself is transparent, so the
  // camera's view stays visible around the box at the bottom.
  GameObject* screen = hidden(screenLayer("PaintPannel", hud));
  cm.PaintPannel = screen;
  cm.PaintCamera = r.paintCamera;
  Transform& s = screen->transform();
  auto* wp = point("WallsPaintHandler", {})->AddComponent<WallsPaintHandler>();
  // Indexed by pack, in the same order as the rows built below: pack 0 needs no videos, pack 1
  // needs two and pack 2 needs three.
  wp->packvideos = kPackVideos;
  wp->Defaultmt = r.shopOutsideWall;

  ui::Image* box = image("PaintPacksBox", s, {{0.5f, 0}, {1180, 300}, {0, 20}}, kScreen, "white");
  Transform& b = box->transform();
  text("PaintPacksTitle", b, {{0.5f, 1}, {600, 44}, {0, -8}}, "PAINT PACKS  -  THE SHOP'S OUTSIDE WALLS",
       {.fontSize = 24, .color = kTitle, .bold = true});
  // Pointers to the handler's three separate lists, so that the loop can fill the right one by
  // pack index.
  std::vector<Handle<ui::Button>>* packs[] = {&wp->PaintPack1, &wp->PaintPack2, &wp->PaintPack3};
  // The click handlers keep this handle instead of the raw pointer and test it on each press, so a
  // press after the component is gone does nothing.
  Handle<WallsPaintHandler> h(wp);
  for (int p = 0; p < 3; ++p) {
    // Rows are centred at x = -385, 0 and 385. At 370 wide they leave gaps of 15 and take up 1140
    // of the box's 1180.
    GameObject* row = widget(std::string("PaintPack").append(std::to_string(p + 1)), b,
                             {{0.5f, 1}, {370, 200}, {-385.0f + 385 * p, -60}});
    Transform& rt = row->transform();
    text(row->name() + "Label", rt, {{0.5f, 1}, {370, 30}}, std::string("PACK ").append(std::to_string(p + 1)),
         {.fontSize = 20, .bold = true});
    for (int i = 0; i < 4; ++i) {
      // One number runs across all packs, from 0 to 11: the third swatch of the second pack is 1 *
      // 4 + 2 = 6. The materials are pushed in the same order, so a change to the loops must keep
      // number, material and swatch in step.
      const int paint = p * 4 + i;
      wp->paintmt.push_back(Material::Create(std::string("Paint").append(std::to_string(paint)), kPaints[p][i]));
      ui::Button* swatch = button(std::string("Paint").append(std::to_string(paint)), rt,
                                  {{0, 1}, {80, 120}, {8.0f + 90 * i, -40}}, kPaints[p][i], "");
      // Every swatch starts disabled, even in the pack that needs no videos. Nothing in this
      // function enables them; the handler receives them through its pack lists.
      swatch->interactable = false;
      onClick(swatch, [h, paint] {
        if (h) h->PaintSelected(paint);
      });
      packs[p]->emplace_back(swatch);
    }
    // The lock covers the pack's paints until its videos are watched; its text is the count.
    ui::Button* lock = button(std::string("PaintpackBtn").append(std::to_string(p)), rt,
                              {{0.5f, 1}, {370, 130}, {0, -36}}, kLock, "0/0", nullptr, {}, 34);
    // The ring is only a picture on top of the lock. It is taken out of raycasts so that it does
    // not catch the press meant for the button under it.
    image(lock->gameObject().name() + "Play", lock->transform(), {{0.5f, 0.5f}, {64, 64}, {-90, 0}},
          {1, 1, 1, 0.85f}, "ring")
        ->raycastTarget = false;
    onClick(lock, [h, p] {
      if (h) h->PaintUnlockPack(p);
    });
    // Pushed once per pack, so a lock's position in the list matches the p that its click sends to
    // PaintUnlockPack.
    wp->PaintpackBtn.emplace_back(&lock->gameObject());
  }
  // Goes to the computer's manager, which holds this panel and its camera, while the offer's
  // buttons below go to the paint handler.
  button("PaintBackBtn", s, {{1, 1}, {200, 64}, {-20, -20}}, palette::kBackRed, "BACK", &cm, "PaintPannelBackFun");

  // The offer: one more video towards the pack whose lock was pressed.
  GameObject* offer = hidden(panel("PaintRewardPannel", s, {0, 0, 0, 0.55f}));
  wp->PaintRewardPannel = offer;
  ui::Image* card = image("PaintRewardCard", offer->transform(), {{0.5f, 0.5f}, {620, 300}}, kScreen, "rounded");
  text("PaintRewardText", card->transform(), {{0.5f, 0.5f}, {580, 100}, {0, 60}},
       "WATCH A VIDEO TO UNLOCK THIS PAINT PACK", {.fontSize = 26, .bold = true});
  // Neither this button nor CLOSE passes a pack number, so the handler has to know from the
  // earlier lock press which pack the offer is for.
  button("PaintRewardWatchBtn", card->transform(), {{0.5f, 0}, {220, 70}, {-120, 40}}, palette::kGoGreen, "WATCH", wp,
         "paintreward");
  button("PaintRewardCloseBtn", card->transform(), {{0.5f, 0}, {220, 70}, {120, 40}}, palette::kBackRed, "CLOSE", wp,
         "paintrewardno");
}

// --- Colour shop ----------------------------------------------------------------------

void colourShop(StationRefs& r, ComputerManager& cm, Transform& hud) {
  GameObject* screen = hidden(screenLayer("InsidePaintPannel", hud));
  cm.InsidePaintPannel = screen;
  cm.PaintInsideCamera = r.paintInsideCamera;
  // Two different materials are in play: the manager gets the inside wall's own, while the colour
  // shop below gets the preview one.
  cm.OrignalMaterial = r.shopInsideWall;
  Transform& s = screen->transform();
  auto* shop = point("ColorPickerTester", {})->AddComponent<ColorPickerTester>();
  shop->material = r.shopInsidePreview;
  shop->ColorBuyPrice = kPrice;

  ui::Image* box = image("ColourShopBox", s, {{0, 0.5f}, {560, 690}, {15, 0}}, kBox, "white");
  Transform& b = box->transform();
  text("ColourShopTitle", b, {{0.5f, 1}, {520, 44}, {0, -14}}, "COLOUR SHOP  -  INSIDE WALLS",
       {.fontSize = 26, .color = kTitle, .bold = true});
  cm.CoinsTextInsidePaint = text("CoinsTextInsidePaint", b, {{0.5f, 1}, {300, 40}, {0, -62}}, "$0",
                                 {.fontSize = 30, .color = palette::kLaneYellow, .bold = true});
  kits::ColorPicker* picker = kits::ColorPicker::Build(b, "ColorPicker");
  // Only the anchor and offset change here. The size that Build gave the picker is read back and
  // passed in again, so a resize belongs in the picker and not in this call.
  picker->GetComponent<ui::RectTransform>()->place({0.5f, 1}, picker->GetComponent<ui::RectTransform>()->sizeDelta,
                                                   {0, -120});
  shop->picker = picker;

  ui::Button* buy =
      button("BuyButton", b, {{0.5f, 0}, {250, 80}, {-130, 150}}, palette::kGoGreen, "", shop, "BuyColor");
  // No field of the shop receives this text, so code that writes the price has to find it through
  // the buy button. The button's own label is left empty because these two texts replace it.
  text("BuyPriceText", buy->transform(), {{1, 0.5f}, {110, 60}, {-14, 0}}, "",
       {.fontSize = 30, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleRight, .bold = true});
  text("BuyLabel", buy->transform(), {{0, 0.5f}, {130, 60}, {14, 0}}, "BUY  $",
       {.fontSize = 28, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  shop->BuyButton = &buy->gameObject();
  shop->DefaultButton = &button("DefaultButton", b, {{0.5f, 0}, {220, 80}, {130, 150}}, kFace, "RESET", shop,
                                "SetDefaultColor")
                             ->gameObject();
  // A plain image with no click handler, despite its name. It sits at the same height as BUY and
  // RESET and overlaps both, and all three objects are handed to the shop so it can switch between
  // them.
  ui::Image* selected = image("SelectedButton", b, {{0.5f, 0}, {300, 80}, {0, 150}}, {0.95f, 0.75f, 0.15f, 0.95f});
  text("SelectedLabel", selected->transform(), {{0.5f, 0.5f}, {300, 80}}, "ON THE WALLS",
       {.fontSize = 28, .color = {0.1f, 0.1f, 0.1f, 1}, .bold = true});
  shop->SelectedButton = &selected->gameObject();
  button("OpenColorPickerBtn", b, {{0.5f, 0}, {220, 64}, {-120, 50}}, kFace, "PICKER", shop, "OpenColorPicker");
  button("InsidePaintBackBtn", b, {{0.5f, 0}, {220, 64}, {120, 50}}, palette::kBackRed, "BACK", &cm,
         "InsidePaintPannelBackFun");

  // Not enough coins: the card scales in over the shop and out again on OK.
  GameObject* noCash = hidden(panel("NoCashPannel", s, {0, 0, 0, 0.55f}));
  ui::Image* bg = image("NoCashBg", noCash->transform(), {{0.5f, 0.5f}, {560, 280}}, kScreen, "rounded");
  text("NoCashText", bg->transform(), {{0.5f, 0.5f}, {520, 80}, {0, 50}}, "NOT ENOUGH COINS",
       {.fontSize = 34, .color = {1, 0.4f, 0.3f, 1}, .bold = true});
  button("NoCashOkBtn", bg->transform(), {{0.5f, 0}, {200, 70}, {0, 40}}, palette::kGoGreen, "OK", shop, "NoCash_Ok");
  // With zero width and height the card stays invisible even once the panel is active; only the
  // dim backdrop shows until the card is scaled up. The manager therefore gets both the panel and
  // the card.
  bg->transform().setLocalScale({0, 0, 1});
  cm.NoCashPannel = noCash;
  cm.NoCashBg = &bg->gameObject();
}

// --- Wall pictures --------------------------------------------------------------------

void wallPictures(StationRefs& r, ComputerManager& cm) {
  Transform& t = cm.WallPicturePannel->transform();
  auto* wph = point("WallPictureHandler", {})->AddComponent<WallPictureHandler>();
  text("WallPictureTitle", t, {{0.5f, 1}, {800, 50}, {0, -60}}, "WALL PICTURES",
       {.fontSize = 34, .color = kTitle, .bold = true});
  text("WallPictureHint", t, {{0.5f, 1}, {800, 36}, {0, -104}}, "WATCH A VIDEO TO HANG A PICTURE IN THE SHOP",
       {.fontSize = 22});
  Handle<WallPictureHandler> h(wph);
  // One thumbnail is built per picture frame in the refs. With no frames, the panel keeps just its
  // title, hint and back button.
  for (int i = 0; i < static_cast<int>(r.wallPictures.size()); ++i) {
    // Four columns at x = -450, -150, 150 and 450, in two rows: picture 5 lands at (-150, -100).
    // The grid holds eight, since a ninth would get the same place as picture 4.
    const Vec2 at{-450.0f + 300 * (i % 4), i < 4 ? 120.0f : -100.0f};
    ui::Image* thumb = image(std::string("PictureThumb").append(std::to_string(i)), t, {{0.5f, 0.5f}, {200, 150}, at},
                             Color::white(), "white");
    thumb->sprite = thumbnail(i);
    // The WATCH button is created next and lies over this word at nearly the same spot, so the
    // word comes into view when that button is hidden.
    text(std::string("PictureHung").append(std::to_string(i)), thumb->transform(), {{0.5f, 0}, {200, 40}, {0, -46}},
         "HUNG", {.fontSize = 22, .color = palette::kLaneYellow, .bold = true});
    ui::Button* unlock = button(std::string("PictureBtn").append(std::to_string(i)), thumb->transform(),
                                {{0.5f, 0}, {200, 46}, {0, -50}}, palette::kGoGreen, "WATCH", nullptr, {}, 22);
    onClick(unlock, [h, i] {
      if (h) h->SelectPic(i);
    });
    // Pictures and Buttons grow together, so the index sent to SelectPic matches the same frame
    // and button in both lists.
    wph->Pictures.emplace_back(r.wallPictures[static_cast<size_t>(i)]);
    wph->Buttons.emplace_back(&unlock->gameObject());
  }
  button("WallPictureBackBtn", t, {{0.5f, 0}, {220, 64}, {0, 40}}, palette::kBackRed, "BACK", &cm,
         "WallPicturelBackFun");
}

}  // namespace

// Must run after buildComputer, which adds the ComputerManager and sets the two panels filled
// here. If the computer, the HUD or that manager is absent, it returns without building anything.
// The menu and the pictures go inside the computer's panels, while the two screens with a camera
// view go on the HUD.
void buildDecorScreens(StationRefs& r) {
  if (!r.computer || !r.hud) return;
  auto* cm = r.computer->GetComponent<ComputerManager>();
  if (!cm) return;
  Transform& hud = r.hud->transform();
  decorationMenu(*cm);
  paintPacks(r, *cm, hud);
  colourShop(r, *cm, hud);
  wallPictures(r, *cm);
}

}  // namespace scenes::station
