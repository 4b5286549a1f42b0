#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rwd {

// Pixels of an image in memory: RGBA, 8 bits each, rows top to bottom.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Textures looked up by the names the game uses ("pause1", "colors/f11"), read from the built
// assets (assets/ui/<name>.png). Code may also put images of its own (rendered text, a
// downloaded picture) under a name. Headless runs use a table that only remembers sizes.
class Textures {
 public:
  virtual ~Textures() = default;
  // True when an image of that name exists (loaded, put, or found on disk).
  virtual bool has(std::string_view name) = 0;
  // Pixel size of the named image; (0, 0) when missing.
  virtual glm::ivec2 size(std::string_view name) = 0;
  // Stores or replaces an image under a name.
  virtual void put(std::string_view name, ImageData image) = 0;
};

}  // namespace rwd
