#include "app/DesktopWindow.h"

#include <algorithm>

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef RWD_HAVE_X11
#include <X11/Xlib.h>
#endif

#include "app/Options.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"

namespace rwd {

namespace {

// A size is stored once it has not changed for this long (a window dragged larger sends many).
constexpr std::uint64_t kSizeSettleMs = 500;
// Sizes reported this soon after a switch of full screen belong to the switch (the display
// size, or the way back to the windowed size, which may arrive after the flag has changed).
constexpr std::uint64_t kSwitchQuietMs = 1000;

std::function<void()>& displayLostSave() {
  static std::function<void()> save;
  return save;
}

// Set when the display reports the game's window gone (destroyed by another program).
bool windowGone = false;

#ifdef RWD_HAVE_X11
XErrorHandler previousErrorHandler = nullptr;

// A window destroyed by another program leaves the connection open, and every later drawing
// request fails with BadWindow or BadDrawable, which Xlib's own handler answers by ending the
// process: the game takes them as the window gone and ends on its own. Other errors go on to
// the handler there was.
int windowError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    windowGone = true;
    return 0;
  }
  return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

// Xlib calls this when the connection to the X server breaks (the window killed from outside,
// the server gone) and ends the process when it returns: end it here, the game's state saved.
int displayLost(Display*) {
  std::fputs("runwaydock: the display closed the game's window; the game's state is saved\n", stderr);
  if (auto& save = displayLostSave()) save();
  std::fflush(nullptr);
  std::_Exit(0);
}
#endif

}  // namespace

DesktopWindow::DesktopWindow(KeyValueStore& store, bool fullscreen) : store_(store) {
  window_ = SDL_GL_GetCurrentWindow();
  if (!window_) return;
  SDL_AddEventWatch(&DesktopWindow::watch, this);
  // The window opened at the stored size, or at --size, which is not stored unless the player
  // then resizes the window.
  if (!parseSize(store_.getString(settings::kWindowSize), storedW_, storedH_)) storedW_ = storedH_ = 0;
  if (fullscreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::warning(std::string("cannot go full screen: ") + SDL_GetError());
  }
}

void DesktopWindow::watchDisplay() {
#ifdef RWD_HAVE_X11
  XSetIOErrorHandler(&displayLost);
  if (XErrorHandler before = XSetErrorHandler(&windowError); before != &windowError) previousErrorHandler = before;
#endif
}

DesktopWindow::~DesktopWindow() {
  if (!window_) return;
  SDL_DelEventWatch(&DesktopWindow::watch, this);
  storeSize(true);
  displayLostSave() = nullptr;
}

void DesktopWindow::onDisplayLost(std::function<void()> save) {
  // The window's size is known without asking the display.
  displayLostSave() = [this, save = std::move(save)] {
    storeSize(true);
    if (save) save();
  };
}

bool DesktopWindow::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

int DesktopWindow::watch(void* self, SDL_Event* event) {
  auto& w = *static_cast<DesktopWindow*>(self);
  if (event->type == SDL_KEYDOWN && !event->key.repeat) {
    const SDL_Keycode k = event->key.keysym.sym;
    const bool alt = (event->key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) w.toggle_ = true;
  } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
             SDL_GetTicks64() >= w.quietUntil_) {
    w.sizeChanged_ = true;
    w.sizeChangedAt_ = SDL_GetTicks64();
  }
  return 1;
}

bool DesktopWindow::update() {
  if (!window_) return true;
  if (windowGone) {
    Log::warning("the game's window was closed from outside; the game ends");
    return false;
  }
  if (toggle_) {
    toggle_ = false;
    const Uint32 to = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, to) != 0) Log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
    sizeChanged_ = false;
    quietUntil_ = SDL_GetTicks64() + kSwitchQuietMs;
  }
  storeSize(false);
  return true;
}

void DesktopWindow::storeSize(bool now) {
  if (!sizeChanged_ || (!now && SDL_GetTicks64() - sizeChangedAt_ < kSizeSettleMs)) return;
  sizeChanged_ = false;
  // Full screen is not a size to come back to: the window keeps its windowed size meanwhile.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window stretched past the display (a tool can) is not a size to open at next time.
  usableArea(w, h);
  if (w < 16 || h < 16 || (w == storedW_ && h == storedH_)) return;
  storedW_ = w;
  storedH_ = h;
  store_.setString(settings::kWindowSize, std::to_string(w) + "x" + std::to_string(h));
}

void DesktopWindow::startSize(const Options& options, KeyValueStore& store, int& width, int& height) {
  width = options.width;
  height = options.height;
  if (options.sizeGiven) return;
  int w = 0, h = 0;
  if (parseSize(store.getString(settings::kWindowSize), w, h)) {
    width = w;
    height = h;
  }
  // A stored size larger than the display opens at the display's usable area at most.
  usableArea(width, height);
}

void DesktopWindow::usableArea(int& width, int& height) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w < 16 || r.h < 16) return;
  width = std::min(width, r.w);
  height = std::min(height, r.h);
}

bool DesktopWindow::parseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  const auto rw = std::from_chars(text.data(), text.data() + x, w);
  const auto rh = std::from_chars(text.data() + x + 1, end, h);
  if (rw.ec != std::errc() || rw.ptr != text.data() + x || rh.ec != std::errc() || rh.ptr != end) return false;
  if (w < 16 || h < 16 || w > Options::kMaxSide || h > Options::kMaxSide) return false;
  width = w;
  height = h;
  return true;
}

std::string DesktopWindow::displayProblem(const char* driver, const char* requested) {
  if (requested && *requested) return {};  // the player asked for this driver
  const std::string d = driver ? driver : "";
  if (d != "offscreen" && d != "dummy" && d != "evdev") return {};
  return "there is no display to open the game's window on (no X11 or Wayland display found: DISPLAY and WAYLAND_DISPLAY "
         "are not set or cannot be reached); run it with --offscreen to draw without one";
}

}  // namespace rwd
