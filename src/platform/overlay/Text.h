#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace rwd {

// Texts drawn as textures for the overlay and the GUI. Runs without GL use NullText, which
// renders nothing, so texts are left out of the frame and labels draw nothing.
class Text {
 public:
  // The texture of one rendered text and its size in pixels.
  struct Entry {
    std::string texture;
    glm::ivec2 size{0};
  };

  virtual ~Text() = default;
  // The texture showing `text`; null when the text is empty or cannot be rendered.
  virtual const Entry* get(std::string_view text, std::string_view font, int sizePt) = 0;
  // Engine side, once per frame after the GUI pass: drops the texts not used since the last call.
  virtual void endFrame() = 0;
};

}  // namespace rwd
