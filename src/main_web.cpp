// The browser's entry point: the same game as the desktop's, set up once and then stepped one
// frame per display refresh by the browser, which owns the loop (nothing here may wait). The
// page (index.html, page.js, pre.js) gives the arguments from its query string, mounts the data
// folder and reports what happens to the player.
#include <emscripten.h>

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

void frame() {
  if (game->step()) return;
  const int status = game->end();
  emscripten_cancel_main_loop();
  pageEnded(status, status == 0 ? "The game has ended." : "The game stopped with an error.");
}

}  // namespace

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
  // 0: at the display's rate (requestAnimationFrame); main() does not return from here.
  emscripten_set_main_loop(&frame, 0, 1);
  return 0;
}
