// The browser's entry point: the same game as the desktop's, set up once and then stepped one
// frame per display refresh by the browser, which owns the loop (nothing here may wait). The
// page (index.html, page.js, pre.js) gives the arguments from its query string, mounts the data
// folder and reports what happens to the player.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/log/Log.h"

namespace {

// What a page may be given (its query string, ?scene=LEVEL3&quality=low): the others name
// files, windows or test runs, which mean nothing in a page.
constexpr const char* kPageOptions[] = {"--scene", "--quality", "--config-url", "--ads"};

// The data folder (a browser file system kept in IndexedDB, mounted by pre.js before main) and
// the packed game data.
constexpr const char* kDataDir = "/save";
constexpr const char* kAssetsDir = "/assets";

rwd::App* game = nullptr;

extern "C" void rwd_keep_page_functions();  // web/library.js

EM_JS(void, pageEnded, (int status, const char* message), {
  if (Module.gameEnded) Module.gameEnded(status, UTF8ToString(message));
});

// Stepped frames: a test that drives the page asks for frames one batch at a time, each 1/60 s of
// game time, so input it gives between batches lands on the frame it was meant for, however
// fast the machine draws. -1: not stepped (the player's page).
int framesAllowed = -1;

void frame() {
  if (framesAllowed == 0) return;
  if (framesAllowed > 0) --framesAllowed;
  if (game->step()) return;
  const int status = game->end();
  emscripten_cancel_main_loop();
  pageEnded(status, status == 0 ? "The game has ended." : "The game stopped with an error.");
}

}  // namespace

// What the page's tests reach through Module (web/pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* rwd_state_json() {
  static std::string text;
  text = game ? game->stateJson() : "{}";
  return text.c_str();
}

// "x,y,width,height" of the widget of object `name` in the frame's pixels (y from the bottom),
// "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* rwd_widget_rect(const char* name) {
  static std::string text;
  float r[4];
  text.clear();
  if (game && name && game->widgetRect(name, r)) {
    text = std::to_string(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2]) + "," + std::to_string(r[3]);
  }
  return text.c_str();
}

// "x,y" where the main camera draws the object `name`, or the world point (x, y, z) when `name`
// is empty, in the frame's pixels (y from the bottom); "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* rwd_screen_point(const char* name, float x, float y, float z) {
  static std::string text;
  float world[3] = {x, y, z};
  float p[2];
  text.clear();
  if (game && (!name || !*name || game->objectPosition(name, world)) && game->screenPoint(world, p)) {
    text = std::to_string(p[0]) + "," + std::to_string(p[1]);
  }
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int rwd_saved_int(const char* key) { return game && key ? game->savedInt(key) : 0; }

EMSCRIPTEN_KEEPALIVE void rwd_step_frames(int n) {
  if (framesAllowed < 0 && game) game->setFrameSeconds(1.f / 60.f);
  framesAllowed = std::max(framesAllowed, 0) + std::max(n, 0);
}

EMSCRIPTEN_KEEPALIVE int rwd_frames_left() { return framesAllowed; }

}  // extern "C"

int main(int argc, char** argv) {
  rwd_keep_page_functions();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  for (std::size_t i = 0; i < args.size(); i += 2) {
    bool known = false;
    for (const char* o : kPageOptions) known = known || args[i] == o;
    if (!known || i + 1 >= args.size()) {
      const std::string error = "the page takes only scene, quality, config-url and ads (given: \"" + args[i] + "\")";
      rwd::Log::error(error);
      pageEnded(2, error.c_str());
      return 2;
    }
  }
  args.insert(args.end(), {"--data-dir", kDataDir, "--assets", kAssetsDir});
  rwd::Options options;
  std::string error;
  if (!options.parse(args, error)) {
    rwd::Log::error(error);
    pageEnded(2, error.c_str());
    return 2;
  }
  static rwd::App app;
  game = &app;
  if (const int status = app.begin(options); status != rwd::App::kRunning) {
    pageEnded(status, "The game could not start.");
    return status;
  }
  // A test's page (?steps) starts held, and runs the frames it asks for.
  if (EM_ASM_INT({ return Module.steppedFromStart ? 1 : 0; })) {
    framesAllowed = 0;
    app.setFrameSeconds(1.f / 60.f);
  }
  // 0: at the display's rate (requestAnimationFrame); main() does not return from here.
  emscripten_set_main_loop(&frame, 0, 1);
  return 0;
}
