/*
 * Turns the command line into options and returns the App's result as the exit status; arguments
 * that do not parse end with 2, help or version with 0, all before an App is made.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/App.h"
#include "app/Version.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rwd::Options options;
  std::string error;
  if (!options.parse(args, error)) {
    rwd::Log::error(error);
    std::fputs(rwd::Options::usage().c_str(), stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(rwd::Options::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s (commit %s)\n", rwd::kGameName, rwd::BuildIdentity::version(), rwd::BuildIdentity::id());
    return 0;
  }
  rwd::App app;
  return app.run(options);
}
