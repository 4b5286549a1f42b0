#pragma once
#include <string>

namespace rwd {

// The identity of this build that replays carry: a replay is played back only by the build
// that recorded it, since any change to the game may change what the same input does.
struct BuildIdentity {
  // The commit the build was configured from ("unknown" outside a git checkout).
  static std::string id();
  // The game's version.
  static std::string version();
};

}  // namespace rwd
