#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/Textures.h"

namespace rwd {

// The texture table of runs without GL: a texture's size comes from its PNG header (no pixels
// are decoded), images put by code are kept in memory. A missing texture is logged once.
class HeadlessTextures : public Textures {
 public:
  explicit HeadlessTextures(std::string assetsDir);
  // True when put, or when <assets>/ui/<name>.png is a readable PNG.
  bool has(std::string_view name) override;
  // The size from the PNG header or the put image; (0, 0) when missing.
  glm::ivec2 size(std::string_view name) override;
  // Keeps the image (refused with a log line when its pixel count does not match its size).
  void put(std::string_view name, ImageData image) override;
  // The image put under a name; null when none was put.
  const ImageData* image(std::string_view name) const;
  // Number of names looked up or put (missing ones included): soak runs check it stays flat.
  std::size_t size() const { return entries_.size(); }

  // Reads width and height from a PNG file's header (only the first 24 bytes); false when it is
  // not a readable PNG.
  static bool readPngSize(const std::string& path, glm::ivec2& size);
  // Largest side of a texture file the game loads: well above every shipped picture (the
  // largest is 1920x1080) and the largest texture phones take. A file declaring more is
  // refused before it is decoded, and drawn as the placeholder.
  static constexpr int kMaxSide = 4096;

 private:
  struct Entry {
    glm::ivec2 size{0};
    bool missing = false;
    bool hasImage = false;
    ImageData image;
  };
  Entry& lookup(std::string_view name);
  std::string assetsDir_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace rwd
