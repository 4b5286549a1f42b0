#pragma once

namespace rwd {

// The build's one identity, which --version prints and every replay carries: a replay is
// played back only by the build that recorded it, since any change to the game may change what
// the same input does. Defined in a file written at every build (cmake/BuildId.cmake).
struct BuildIdentity {
  // The commit the binary was built from ("-dirty" when the tree had changes, "unknown" outside
  // a git checkout), or the build setting RWD_BUILD_ID when it is set.
  static const char* id();
  // The game's version (the project's version in CMakeLists.txt).
  static const char* version();
};

}  // namespace rwd
