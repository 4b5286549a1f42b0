#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/overlay/Text.h"

namespace rwd {

class Textures;
class Fonts;

// Rendered texts kept as textures, one per text, font and size (the colour is a tint, so
// one texture serves every colour). A text is rendered the first time it is asked for;
// texts not asked for during a whole frame are dropped and their texture names reused.
class TextTextures : public Text {
 public:
  // Renders with `fonts` and puts the images into `textures`; both outlive this table.
  TextTextures(Textures& textures, Fonts& fonts);

  // The texture showing `text`; null when the text is empty or cannot be rendered (no font).
  const Entry* get(std::string_view text, std::string_view font, int sizePt) override;
  // Engine side, once per frame after the GUI pass: drops the texts not used since the last call.
  void endFrame() override;
  // Number of texts held.
  std::size_t size() const { return entries_.size(); }
  // Number of renders done so far (tests check that the cache is used).
  std::uint64_t renders() const { return renders_; }

 private:
  using Key = std::tuple<std::string, std::string, int>;
  struct Slot {
    Entry entry;
    bool ok = false;
    std::uint64_t usedIn = 0;
  };
  Textures& textures_;
  Fonts& fonts_;
  std::map<Key, Slot, std::less<>> entries_;
  std::vector<std::string> freeNames_;
  std::uint64_t frame_ = 1;
  std::uint64_t renders_ = 0;
  int nextName_ = 0;
};

}  // namespace rwd
