#pragma once
#include <nlohmann/json.hpp>

#include "platform/render/Textures.h"
#include "platform/scene/SharedValueCodec.h"

namespace rwd {

// A shared picture in the state dump: its size as {"width", "height"}, or null while it is empty.
template <>
struct SharedValueCodec<ImageData> {
  static nlohmann::json write(const ImageData& img) {
    return img.width > 0 && img.height > 0 ? nlohmann::json{{"width", img.width}, {"height", img.height}}
                                           : nlohmann::json(nullptr);
  }
};

}  // namespace rwd
