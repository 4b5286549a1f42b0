/*
 * Checks a downloaded picture in two stages: the size is read straight from the header bytes, then
 * SDL_image decodes the file and the pixels are copied into tightly packed RGBA rows. The header
 * readers work on plain offsets and rely on their callers for bounds checks. No state is shared,
 * so decodes can run on several threads.
 */
#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace rwd {

namespace {

// The cast stops bytes from 0x80 up turning negative where char is signed. In the readers below,
// bytes 01 2C give 300 big-endian, and 2C 01 give 300 little-endian.
unsigned byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned be16(std::string_view b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
unsigned le16(std::string_view b, std::size_t i) { return byteAt(b, i) | byteAt(b, i + 1) << 8; }
std::uint32_t be32(std::string_view b, std::size_t i) { return static_cast<std::uint32_t>(be16(b, i)) << 16 | be16(b, i + 2); }

// Walks the segments from just after the two-byte start marker until it meets a frame header,
// which holds the size. Metadata of any length can come before it, so there is no fixed offset to
// read.
bool jpegSize(std::string_view b, int& w, int& h) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (byteAt(b, i) != 0xFF) return false;
    const unsigned marker = byteAt(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    const unsigned len = be16(b, i + 2);
    // The length counts its own two bytes, so less than 2 is malformed.
    if (len < 2) return false;
    // Markers C0 to CF are frame headers except C4, C8 and CC, which carry tables or are reserved;
    // reading a size from those would give nonsense.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // From the marker: two bytes of marker, two of length, one of precision, then height at 5
      // and width at 7, so nine bytes must be present. Height comes before width.
      if (i + 9 > b.size()) return false;
      h = static_cast<int>(be16(b, i + 5));
      w = static_cast<int>(be16(b, i + 7));
      return true;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // image data before any frame header
    // The length leaves out the marker, hence the extra 2: a segment at 2 with length 16 puts the
    // next one at 20.
    i += 2 + len;
  }
  return false;
}

}  // namespace

bool PictureDecoder::declaredSize(std::string_view b, int& width, int& height) {
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  // An eight-byte signature and a four-byte chunk length put "IHDR" at 12, the width at 16 and the
  // height at 20, so 24 bytes are needed.
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && b.substr(12, 4) == "IHDR") {
    const std::uint32_t w = be32(b, 16), h = be32(b, 20);
    // A larger value would not fit in an int and could come out negative.
    if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
    width = static_cast<int>(le16(b, 6));
    height = static_cast<int>(le16(b, 8));
    return true;
  }
  if (b.size() >= 4 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8) return jpegSize(b, width, height);
  return false;
}

// `out` is written only after every check has passed, so a failed decode leaves it as it was.
bool PictureDecoder::decode(std::string_view bytes, int maxSide, ImageData& out, std::string& error) {
  int w = 0, h = 0;
  if (!declaredSize(bytes, w, h)) {
    error = "not a picture (PNG, JPEG or GIF expected)";
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels refused (at most " + std::to_string(maxSide) +
            " a side)";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the reader, whether or not the load succeeds.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("damaged picture: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("picture could not be converted: ") + SDL_GetError();
    return false;
  }
  // The decoder's own idea of the size wins over the header's; it is still held to the cap.
  if (rgba->w > maxSide || rgba->h > maxSide) {
    SDL_FreeSurface(rgba);
    error = "picture larger than " + std::to_string(maxSide) + " pixels a side";
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  // Widening before multiplying keeps the product out of int: 4096 x 4096 x 4 is 67108864 bytes.
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  SDL_LockSurface(rgba);
  // Rows are copied one at a time because the surface's pitch may be larger than width x 4; the
  // output has no padding.
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(out.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace rwd
