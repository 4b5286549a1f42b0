/*
 * Answers questions about textures without decoding pixels or touching GL. The first query for a
 * name resolves its path, reads the size from the file's header and stores the result, failures
 * included, so the disk is visited once per name. An image passed to put takes over its entry,
 * even one already marked missing, and its pixels stay available through image.
 */
#include "platform/render/HeadlessTextures.h"

#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/TexturePath.h"

namespace rwd {

HeadlessTextures::HeadlessTextures(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

bool HeadlessTextures::readPngSize(const std::string& path, glm::ivec2& size) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (h[i] != sig[i]) return false;
  }
  // After the 8-byte signature come a 4-byte length and, at offset 12, the type of the first
  // chunk, then the width at 16 and the height at 20.
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  // Reads big-endian whatever the machine: bytes 0, 0, 7, 128 give 7 * 256 + 128 = 1920.
  auto be = [&](int o) {
    return (static_cast<std::uint32_t>(h[o]) << 24) | (static_cast<std::uint32_t>(h[o + 1]) << 16) |
           (static_cast<std::uint32_t>(h[o + 2]) << 8) | static_cast<std::uint32_t>(h[o + 3]);
  };
  std::uint32_t w = be(16), ht = be(20);
  // PNG caps sides at 2^31-1; the callers hold a side to kMaxSide.
  if (w == 0 || ht == 0 || w > 0x7fffffffu || ht > 0x7fffffffu) return false;
  // Written only once every check has passed, so a failed read leaves the caller's size alone;
  // lookup relies on this for its zero size.
  size = {static_cast<int>(w), static_cast<int>(ht)};
  return true;
}

HeadlessTextures::Entry& HeadlessTextures::lookup(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry e;
  std::string path, error;
  if (!TexturePath::resolve(assetsDir_, name, path, error)) {
    Log::error("texture refused: " + error);
    e.missing = true;
  } else if (!readPngSize(path, e.size)) {
    Log::error("texture \"" + std::string(name) + "\" not found or not a PNG: " + path);
    e.missing = true;
  } else if (e.size.x > kMaxSide || e.size.y > kMaxSide) {
    Log::error("texture \"" + std::string(name) + "\" refused: " + path + " declares " + std::to_string(e.size.x) + "x" +
               std::to_string(e.size.y) + " pixels (at most " + std::to_string(kMaxSide) + " a side)");
    e.size = glm::ivec2(0);
    e.missing = true;
  }
  return entries_.emplace(std::string(name), std::move(e)).first->second;
}

bool HeadlessTextures::has(std::string_view name) { return !lookup(name).missing; }

glm::ivec2 HeadlessTextures::size(std::string_view name) {
  Entry& e = lookup(name);
  return e.missing ? glm::ivec2(0) : e.size;
}

void HeadlessTextures::put(std::string_view name, ImageData image) {
  if (name.empty()) {
    Log::error("texture refused: an image cannot be put under an empty name");
    return;
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) {
    Log::error("texture \"" + std::string(name) + "\" refused: " + std::to_string(image.rgba.size()) + " bytes do not make a " +
               std::to_string(image.width) + "x" + std::to_string(image.height) + " RGBA image");
    return;
  }
  Entry& e = entries_[std::string(name)];
  e.size = {image.width, image.height};
  e.missing = false;
  e.hasImage = true;
  e.image = std::move(image);
}

// Looks only at the table and never at the disk. The pointer leads into the entry, whose image a
// later put under the same name overwrites.
const ImageData* HeadlessTextures::image(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.hasImage ? &it->second.image : nullptr;
}

}  // namespace rwd
