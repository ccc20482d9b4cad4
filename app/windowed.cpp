// The windowed loop. One iteration: pump SDL events into engine::Input (keys, mouse, gamepad,
// window size; a left click on the scene or Tab captures the pointer for looking, Tab or Esc
// frees it), step the session by the real frame time times --speed (in slices of at most
// kMaxSliceSeconds of game time), gather and draw the 3D frame, draw the HUD, swap, and
// sleep out the rest of the frame when the swap does not wait for the display.
#include "app/windowed.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/script/script_runner.h"
#include "desktop/gl/driver_scope.h"
#include "desktop/gl/renderer.h"
#include "desktop/gl/screenshot.h"
#include "desktop/gl/window.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_frame.h"
#include "engine/ui/event_system.h"
#include "kits/ad_sdk/network_sdk.h"
#if GS_HAVE_DESKTOP_UI
#include "desktop/ui/ui_renderer.h"
#endif
#if GS_HAVE_DESKTOP_AUDIO
#include "desktop/audio/sdl_audio.h"
#endif

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxRealFrameSeconds = 0.25;  // a stall (drag, breakpoint) is not a leap
constexpr double kMaxSliceSeconds = 0.05;
// Together with the slice length this covers 64 * 0.05 = 3.2 s of game time a frame. Beyond that
// the number of slices stays at 64 and each one grows longer.
constexpr int kMaxSlicesPerFrame = 64;

