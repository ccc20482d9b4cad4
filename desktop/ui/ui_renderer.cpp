// The UI model drawn with ImGui's background draw list: world-space canvases first, then
// overlays in sorting order; within a canvas, objects in hierarchy order (a parent under
// its children, earlier siblings under later ones), exactly the reverse of hit-testing.
#include "desktop/ui/ui_renderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "desktop/ui/ui_fonts.h"
#include "desktop/ui/ui_text_cache.h"
#include "desktop/ui/ui_textures.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace desktop {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

// Turns the UI model into ImGui draw commands once per frame. draw() starts an ImGui frame, walks
// each canvas's object tree recursively, then renders and lets the caches drop what has died.
// Every shape is computed in its widget's own space, taken to canvas space by its Placement and to
// the screen by a Mapper, which hides whether the canvas is an overlay or stands in the world.
// init() must succeed before anything is drawn, and shutdown() needs the GL context still current.
ImU32 toImColor(Color c) {
  // Clamping keeps a channel from spilling into its neighbours when packed: 1.2 becomes 255, and
  // 0.5 becomes 128.
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// ImGui's texture id is opaque; the OpenGL backend turns it back into the GL name.
ImTextureID texId(unsigned gl) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(gl)); }

// Canvas units to screen pixels, for one root canvas.
struct Mapper {
  ui::Affine2 overlay;  // overlay canvases
  const engine::Transform* world = nullptr;  // world-space canvases
  const UiRenderer::Projector* project = nullptr;

  // Overlay points always map. World points fail when the projector rejects them, and `out` is
  // then left unset.
  bool map(Vec2 c, ImVec2& out) const {
    if (!world) {
      Vec2 s = overlay.apply(c);
      out = {s.x, s.y};
      return true;
    }
    Vec2 s;
    if (!(*project)(world->TransformPoint({c.x, c.y, 0}), s)) return false;
    out = {s.x, s.y};
    return true;
  }
  // Screen pixels per unit of the widget's own space, around its rectangle.
  float pixelsPerUnit(const ui::Placement& p) const {
    // In the world the scale is measured, not known: the left edge is projected and its length
    // divided by its height. An edge 2 units high that spans 300 pixels gives 150. Zero means an
    // end could not be projected, and drawText() then skips the text.
    if (!world) return (overlay * p.toCanvas).uniformScale();
    ImVec2 a, b;
    float h = p.local.h > 0 ? p.local.h : 1;
    if (!map(p.toCanvas.apply({p.local.x, p.local.y}), a) ||
        !map(p.toCanvas.apply({p.local.x, p.local.y + h}), b))
      return 0;
    return std::hypot(b.x - a.x, b.y - a.y) / h;
  }
  bool axisAligned(const ui::Placement& p) const { return !world && (overlay * p.toCanvas).axisAligned(); }
};

}  // namespace

struct UiRenderer::Impl {
  bool ready = false;
  UiFonts fonts;
  UiTextures textures;
  UiTextCache texts;
  Projector projector;
  // Framebuffer pixels per screen pixel, set anew by each draw().
  float fbScale = 1;
  std::uint64_t lastCounter = 0;
  // Belongs to ImGui and is fetched again each frame, after NewFrame().
  ImDrawList* dl = nullptr;

