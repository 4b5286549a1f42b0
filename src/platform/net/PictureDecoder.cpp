/*
 * Turns PNG or JPEG bytes held in memory into RGBA pixels, refusing sizes over the caller's
 * limits. decode() first reads the size from the header alone, so an oversized picture is turned
 * away before a decoder allocates room for it. It then hands the bytes to SDL_image or libjpeg,
 * checks the size they produced and shrinks the result if asked. For JPEG, the time budget and the
 * cancel flag act through libjpeg's progress hook, which leaves the decode by a long jump. Nothing
 * is kept between calls.
 */
#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rwd {

namespace {

using Clock = std::chrono::steady_clock;

// The cast keeps bytes from 0x80 up from turning negative. Neither this nor be16 and be32 check
// bounds; their callers do.
unsigned byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned be16(std::string_view b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
std::uint32_t be32(std::string_view b, std::size_t i) { return static_cast<std::uint32_t>(be16(b, i)) << 16 | be16(b, i + 2); }

bool isPng(std::string_view b) {
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the signature, the first chunk's length and type, and its width and height,
  // so be32 may read at 16 and 20 once this holds.
  return b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && b.substr(12, 4) == "IHDR";
}
bool isJpeg(std::string_view b) { return b.size() >= 4 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF; }

// Walks the marker segments from just after the two-byte start marker until a frame header gives
// the size. The outputs are set only when it returns true.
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
    // A segment's length counts its own two bytes, so less than 2 is damage.
    if (len < 2) return false;
    // C4, C8 and CC lie in the same range but are not frame headers.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) return false;
      // Marker (2 bytes), length (2) and sample precision (1) come first, so the height is at
      // offset 5 and the width at 7.
      h = static_cast<int>(be16(b, i + 5));
      w = static_cast<int>(be16(b, i + 7));
      return true;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // image data before any frame header
    // The length leaves out the marker's two bytes: a segment at 2 with length 16 puts the next
    // marker at 20. A jump past the end is caught by the loop condition.
    i += 2 + len;
  }
  return false;
}

