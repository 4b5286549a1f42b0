/*
 * Turns names into GL texture ids, decoding an image file when its name is first asked for and
 * remembering the outcome, failures included. Callers can also put pixels under a name; big images
 * get their storage at once and their rows over later uploadPiece calls, with pieces_ counting the
 * unfinished ones. Image pixels are premultiplied on their way to GL. Small built-in textures
 * stand in for an empty name, a failed load and an unfinished upload. Creating, filling or
 * deleting textures needs the GL context to be current.
 */
#include "platform/render/GlTextures.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/HeadlessTextures.h"
#include "platform/render/TexturePath.h"

namespace rwd {
namespace {

// Premultiplied alpha lets linear filtering and mipmaps blend edges without dark halos.
std::vector<std::uint8_t> premultiplied(int w, int h, const std::uint8_t* rgba) {
  // Works on a copy, so the caller's pixels keep their straight alpha. `rgba` must hold at least w
  // * h * 4 bytes.
  std::vector<std::uint8_t> px(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    unsigned a = px[i + 3];
    // At alpha 255 the formula below returns the same value, so skipping only saves time.
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
    // truncation would give 100.
    for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>((px[i + c] * a + 127) / 255);
  }
  return px;
}

// A texture of w x h pixels; `rgba` null leaves its pixels to be filled later.
unsigned int upload(int w, int h, const std::uint8_t* rgba, bool mipmaps, bool nearest) {
  std::vector<std::uint8_t> px = rgba ? premultiplied(w, h, rgba) : std::vector<std::uint8_t>();
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Unpack alignment is state of the whole context, so it is set here rather than relying on what
  // earlier code left.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba ? px.data() : nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Each branch sets the minifying filter, because GL's default expects mipmaps and a texture
  // without them would be incomplete. `nearest` wins over `mipmaps`.
  if (nearest) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  return id;
}

bool validImage(std::string_view name, const ImageData& image) {
  if (name.empty()) {
    Log::error("texture refused: an image cannot be put under an empty name");
    return false;
  }
  // The range tests come first, so the product is taken only of positive sides up to 16384 and
  // cannot overflow: at most 2^30 bytes.
  if (image.width <= 0 || image.height <= 0 || image.width > 16384 || image.height > 16384 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) {
    Log::error("texture \"" + std::string(name) + "\" refused: " + std::to_string(image.rgba.size()) + " bytes do not make a " +
               std::to_string(image.width) + "x" + std::to_string(image.height) + " RGBA image");
    return false;
  }
  return true;
}

}  // namespace

GlTextures::GlTextures(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

GlTextures::~GlTextures() { releaseAll(); }

// Can be called repeatedly, as ids are zeroed. Afterwards files load again on demand and the
// built-in textures are remade on use, but put images are gone until they are put again.
void GlTextures::releaseAll() {
  for (auto& [name, e] : entries_) {
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = 0;
  }
  entries_.clear();
  // Clearing the table dropped the pending images too, so the count must follow.
  pieces_ = 0;
  for (unsigned int* id : {&placeholder_, &white_, &clear_}) {
    if (*id) glDeleteTextures(1, id);
    *id = 0;
  }
}

unsigned int GlTextures::placeholder() {
  if (!placeholder_) {
    std::uint8_t px[8 * 8 * 4];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        std::uint8_t* p = px + (y * 8 + x) * 4;
        // Squares of 2 x 2 pixels: (0,0) and (2,2) are on, (2,0) is off.
        bool on = ((x / 2) + (y / 2)) % 2 == 0;
        p[0] = on ? 255 : 40;
        p[1] = on ? 0 : 40;
        p[2] = on ? 255 : 40;
        p[3] = 255;
      }
    }
    placeholder_ = upload(8, 8, px, false, true);
  }
  return placeholder_;
}

unsigned int GlTextures::white() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, px, false, true);
  }
  return white_;
}

unsigned int GlTextures::clear() {
  if (!clear_) {
    const std::uint8_t px[4] = {0, 0, 0, 0};
    clear_ = upload(1, 1, px, false, true);
  }
  return clear_;
}

