#pragma once

namespace rwd {

// The game's name as players see it.
inline constexpr const char* kGameName = "Runway Dock 3D";
// The release number (the project's version in CMakeLists.txt).
const char* gameVersion();
// The commit the binary was built from ("unknown" outside a git checkout; "-dirty" when the
// tree had changes). Both are defined in a file written at build time (cmake/BuildId.cmake).
const char* buildCommit();

}  // namespace rwd
