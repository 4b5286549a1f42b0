#pragma once

namespace rwd {

// The game's name as players see it.
inline constexpr const char* kGameName = "Runway Dock 3D";

}  // namespace rwd
