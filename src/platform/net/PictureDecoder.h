#pragma once
#include <string>
#include <string_view>

#include "platform/render/Textures.h"

namespace rwd {

// Turns the bytes of a downloaded picture into RGBA pixels. The size the file declares is
// read from its header first, so a small file claiming a huge picture is refused before any
// pixel memory is taken.
class PictureDecoder {
 public:
  // Reads the width and height a PNG, JPEG or GIF header declares; false for anything else.
  static bool declaredSize(std::string_view bytes, int& width, int& height);
  // Decodes `bytes`; false with `error` set when it is not a picture, is damaged, or declares
  // a side larger than `maxSide`.
  static bool decode(std::string_view bytes, int maxSide, ImageData& out, std::string& error);
};

}  // namespace rwd