std::string sizeRefusal(long w, long h, const PictureDecoder::Limits& limits) {
  return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels refused (at most " + std::to_string(limits.maxSide) +
         " a side and " + std::to_string(limits.maxPixels) + " pixels)";
}
bool withinLimits(long w, long h, const PictureDecoder::Limits& limits) {
  // The sides are checked before the product, which keeps it small. Under the web client's limits
  // 4096x1024 is exactly 4194304 pixels and passes; 4096x1025 does not.
  return w > 0 && h > 0 && w <= limits.maxSide && h <= limits.maxSide && w * h <= limits.maxPixels;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decode with the message kept here. The progress hook jumps the same way when the budget is
// spent, the game quits or the picture has too many scans.
struct JpegErrors {
  // Must stay the first member: the hooks get a pointer to it and cast that to the whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};
// As in JpegErrors, mgr has to come first for the cast in jpegProgress.
struct JpegProgress {
  jpeg_progress_mgr mgr;
  Clock::time_point deadline;
  const std::atomic<bool>* cancel;
};

void jpegFail(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->back, 1);
}
// Drops warnings, so damage that libjpeg can work around neither prints nor ends the decode.
void jpegQuiet(j_common_ptr, int) {}

void jpegProgress(j_common_ptr cinfo) {
  auto* progress = reinterpret_cast<JpegProgress*>(cinfo->progress);
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  const char* why = nullptr;
  if (progress->cancel && progress->cancel->load(std::memory_order_relaxed)) {
    why = "decoding abandoned: the game is quitting";
  } else if (Clock::now() > progress->deadline) {
    why = "decoding abandoned: it took longer than its time budget";
  } else if (!cinfo->is_decompressor) {
    return;
  } else if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > PictureDecoder::kMaxScans) {
    // A progressive file can hold many small scans, each costing a pass over the picture, so their
    // number is capped apart from the file's size.
    why = "picture refused: more than 1000 scans";
  }
  if (!why) return;
  std::snprintf(errors->message, sizeof errors->message, "%s", why);
  std::longjmp(errors->back, 1);
}

// Only plain C objects live in this frame, so the jump back from libjpeg skips no destructor.
bool decodeJpeg(std::string_view bytes, const PictureDecoder::Limits& limits, ImageData& out, std::string& error) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  JpegProgress progress;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  errors.mgr.emit_message = jpegQuiet;
  errors.message[0] = '\0';
  progress.mgr.progress_monitor = jpegProgress;
  progress.deadline = Clock::now() + limits.budget;
  progress.cancel = limits.cancel;
  // Returns 0 when set and 1 after a jump from a hook. It must come before the first libjpeg call
  // that can fail, since jpegFail jumps here.
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&cinfo);
    out = {};
    error = std::string("damaged picture: ") + errors.message;
    // The start of the message tells our own refusals from libjpeg's errors, so the texts in
    // jpegProgress must keep these first 18 and 15 characters.
    if (std::strncmp(errors.message, "decoding abandoned", 18) == 0 || std::strncmp(errors.message, "picture refused", 15) == 0) {
      error = errors.message;
    }
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = PictureDecoder::kMaxDecoderBytes;
  // Set after jpeg_create_decompress, which clears the struct except for a few fields such as err.
  cinfo.progress = &progress.mgr;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!withinLimits(cinfo.image_width, cinfo.image_height, limits)) {
    const long w = cinfo.image_width, h = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    error = sizeRefusal(w, h, limits);
    return false;
  }
  // This libjpeg-turbo format writes four bytes a pixel with full alpha, so rows need no
  // conversion.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    // libjpeg writes straight into the output and advances output_scanline itself, which is what
    // ends the loop.
    JSAMPROW row = out.rgba.data() + static_cast<std::size_t>(cinfo.output_scanline) * out.width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool decodePng(std::string_view bytes, ImageData& out, std::string& error) {
  // The stream reads the caller's bytes in place, so they must last until the load is done. The
  // loader does not close the stream, hence the close below.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    error = std::string("damaged picture: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so the loaded surface is released whether or not the conversion
    // worked. Without a conversion both names are one surface, freed once at the end.
    SDL_FreeSurface(loaded);
    if (!rgba) {
      error = std::string("picture could not be converted: ") + SDL_GetError();
      return false;
    }
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    // Copied row by row because a surface's pitch may be larger than four bytes times its width.
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(out.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

bool PictureDecoder::declaredSize(std::string_view b, int& width, int& height) {
  if (isPng(b)) {
    const std::uint32_t w = be32(b, 16), h = be32(b, 20);
    // Larger values would not fit an int and could come out negative.
    if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (isJpeg(b)) return jpegSize(b, width, height);
  return false;
}

bool PictureDecoder::decode(std::string_view bytes, const Limits& limits, ImageData& out, std::string& error) {
  out = {};
  int w = 0, h = 0;
  if (!declaredSize(bytes, w, h)) {
    error = "not a picture (PNG or JPEG expected)";
    return false;
  }
  if (!withinLimits(w, h, limits)) {
    error = sizeRefusal(w, h, limits);
    return false;
  }
  const bool ok = isPng(bytes) ? decodePng(bytes, out, error) : decodeJpeg(bytes, limits, out, error);
  // The decoder's own idea of the size wins over the header's; it is still held to the caps.
  if (ok && !withinLimits(out.width, out.height, limits)) {
    error = sizeRefusal(out.width, out.height, limits);
    out = {};
    return false;
  }
  // Only shrinks: with fitSide 1024 a 2048x1024 picture becomes 1024x512, and one of 1024x700 is
  // left as it is.
  if (ok && limits.fitSide > 0 && std::max(out.width, out.height) > limits.fitSide) out = scaledToFit(out, limits.fitSide);
  return ok;
}

// Expects a picture with both sides above zero and a side no larger than its longer one.
ImageData PictureDecoder::scaledToFit(const ImageData& in, int side) {
  const double f = static_cast<double>(side) / std::max(in.width, in.height);
  ImageData out;
  // Very thin pictures need the lower bound: 4096x1 to a side of 1024 gives a height of 0.25,
  // which rounds to 0 and is raised to 1.
  out.width = std::clamp(static_cast<int>(std::lround(in.width * f)), 1, side);
  out.height = std::clamp(static_cast<int>(std::lround(in.height * f)), 1, side);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u);
  // Each pixel is the mean of the source pixels its area covers, colours weighted by their
  // alpha so that transparent pixels lend no colour to the edges.
  std::vector<double> acc(static_cast<std::size_t>(out.width) * 4u);
  std::vector<int> column(static_cast<std::size_t>(in.width));
  // Gives each source column its target: from 5 columns to 2, columns 0 to 2 go to 0 and columns 3
  // and 4 to 1. The product is taken in long long so it cannot overflow.
  for (int x = 0; x < in.width; ++x) column[x] = std::min(out.width - 1, static_cast<int>(static_cast<long long>(x) * out.width / in.width));
  std::vector<int> count(static_cast<std::size_t>(out.width));
  int sy = 0;
  for (int y = 0; y < out.height; ++y) {
    // sy carries over between output rows, so no source row is read twice: from 5 rows to 2, the
    // first takes rows 0 and 1, the second 2 to 4.
    const int syEnd = std::max(sy + 1, static_cast<int>(static_cast<long long>(y + 1) * in.height / out.height));
    std::fill(acc.begin(), acc.end(), 0.0);
    std::fill(count.begin(), count.end(), 0);
    for (; sy < syEnd && sy < in.height; ++sy) {
      const std::uint8_t* row = in.rgba.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(in.width) * 4u;
      for (int x = 0; x < in.width; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4u;
        double* a = acc.data() + static_cast<std::size_t>(column[x]) * 4u;
        const double alpha = p[3];
        a[0] += p[0] * alpha;
        a[1] += p[1] * alpha;
        a[2] += p[2] * alpha;
        a[3] += alpha;
        ++count[column[x]];
      }
    }
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4u;
    for (int x = 0; x < out.width; ++x) {
      const double* a = acc.data() + static_cast<std::size_t>(x) * 4u;
      const double n = std::max(1, count[x]);
      // Colour is divided by the summed alpha, but alpha by the pixel count. An opaque red pixel
      // and a clear one give red 65025 / 255 = 255 and alpha 255 / 2, rounded to 128. Where alpha
      // sums to zero the colour is set to 0, which avoids dividing by it.
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = a[3] > 0 ? static_cast<std::uint8_t>(std::lround(a[c] / a[3])) : 0;
      dst[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(a[3] / n));
    }
  }
  return out;
}

}  // namespace rwd