// The three ranges rely on engine::Key listing its letters, digits and function keys in SDL's
// order without gaps: SDL_SCANCODE_C becomes Key::A + 2. Zero has its own case because SDL places
// it after 9. Scancodes name positions on the keyboard, so the player's layout does not change the
// mapping.
engine::Key keyFor(SDL_Scancode sc) {
  using engine::Key;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

// On false `out` is left untouched, and the caller's variable is uninitialised, so the result must
// be checked before using it.
bool gamepadButtonFor(Uint8 b, engine::GamepadButton& out) {
  using engine::GamepadButton;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

bool gamepadAxisFor(Uint8 a, engine::GamepadAxis& out) {
  using engine::GamepadAxis;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
    default: return false;
  }
}

// SDL numbers the middle button before the right one, while the engine's indices here put right at
// 1 and middle at 2. Side buttons give -1, and handle() drops them.
int mouseButtonFor(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Everything the window owns for one run, torn down in reverse order.
struct Desktop {
  desktop::Window window;
  desktop::GlRenderer renderer;
  engine::RenderFrame frame;
  // The one controller in use, or null. While it is open, further controllers are ignored.
  SDL_GameController* pad = nullptr;
  // Set when a left press was spent on capturing the pointer; the release that belongs to it must
  // then be kept from the game too.
  bool swallowLeftUp = false;
#if GS_HAVE_DESKTOP_UI
  desktop::UiRenderer ui;
  bool uiReady = false;
#endif
#if GS_HAVE_DESKTOP_AUDIO
  desktop::SdlAudio audio;
  bool audioOpen = false;
#endif

  // Runs also when open() gave up halfway, so each step has to cope with a part that was never set
  // up. The HUD and the renderer go before the window because freeing their GL objects needs its
  // context.
  ~Desktop() {
    desktop::DriverScope driver;
#if GS_HAVE_DESKTOP_AUDIO
    if (audioOpen) audio.close();
#endif
#if GS_HAVE_DESKTOP_UI
    if (uiReady) ui.shutdown();
#endif
    if (pad) SDL_GameControllerClose(pad);
    renderer.shutdown();
    window.close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // The window comes first because the renderer and the HUD need its GL context. A failure of
  // either the window or the renderer ends the run, while a missing HUD, sound or controller does
  // not.
  bool open(const Options& options, std::string& error) {
    const bool screenshot = options.screenshot.has_value();
    desktop::WindowOptions wo;
    wo.allowOffscreen = screenshot;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    desktop::DriverScope driver;
    if (!window.open(wo, error)) return false;
    if (!renderer.init(error)) return false;
#if GS_HAVE_DESKTOP_UI
    uiReady = ui.init(window.sdl(), window.glContext());
    if (!uiReady) std::fprintf(stderr, "gas-station: the HUD cannot be drawn; playing without it\n");
    // World-space canvases (bubbles over cars and customers) land where the main camera sees them.
    ui.setWorldProjector([](engine::Vec3 world, engine::Vec2& screen) {
      // Looked up on each call rather than captured, so a scene change that replaces the main
      // camera leaves no stale pointer here.
      engine::Camera* cam = engine::Camera::main();
      if (!cam) return false;
      engine::Vec3 p = cam->WorldToScreenPoint(world);
      screen = {p.x, p.y};
      // A point behind the camera would still project to some screen position; the depth test
      // reports it as not visible.
      return p.z > cam->nearClipPlane;
    });
#endif
    // A screenshot run feeds no input to the game, so it opens neither controllers nor sound.
    if (!screenshot) {
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
#if GS_HAVE_DESKTOP_AUDIO
      audioOpen = audio.open();
#endif
    }
    return true;
  }

  // Uses the drawable size in pixels, which can differ from the window's size on a high-density
  // display.
  void syncScreen() {
    int w = 0, h = 0;
    window.drawableSize(w, h);
    engine::Screen::setSize(w, h);
  }

  void draw() {
    int w = 0, h = 0;
    window.drawableSize(w, h);
    engine::buildRenderFrame(frame, w, h);
    desktop::DriverScope driver;
    renderer.render(frame);
#if GS_HAVE_DESKTOP_UI
    // Drawn after the scene so that the HUD lies on top of it.
    if (uiReady) ui.draw(w, h);
#endif
  }

  // Returns false when the player closed the window.
  bool pumpEvents(bool feedInput) {
    SDL_Event e;
    bool keepGoing = true;
    desktop::DriverScope driver;
    while (SDL_PollEvent(&e)) {
#if GS_HAVE_DESKTOP_UI
      // The HUD sees each event before handle() does, and only when input is being fed.
      if (uiReady && feedInput) ui.processEvent(e);
#endif
      // Checked before the input test, so closing the window is noticed in either mode. The loop
      // still drains the queue before returning.
      if (e.type == SDL_QUIT) keepGoing = false;
      if (!feedInput) continue;
      handle(e);
    }
    // The engine's flag is the request and the window follows it. F11 only sets the flag, so a
    // change made by the game takes the same route and is applied here once a pump.
    if (engine::Screen::fullScreen() != window.fullscreen()) window.toggleFullscreen();
    return keepGoing;
  }

  // Sets SDL's relative mode and the engine's flag together; changing one alone would let the
  // game's idea of the pointer drift from the real one.
  void capture(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    engine::Input::setPointerCaptured(on);
  }

  static bool pointerOverUi() {
    auto* es = engine::Runtime::current().findService<engine::ui::EventSystem>();
    // Without an event system nothing can be under the pointer, so a click counts as being on the
    // scene.
    return es && es->pointerOverUi();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // The system's auto-repeat is dropped, so a held key reaches the game as one press and one
        // release.
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) engine::Screen::setFullScreen(!window.fullscreen());
        // Tab frees or grabs the pointer; Esc frees it (and still reaches the game).
        if (down && e.key.keysym.scancode == SDL_SCANCODE_TAB) capture(!engine::Input::pointerCaptured());
        if (down && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) capture(false);
        engine::Key k = keyFor(e.key.keysym.scancode);
        if (k != engine::Key::Unknown) engine::Input::setKey(k, down);
        break;
      }
      case SDL_MOUSEMOTION:
        engine::Input::setMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        // Added rather than set, because one pump can deliver several motion events, each relative
        // to the one before.
        engine::Input::addMouseDelta({static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = mouseButtonFor(e.button.button);
        if (b < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A left click on the scene (not on the HUD) captures the pointer for looking
        // around; that click is only the grab, never a game click.
        if (b == 0 && down && !engine::Input::pointerCaptured() && !pointerOverUi()) {
          capture(true);
          swallowLeftUp = true;
          break;
        }
        // This relies on the press having set the flag. Without it the game would see a release
        // for a press it never got.
        if (b == 0 && !down && swallowLeftUp) {
          swallowLeftUp = false;
          break;
        }
        engine::Input::setMouseButton(b, down);
        break;
      }
      case SDL_MOUSEWHEEL: engine::Input::addMouseWheel(e.wheel.preciseY); break;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL also sends this event for controllers already plugged in when the subsystem starts,
        // so no separate scan is needed.
        if (!pad) {
          pad = SDL_GameControllerOpen(e.cdevice.which);
          engine::Input::setGamepadConnected(pad != nullptr);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // `which` is an instance id here but a device index in the added event, so the open
        // controller's instance id is what must be compared. The removal of another controller
        // changes nothing.
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
          SDL_GameControllerClose(pad);
          pad = nullptr;
          engine::Input::setGamepadConnected(false);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        engine::GamepadButton b;
        if (gamepadButtonFor(e.cbutton.button, b)) engine::Input::setGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        engine::GamepadAxis a;
        // SDL's axis values run from -32768 to 32767, so a full push to the negative end gives
        // about -1.00003 and the clamp brings it back to -1. Triggers start at 0 and end at 1.
        if (gamepadAxisFor(e.caxis.axis, a))
          engine::Input::setGamepadAxis(a, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Keys released while another window has the focus send no event here; without the reset
          // they would stay held in the game.
          engine::Input::reset();
          capture(false);
          // The release may go to another window. A flag left set would swallow the release of a
          // later, genuine click.
          swallowLeftUp = false;
          ad_sdk::net::AppStateNotifier::notify(ad_sdk::net::AppState::Background);
        }
        // The player coming back to the window is the application's return to the foreground.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          ad_sdk::net::AppStateNotifier::notify(ad_sdk::net::AppState::Foreground);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreen();
        break;
      default: break;
    }
  }
};

int screenshotRun(Session& session, Desktop& d) {
  const Options& opt = session.options();
  double at = opt.screenshotAt.value_or(0.0);
  d.syncScreen();
  // The same fixed frames as a headless run, and no input, so the picture shows the state a
  // headless run of the same seed reaches. At least one frame, so every Start has run.
  do {
    // Events are still taken so that the window stays responsive, but none reach the game and a
    // request to close is ignored.
    d.pumpEvents(false);
    session.frame(static_cast<float>(kFrameSeconds));
    session.account();
  } while (session.elapsed() < at && !session.finished());
  // Only the final state is drawn, and it is written without a swap, after which the back buffer's
  // content would be undefined.
  d.draw();
  int w = 0, h = 0;
  d.window.drawableSize(w, h);
  std::string error;
  if (!desktop::writeScreenshot(*opt.screenshot, w, h, error)) {
    std::fprintf(stderr, "gas-station: --screenshot: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Input is pumped once per drawn frame, then the game is stepped in slices, drawn once and
// swapped. Closing the window leaves the loop like a finished session does, with exit code 0.
int playRun(Session& session, Desktop& d) {
  const double speed = session.options().speed;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  d.syncScreen();
  while (!session.finished()) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    // Time since the previous iteration began, so drawing, swapping and sleeping all count towards
    // the next step.
    double real = std::min(static_cast<double>(frameStart - last) / freq, kMaxRealFrameSeconds);
    last = frameStart;
    if (!d.pumpEvents(true)) break;
    d.syncScreen();
    // The floor keeps the step above zero when two counter readings are almost equal.
    double game = std::max(real, 1e-4) * speed;
    // Rounded up so that a slice stays within the limit. A 1/60 s frame at speed 1 is one slice;
    // at speed 10 it is 0.167 s of game time, 0.167 / 0.05 = 3.3, so four slices of about 0.042 s.
    int slices = std::clamp(static_cast<int>(std::ceil(game / kMaxSliceSeconds)), 1, kMaxSlicesPerFrame);
    // The session may finish in the middle of a frame, and the remaining slices are then skipped.
    for (int i = 0; i < slices && !session.finished(); ++i) {
      session.frame(static_cast<float>(game / slices));
      session.account();
    }
    d.draw();
    // Must stand between the draw and the swap, while the finished picture is still in the back
    // buffer.
    ScriptRunner::serveScreenshot(session.runtime(), [&](const std::filesystem::path& f, std::string& e) {
      int w = 0, h = 0;
      d.window.drawableSize(w, h);
      return desktop::writeScreenshot(f, w, h, e);
    });
    d.window.swap();
    if (!d.window.vsync()) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
      // The cast drops the fraction of a millisecond: with 4 ms spent, 12.67 ms remain and the
      // sleep asked for is 12 ms.
      if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
  }
  return 0;
}

}  // namespace

int runWindowed(Session& session) {
  const bool screenshot = session.options().screenshot.has_value();
  int rc = 0;
  {
    // The inner block makes the destructor close the controller, renderer and window before
    // SDL_Quit() below shuts down the library they depend on.
    Desktop d;
    std::string error;
    if (!d.open(session.options(), error)) {
      std::fprintf(stderr, "gas-station: %s; run with --headless, or under xvfb-run\n", error.c_str());
      return 1;
    }
    rc = screenshot ? screenshotRun(session, d) : playRun(session, d);
  }
  desktop::DriverScope driver;
  SDL_Quit();
  return rc;
}

}  // namespace app