// Failures are stored like successes, so a bad name is tried and logged once instead of at each
// use. It stays missing until put() fills it or releaseAll() empties the table.
GlTextures::Entry& GlTextures::lookup(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry e;
  std::string path, error;
  glm::ivec2 declared{0};
  if (!TexturePath::resolve(assetsDir_, name, path, error)) {
    Log::error("texture refused: " + error);
    e.missing = true;
  } else if (HeadlessTextures::readPngSize(path, declared) &&
             (declared.x > HeadlessTextures::kMaxSide || declared.y > HeadlessTextures::kMaxSide)) {
    // Decoding it would take gigabytes and minutes before the upload failed anyway.
    Log::error("texture \"" + std::string(name) + "\" refused: " + path + " declares " + std::to_string(declared.x) + "x" +
               std::to_string(declared.y) + " pixels (at most " + std::to_string(HeadlessTextures::kMaxSide) + " a side)");
    e.missing = true;
  } else if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order of the machine, as
    // GL_RGBA with GL_UNSIGNED_BYTE reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba) {
      // Surfaces may pad rows; GL wants them packed.
      std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4u);
      for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, px.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
      }
      e.size = {rgba->w, rgba->h};
      // Mipmaps are left out here; glTexture() adds them when a caller first asks for them.
      e.id = upload(rgba->w, rgba->h, px.data(), false, false);
      SDL_FreeSurface(rgba);
    } else {
      Log::error("texture \"" + std::string(name) + "\" could not be converted: " + SDL_GetError());
      e.missing = true;
    }
  } else {
    Log::error("texture \"" + std::string(name) + "\" not found or unreadable: " + path + " (" + IMG_GetError() + ")");
    e.missing = true;
  }
  return entries_.emplace(std::string(name), e).first->second;
}

bool GlTextures::has(std::string_view name) { return !lookup(name).missing; }

// A put image reports its full size while its rows are still being uploaded.
glm::ivec2 GlTextures::size(std::string_view name) {
  Entry& e = lookup(name);
  return e.missing ? glm::ivec2(0) : e.size;
}

void GlTextures::put(std::string_view name, ImageData image) {
  if (!validImage(name, image)) return;
  // Searches the table directly instead of calling lookup(), which would try to load a file of
  // that name first.
  auto it = entries_.find(name);
  if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
  Entry& e = it->second;
  // A newer image cancels an unfinished one. pieces_ has to equal the number of entries with
  // pending pixels, or uploadPiece() would stop early or keep searching for nothing.
  if (!e.pending.rgba.empty()) {
    e.pending = {};
    --pieces_;
  }
  const std::size_t bytes = image.rgba.size();
  if (bytes > kPieceBytes) {
    // Storage now, pixels a band a frame (a full-size picture took a quarter of a second in
    // one call); it draws as nothing until the last band is up.
    if (!(e.id && e.put && e.size == glm::ivec2(image.width, image.height))) {
      // Storage is reused only for a put texture of the same size. One loaded from a file may have
      // mipmaps, and new rows in level 0 would leave the smaller levels showing the old picture.
      if (e.id) glDeleteTextures(1, &e.id);
      e.id = upload(image.width, image.height, nullptr, false, false);
    }
    e.size = {image.width, image.height};
    e.missing = false;
    e.put = true;
    e.pending = std::move(image);
    e.nextRow = 0;
    ++pieces_;
    return;
  }
  if (e.id && e.put && e.size == glm::ivec2(image.width, image.height)) {
    // Same size (a count-down redrawn each second): refill the texture in place.
    std::vector<std::uint8_t> px = premultiplied(image.width, image.height, image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return;
  }
  if (e.id) glDeleteTextures(1, &e.id);
  // Put images are mostly text redrawn often; mipmapping each one would cost every frame.
  e.id = upload(image.width, image.height, image.rgba.data(), false, false);
  e.size = {image.width, image.height};
  e.missing = false;
  e.put = true;
}

// One call spends a single byte budget across the pending images, premultiplying just the rows it
// sends, so the CPU work is spread out as well.
void GlTextures::uploadPiece() {
  std::size_t budget = kPieceBytes;
  for (auto it = entries_.begin(); pieces_ > 0 && budget > 0 && it != entries_.end(); ++it) {
    Entry& e = it->second;
    if (e.pending.rgba.empty()) continue;
    const int w = e.pending.width;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4u;
    // At least one row goes up even when it exceeds the budget, so a wide image still advances.
    // With 10000 bytes left and 4000 a row, two rows go; with 3000 left, one.
    const int rows = std::max(1, std::min(e.pending.height - e.nextRow, static_cast<int>(budget / rowBytes)));
    const std::uint8_t* band = e.pending.rgba.data() + static_cast<std::size_t>(e.nextRow) * rowBytes;
    std::vector<std::uint8_t> px = premultiplied(w, rows, band);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, e.nextRow, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    e.nextRow += rows;
    // The inner min stops the unsigned budget from wrapping round when that one row cost more than
    // was left.
    budget -= std::min(budget, static_cast<std::size_t>(rows) * rowBytes);
    if (e.nextRow >= e.pending.height) {
      // Empty pending pixels are the sign by which glTexture() starts returning the real texture.
      e.pending = {};
      --pieces_;
    }
  }
}

unsigned int GlTextures::glTexture(std::string_view name, bool mipmapped) {
  if (name.empty()) return white();
  Entry& e = lookup(name);
  if (e.missing) return placeholder();
  if (!e.pending.rgba.empty()) return clear();
  // Done once per file texture; from then on callers that did not ask for mipmaps get them too, as
  // the id is shared. Put images are left out because refilling them would not update the smaller
  // levels.
  if (mipmapped && !e.mipmapped && !e.put) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    e.mipmapped = true;
  }
  return e.id;
}

}  // namespace rwd