  void drawCanvas(ui::Canvas& c);
  void drawFocus(const ui::Selectable& s);
  void drawTree(const GameObject& go, const ui::Placement& p, const Mapper& m);
  void drawImage(const ui::Image& img, const ui::Placement& p, const Mapper& m, Color tint);
  void drawRaw(const ui::RawImage& img, const ui::Placement& p, const Mapper& m, Color tint);
  void drawText(const ui::Text& t, const ui::Placement& p, const Mapper& m);
  bool fan(ImTextureID tex, const Vec2* local, const Vec2* uv, int count, const ui::Placement& p,
           const Mapper& m, ImU32 col);
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

bool UiRenderer::init(SDL_Window* window, void* glContext) {
  if (impl_->ready) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The window loop owns the cursor (it captures it for mouse look).
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  // Fonts have to be in the atlas before the OpenGL backend builds it, which happens at its first
  // new frame.
  impl_->fonts.load(*io.Fonts);
  bool sdl = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  if (!sdl || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    engine::Log::Error("The UI renderer could not start its SDL or OpenGL backend.");
    // Undo just what started: the SDL backend may be up when the OpenGL one fails.
    if (sdl) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  impl_->ready = true;
  return true;
}

void UiRenderer::processEvent(const SDL_Event& event) {
  if (impl_->ready) ImGui_ImplSDL2_ProcessEvent(&event);
}

void UiRenderer::shutdown() {
  if (!impl_->ready) return;
  // Deletes GL textures, so it needs the context that the window loop still holds.
  impl_->textures.clear();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  impl_->ready = false;
}

// An empty projector turns world-space canvases off.
void UiRenderer::setWorldProjector(Projector projector) { impl_->projector = std::move(projector); }

bool UiRenderer::hasTrueTypeFonts() const { return impl_->fonts.trueType(); }

void UiRenderer::draw(int drawableWidth, int drawableHeight) {
  Impl& d = *impl_;
  int sw = engine::Screen::width(), sh = engine::Screen::height();
  // A minimised window can report a zero size, which would divide by zero in the framebuffer scale
  // below.
  if (!d.ready || sw <= 0 || sh <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
  ImGui_ImplOpenGL3_NewFrame();
  // Not the SDL backend's NewFrame: it would show the cursor and capture the mouse, which
  // the window loop owns (mouse look). Nothing here reads ImGui's input.
  ImGuiIO& io = ImGui::GetIO();
  std::uint64_t now = SDL_GetPerformanceCounter();
  // The first frame has no earlier counter to subtract, so it assumes a sixtieth of a second.
  double dt = d.lastCounter ? static_cast<double>(now - d.lastCounter) / SDL_GetPerformanceFrequency() : 1.0 / 60;
  d.lastCounter = now;
  // ImGui requires a positive time step, even if two frames read the same counter value.
  io.DeltaTime = static_cast<float>(std::max(dt, 1e-6));
  io.DisplaySize = ImVec2(static_cast<float>(sw), static_cast<float>(sh));
  // Layout stays in screen units while ImGui scales the output: a screen 1280 wide on a 2560
  // drawable gives 2.
  io.DisplayFramebufferScale = ImVec2(static_cast<float>(drawableWidth) / sw,
                                      static_cast<float>(drawableHeight) / sh);
  d.fbScale = io.DisplayFramebufferScale.y;
  ImGui::NewFrame();
  d.dl = ImGui::GetBackgroundDrawList();
  // Without a runtime or an event system the frame is still finished, just empty, so NewFrame()
  // and Render() stay paired.
  if (engine::Runtime::exists())
    if (auto* es = engine::Runtime::current().findService<ui::EventSystem>())
    {
      for (ui::Canvas* c : es->canvases()) d.drawCanvas(*c);
      if (ui::Selectable* f = es->gamepadFocus()) d.drawFocus(*f);
    }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // After rendering, because the draw commands refer to textures by GL name until then.
  d.textures.collect();
  d.texts.collect();
}

// ---------------------------------------------------------------------------------------
// [SECTION] Walking the canvases

void UiRenderer::Impl::drawCanvas(ui::Canvas& c) {
  if (!c.isActiveAndEnabled()) return;
  Mapper m;
  if (c.renderMode == ui::RenderMode::WorldSpace) {
    if (!projector) return;
    Vec3 s = c.transform().lossyScale();
    // A canvas flattened to zero on either axis has no area to draw.
    if (s.x == 0 || s.y == 0) return;
    m.world = &c.transform();
    // The mapper borrows pointers to the canvas and the projector, so it must not outlive this
    // call.
    m.project = &projector;
  } else {
    m.overlay = ui::CanvasToScreen(c);
  }
  drawTree(c.gameObject(), ui::RootPlacement(c), m);
}

void UiRenderer::Impl::drawTree(const GameObject& go, const ui::Placement& p, const Mapper& m) {
  // The tint reaches the images on the button's own object, not its children and not text. A
  // disabled button leaves them untinted.
  const auto* button = go.GetComponent<ui::Button>();
  Color tint = button && button->isActiveAndEnabled() ? button->tint() : Color::white();
  for (const auto& comp : go.components()) {
    auto* g = dynamic_cast<const ui::Graphic*>(comp.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    if (auto* img = dynamic_cast<const ui::Image*>(g)) drawImage(*img, p, m, tint);
    else if (auto* raw = dynamic_cast<const ui::RawImage*>(g)) drawRaw(*raw, p, m, tint);
    else if (auto* text = dynamic_cast<const ui::Text*>(g)) drawText(*text, p, m);
  }
  for (const engine::Transform* t : go.transform().children()) {
    const GameObject& k = t->gameObject();
    if (!k.activeSelf()) continue;
    // A disabled nested canvas hides its whole subtree. An enabled one is drawn here as part of
    // its parent, with the same mapper.
    if (const auto* nested = k.GetComponent<ui::Canvas>(); nested && !nested->enabled()) continue;
    ui::Placement cp = ui::ChildPlacement(p, k);
    // A placement collapsed to nothing would collapse its descendants too, so the branch ends
    // here.
    if (cp.toCanvas.degenerate()) continue;
    drawTree(k, cp, m);
  }
}

// A bright ring round the gamepad's focus, over everything, with a dark edge so that it
// reads on light and dark faces alike.
void UiRenderer::Impl::drawFocus(const ui::Selectable& s) {
  const ui::Rect r = ui::ScreenRect(s.gameObject());
  constexpr float kGap = 5;
  const ImVec2 lo(r.x - kGap, r.y - kGap), hi(r.xMax() + kGap, r.yMax() + kGap);
  // Half the height is the roundest a corner can be. A 20-pixel-high widget gets a 30-pixel ring
  // with radius 15; taller ones stop at 20.
  const float round = std::min((hi.y - lo.y) / 2, 20.0f);
  // Both strokes are centred on the same line, so the 4-pixel one on top leaves 2 dark pixels on
  // either side.
  dl->AddRect(lo, hi, IM_COL32(20, 20, 30, 230), round, 0, 8);
  dl->AddRect(lo, hi, IM_COL32(255, 224, 64, 255), round, 0, 4);
}

// ---------------------------------------------------------------------------------------
// [SECTION] Images

// A triangle fan (local[0] at its centre) from the widget's own space to the screen.
bool UiRenderer::Impl::fan(ImTextureID tex, const Vec2* local, const Vec2* uv, int count,
                           const ui::Placement& p, const Mapper& m, ImU32 col) {
  // The array bounds `count`, which must be from 3 to 8.
  std::array<ImVec2, 8> screen;
  for (int i = 0; i < count; ++i)
    if (!m.map(p.toCanvas.apply(local[i]), screen[i])) return false;
  dl->PushTextureID(tex);
  // A fan of n points has n - 2 triangles: 4 points take 2 triangles and 6 indices.
  dl->PrimReserve((count - 2) * 3, count);
  // Read after PrimReserve(), which may restart the index count, and before PrimWriteVtx(), which
  // advances it.
  auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  for (int i = 1; i + 1 < count; ++i) {
    dl->PrimWriteIdx(base);
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  for (int i = 0; i < count; ++i) dl->PrimWriteVtx(screen[i], ImVec2(uv[i].x, uv[i].y), col);
  dl->PopTextureID();
  return true;
}

void UiRenderer::Impl::drawImage(const ui::Image& img, const ui::Placement& p, const Mapper& m,
                                 Color tint) {
  Color c = img.color * tint;
  if (c.a <= 0) return;
  ui::FillShape shape = ui::ImageFill(img);
  // Fewer than three points enclose no area, so there is nothing to fill.
  if (shape.count < 3) return;
  const ui::SpriteRef& s = img.activeSprite();
  // An image with no sprite draws as a plain coloured shape through the white one.
  unsigned gl = textures.get(s ? s : ui::Sprites::get("white"));
  if (!gl) return;
  ui::Rect box = ui::AspectBox(img, {p.local.w, p.local.h});
  std::array<Vec2, 8> local, uv;
  for (int i = 0; i < shape.count; ++i) {
    Vec2 q = shape.points[i];
    // Both the box and the shape's points are fractions. With a box at x 0.25 and width 0.5 in a
    // widget 200 wide, the point x = 1 lands at 150.
    local[i] = {p.local.x + (box.x + q.x * box.w) * p.local.w, p.local.y + (box.y + q.y * box.h) * p.local.h};
    uv[i] = {q.x, 1 - q.y};  // pixel rows run from the top
  }
  fan(texId(gl), local.data(), uv.data(), shape.count, p, m, toImColor(c));
}

void UiRenderer::Impl::drawRaw(const ui::RawImage& img, const ui::Placement& p, const Mapper& m,
                               Color tint) {
  Color c = img.color * tint;
  if (c.a <= 0) return;
  // A native texture is already a GL name and bypasses the sprite cache, which neither uploads nor
  // frees it.
  unsigned gl = img.nativeTexture ? static_cast<unsigned>(img.nativeTexture) : textures.get(img.texture);
  if (!gl) return;
  const ui::Rect& r = p.local;
  const ui::Rect& uv = img.uvRect;
  float v0 = uv.y, v1 = uv.y + uv.h;
  // A native texture (a render target) keeps its first row at the bottom.
  if (img.nativeTexture) {
    // For a full uvRect the lower corners sample v = 1 from a sprite but v = 0 from a native
    // texture.
    v0 = 1 - v0;
    v1 = 1 - v1;
  }
  Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  Vec2 uvs[4] = {{uv.x, v1}, {uv.x + uv.w, v1}, {uv.x + uv.w, v0}, {uv.x, v0}};
  fan(texId(gl), local, uvs, 4, p, m, toImColor(c));
}

// ---------------------------------------------------------------------------------------
// [SECTION] Text

void UiRenderer::Impl::drawText(const ui::Text& t, const ui::Placement& p, const Mapper& m) {
  if (t.text.empty() || t.color.a <= 0) return;  // tags multiply the text's alpha
  // Framebuffer pixels per text unit: 2 screen pixels per unit at a framebuffer scale of 1.5 give
  // 3.
  float ppu = m.pixelsPerUnit(p) * fbScale;
  if (ppu <= 0) return;
  // Must precede layout(), which measures through `fonts` and so depends on this scale.
  fonts.setPixelScale(ppu);
  const ui::TextLayout& layout = texts.layout(t, p.local.w, p.local.h, ppu, fonts);
  bool snap = m.axisAligned(p);
  ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  // All fonts share the atlas texture, so one push serves every piece.
  dl->PushTextureID(atlas);
  for (const ui::PlacedText& piece : layout.pieces) {
    ImU32 col = toImColor(piece.style.color);
    if ((col >> IM_COL32_A_SHIFT) == 0) continue;
    // The same size and scale as in measuring, so the glyph advances match the widths the layout
    // used.
    ImFont* font = fonts.pick(piece.style.size * ppu, piece.style.bold);
    float scale = piece.style.size / font->FontSize;
    float penX = p.local.x + piece.x;
    float top = p.local.yMax() - piece.y;
    // Whole pixels for upright text keep the glyphs sharp.
    ImVec2 shift(0, 0);
    if (snap) {
      ImVec2 at;
      m.map(p.toCanvas.apply({penX, top}), at);
      // One shift for the whole piece, taken at its starting point, so the spacing between glyphs
      // is unchanged. At x = 10.3 and framebuffer scale 2, 20.6 rounds to 21, giving a shift of
      // 0.2.
      shift = ImVec2(std::round(at.x * fbScale) / fbScale - at.x, std::round(at.y * fbScale) / fbScale - at.y);
    }
    const char* s = piece.text.data();
    const char* end = s + piece.text.size();
    while (s < end) {
      unsigned int ch = 0;
      int n = ImTextCharFromUtf8(&ch, s, end);
      // Moves on by at least one byte, so malformed text cannot stall the loop.
      s += n > 0 ? n : 1;
      const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(ch));
      if (!g) continue;
      // Blank glyphs such as the space have no quad but still advance the pen.
      if (g->Visible) {
        float x0 = penX + g->X0 * scale, x1 = penX + g->X1 * scale;
        // Glyph offsets grow downwards from the line's top, while the widget's y grows upwards,
        // hence the subtraction.
        float y0 = top - g->Y0 * scale, y1 = top - g->Y1 * scale;
        ImVec2 q[4];
        Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // TL TR BR BL
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) {
          ok = m.map(p.toCanvas.apply(corners[i]), q[i]);
          q[i].x += shift.x;
          q[i].y += shift.y;
        }
        // A corner that cannot be projected drops just this glyph; the pen still advances.
        if (ok) {
          dl->PrimReserve(6, 4);
          dl->PrimQuadUV(q[0], q[1], q[2], q[3], ImVec2(g->U0, g->V0), ImVec2(g->U1, g->V0),
                         ImVec2(g->U1, g->V1), ImVec2(g->U0, g->V1), col);
        }
      }
      penX += g->AdvanceX * scale;
    }
  }
  dl->PopTextureID();
}

}  // namespace desktop
