#pragma once
#include <cstdint>
#include <string>

// A random input script (README "Input scripts") for soak runs: up to four fingers that come
// down anywhere, drag about and lift, keys held for a while, mouse-wheel turns and now and then
// a lost window focus. The same seed gives the same script.
struct RandomInput {
  int width = 1280;  // the screen the positions fall on
  int height = 720;
  std::int64_t firstFrame = 0;  // no event before this frame

  // The script for frames [firstFrame, firstFrame + frames).
  std::string script(std::uint64_t seed, std::int64_t frames) const;
};
