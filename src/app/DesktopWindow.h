#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct SDL_Window;
union SDL_Event;

namespace rwd {

class KeyValueStore;
struct Options;

// What the game's window does on a desktop besides showing frames: full screen with F11 or
// Alt+Enter (and from the start with --fullscreen), its windowed size remembered in the store
// and restored at the next start (unless --size is given), and an end that keeps the game's
// state when the display takes the window away. It watches SDL's events beside the input
// source, which keeps reading them as before.
class DesktopWindow {
 public:
  // Attaches to the window of the current GL context (the renderer's), going full screen when
  // asked; does nothing without one.
  DesktopWindow(KeyValueStore& store, bool fullscreen);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // After each frame's events: switches full screen when a key asked for it and stores the
  // windowed size once it has settled. False when the window was destroyed from outside: the
  // game then ends as if it had been closed.
  bool update();
  // Called, once, when the display closes the connection under the game (the window destroyed
  // from outside, the X server gone); the process then ends with status 0. Only window state
  // may be written there: no call reaches the display any more.
  void onDisplayLost(std::function<void()> save);
  bool fullscreen() const;

  // Takes over what the display reports about the window going away (X11; nothing elsewhere).
  // Called before SDL starts video, which puts back the handlers it found when it stops.
  static void watchDisplay();
  // The size a window run opens with: --size when given, else the stored size when it reads
  // right, else the command line's default.
  static void startSize(const Options& options, KeyValueStore& store, int& width, int& height);
  // "WxH" with both from 16 to Options::kMaxSide.
  static bool parseSize(std::string_view text, int& width, int& height);
  // Shrinks a size to the first display's usable area (nothing without a display to ask).
  static void usableArea(int& width, int& height);
  // Why a window cannot be opened with the video driver SDL picked (`driver`), when the
  // player did not pick one (`requested`: SDL_VIDEODRIVER, may be null): a driver without a
  // display would run the game unseen. Empty when the window can open.
  static std::string displayProblem(const char* driver, const char* requested);

 private:
  static int watch(void* self, SDL_Event* event);
  void storeSize(bool now);
  KeyValueStore& store_;
  SDL_Window* window_ = nullptr;
  bool toggle_ = false;
  int storedW_ = 0, storedH_ = 0;
  std::uint64_t sizeChangedAt_ = 0;
  bool sizeChanged_ = false;
  std::uint64_t quietUntil_ = 0;  // size changes before this come from a full-screen switch
};

}  // namespace rwd
