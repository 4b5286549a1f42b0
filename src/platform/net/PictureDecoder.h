#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/render/Textures.h"

namespace rwd {

// Turns the bytes of a downloaded picture into RGBA pixels. Only PNG and JPEG are taken, told
// by their signature; anything else is refused before a decoder sees it. The real size of the
// picture is read from its header first, so a small file claiming a huge picture is refused
// before any pixel memory is taken, and a JPEG is decoded under a time budget, a cap on its
// scans and a cap on the memory its decoder may take.
class PictureDecoder {
 public:
  struct Limits {
    int maxSide = 4096;
    long maxPixels = 2048L * 2048L;
    // A decode still running past this is abandoned.
    std::chrono::milliseconds budget{2000};
    // Set from another thread to abandon a decode at once (the game is quitting).
    const std::atomic<bool>* cancel = nullptr;
    // A picture larger than this a side is scaled down to fit it (0: kept at its size).
    int fitSide = 0;
  };
  // A progressive JPEG with more scans than this is refused: a real picture has about ten.
  static constexpr int kMaxScans = 1000;
  // What the JPEG decoder may take beyond the finished pixels (a progressive picture keeps all
  // its coefficients: 2048x2048 in full colour needs 24 MiB).
  static constexpr long kMaxDecoderBytes = 40L * 1024 * 1024;

  // Reads the width and height a PNG or JPEG header declares; false for anything else.
  static bool declaredSize(std::string_view bytes, int& width, int& height);
  // Decodes `bytes`; false with `error` set when it is not a PNG or JPEG, is damaged, is over
  // a limit, or was abandoned.
  static bool decode(std::string_view bytes, const Limits& limits, ImageData& out, std::string& error);
  // `in` scaled down to fit a square of `side` (each side at most `side`, the shape kept).
  static ImageData scaledToFit(const ImageData& in, int side);
};

}  // namespace rwd
