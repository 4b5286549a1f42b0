#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/GameRun.h"

// What the picture suites share: a run that photographs the game offscreen at the same moments
// on every machine, and the pictures read back.

// Offscreen at w x h, high quality, no remote configuration, frames of 1/60 s; `screenshot` is
// written at the run's last frame and, named after it, at the frames `at` (only those are drawn).
inline void photograph(GameRun& run, int w, int h, const std::string& screenshot, std::vector<std::int64_t> at) {
  run.options.mode = rwd::RunMode::Offscreen;
  run.options.width = w;
  run.options.height = h;
  run.options.quality = "high";
  run.options.configUrl = "";
  run.options.configUrlGiven = true;
  run.options.frameTimes = {1.f / 60.f};
  run.options.screenshot = screenshot;
  run.options.screenshotAt = std::move(at);
}

// A PNG's pixels, RGBA rows top to bottom.
struct Photo {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

inline bool readPhoto(const std::string& png, Photo& out) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  out.w = s->w;
  out.h = s->h;
  out.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::copy(row, row + s->w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * s->w * 4);
  }
  SDL_FreeSurface(s);
  return true;
}
