/*
 * Chooses font files and turns text into RGBA images with SDL_ttf. The constructor settles on a
 * default face, map() ties names to other files, and render() goes from name to file to an open
 * font, then draws and copies the pixels. Open fonts are cached by file and size until
 * destruction, so repeated texts do not reopen files. When no usable font is found the object
 * still works, but render() returns false.
 */
#include "platform/overlay/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"

namespace rwd {

namespace {
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
}  // namespace

std::vector<std::string> Fonts::systemCandidates() {
  // The order is the preference: the constructor takes the first path that can be read.
  return {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
}

bool Fonts::readable(const std::string& file) {
  if (file.empty()) return false;
  // SDL's file reader also reaches files packaged inside the Android app.
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

// Tries the preferred file, then the system candidates, and settles for no default if neither
// works. Problems are logged rather than thrown.
Fonts::Fonts(std::string preferredFile) {
  // TTF_Init counts its callers, so every Fonts pairs one start with one stop.
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    Log::warning(std::string("font library failed to start: ") + TTF_GetError());
  }
  if (!preferredFile.empty()) {
    if (!readable(preferredFile)) {
      Log::warning("font file " + preferredFile + " cannot be read; looking for a system font");
    } else if (TTF_Font* probe = ttfReady_ ? TTF_OpenFont(preferredFile.c_str(), 16) : nullptr; ttfReady_ && !probe) {
      // A file that is no font would leave every text invisible: the system font stands in.
      Log::warning("font file " + preferredFile + " is not a font (" + TTF_GetError() + "); looking for a system font");
    } else {
      if (probe) TTF_CloseFont(probe);
      defaultFile_ = preferredFile;
    }
  }
  const bool fromSystem = defaultFile_.empty();
  if (fromSystem) {
    for (const auto& c : systemCandidates()) {
      if (readable(c)) {
        defaultFile_ = c;
        break;
      }
    }
  }
  if (defaultFile_.empty()) {
    Log::warning("no font found (install fonts-dejavu-core or name a font file); texts are not drawn");
    return;
  }
  // The game's display face is a heavy one; the bold DejaVu beside the default stands in for it.
  std::string bold = defaultFile_;
  if (auto pos = bold.rfind(".ttf"); pos != std::string::npos) {
    bold.insert(pos, "-Bold");
    // "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf". The name is mapped only when the default
    // came from the system list; with a preferred file it falls back to the default face like any
    // unmapped name.
    if (fromSystem && readable(bold)) names_["ALLSTAR4_2"] = bold;
  }
}

// Fonts must be closed before TTF_Quit shuts the library down. Failed opens are stored as null and
// skipped.
Fonts::~Fonts() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
  }
  open_.clear();
  if (ttfReady_) TTF_Quit();
}

void Fonts::map(std::string name, std::string file) {
  if (!readable(file)) {
    Log::warning("font file " + file + " for " + name + " cannot be read; using the default face");
    // An earlier mapping of the name is dropped as well, so the name really does go back to the
    // default.
    names_.erase(name);
    return;
  }
  names_[std::move(name)] = std::move(file);
}

const std::string& Fonts::fileFor(std::string_view name) const {
  auto it = names_.find(name);
  return it == names_.end() ? defaultFile_ : it->second;
}

// Returns the cached font for this file and size, or null if it could not be opened. The cache
// keeps ownership, so callers must not close it.
void* Fonts::open(const std::string& file, int sizePt) {
  auto key = std::make_pair(file, sizePt);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), sizePt);
  // The cache is per size but this flag is per file, so a broken file asked for at 12 and then 20
  // is tried twice and logged once.
  if (!font && !failed_[file]) {
    failed_[file] = true;
    Log::warning("font " + file + " failed to open: " + TTF_GetError());
  }
  // A failed open is remembered too, so a broken file is not retried every frame.
  open_[key] = font;
  return font;
}

bool Fonts::render(std::string_view fontName, int sizePt, std::string_view text, ImageData& out) {
  // Clearing first means a false return does not leave an earlier text's image in `out`.
  out = ImageData{};
  if (!ttfReady_ || text.empty() || !available()) return false;
  // Out-of-range sizes are drawn at the nearest limit: 0 becomes 1 and 600 becomes 512. Clamping
  // before the lookup also lets them share one cached font.
  const int size = std::clamp(sizePt, kMinSize, kMaxSize);
  auto* font = static_cast<TTF_Font*>(open(fileFor(fontName), size));
  if (!font) return false;
  // SDL_ttf needs a null-terminated string, which a string_view does not promise.
  const std::string line(text);
  // Blended text has one colour throughout, with the glyph shapes and smooth edges in the alpha
  // channel.
  const SDL_Color white{255, 255, 255, 255};
  // Wrap length 0 breaks lines only at '\n'.
  SDL_Surface* surface = line.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(font, line.c_str(), white)
                                                              : TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), white, 0);
  if (!surface) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4u;
  // The surface may pad its rows, so the source moves by pitch and the destination by rowBytes.
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out.width > 0 && out.height > 0;
}

}  // namespace rwd
