// The promotion picture's decoder against hostile files: only PNG and JPEG reach a decoder, the
// real size is checked before pixels are taken, and a JPEG that would decode for minutes is
// abandoned by its budget, its scan cap or the game quitting.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/net/Http.h"
#include "platform/net/PictureDecoder.h"
#include "support/TestHttpServer.h"

namespace {

using rwd::ImageData;
using rwd::PictureDecoder;
using Clock = std::chrono::steady_clock;

// A JPEG of a smooth colour gradient (or of one flat colour, whose scans are tiny), baseline or
// progressive (about ten scans).
std::string makeJpeg(int w, int h, bool progressive, bool flat = false) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3, 96);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < w && !flat; ++x) {
      row[x * 3] = static_cast<unsigned char>(x * 255 / std::max(1, w - 1));
      row[x * 3 + 1] = static_cast<unsigned char>(c.next_scanline * 255 / std::max(1, h - 1));
      row[x * 3 + 2] = 128;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string out(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return out;
}

// The progressive picture with its last scan repeated `copies` more times: every scan makes the
// decoder walk the whole picture again, which is how a 4 MB file can take minutes.
std::string withRepeatedLastScan(const std::string& jpeg, int copies) {
  const std::size_t lastScan = jpeg.rfind("\xFF\xDA");
  const std::size_t end = jpeg.size() - 2;  // the end-of-image marker
  const std::string scan = jpeg.substr(lastScan, end - lastScan);
  std::string out = jpeg.substr(0, end);
  for (int i = 0; i < copies; ++i) out += scan;
  return out + "\xFF\xD9";
}

std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xff);
  }
  return s + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

TEST(PictureDecoder, OnlyPngAndJpegReachADecoderAndTheirRealSizeIsCheckedFirst) {
  // A GIF whose screen is 1x1 and whose image is 65535x65535: the decoder would take 16 GiB.
  const unsigned char gifBytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 2, 2, 0x44, 1, 0, ';'};
  const std::string gif(reinterpret_cast<const char*>(gifBytes), sizeof gifBytes);
  std::string jpegHuge = makeJpeg(16, 16, false);
  const std::size_t sof = jpegHuge.find("\xFF\xC0");
  jpegHuge[sof + 5] = jpegHuge[sof + 6] = jpegHuge[sof + 7] = jpegHuge[sof + 8] = '\xff';
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"gif", gif, "not a picture (PNG or JPEG expected)"},
      {"bmp", std::string("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18) + std::string(40, '\xff'), "not a picture"},
      {"webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + std::string(16, '\0'), "not a picture"},
      {"empty", "", "not a picture"},
      {"png 65535 a side", pngHeader(65535, 65535), "picture of 65535x65535 pixels refused"},
      {"png within the side cap, over the pixel cap", pngHeader(4096, 4096), "picture of 4096x4096 pixels refused"},
      {"jpeg 65535 a side", jpegHuge, "picture of 65535x65535 pixels refused"},
      {"truncated jpeg", makeJpeg(64, 64, false).substr(0, 300), "damaged picture"},
  };
  for (const Case& c : cases) {
    ImageData out;
    std::string error;
    const auto t0 = Clock::now();
    EXPECT_FALSE(PictureDecoder::decode(c.bytes, {}, out, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(out.rgba.empty()) << c.name;
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(500)) << c.name;
  }
}

TEST(PictureDecoder, AJpegDecodesToRgbaOfItsSize) {
  for (bool progressive : {false, true}) {
    ImageData out;
    std::string error;
    ASSERT_TRUE(PictureDecoder::decode(makeJpeg(64, 32, progressive), {}, out, error)) << error;
    ASSERT_EQ(out.width, 64);
    ASSERT_EQ(out.height, 32);
    ASSERT_EQ(out.rgba.size(), 64u * 32u * 4u);
    // The right end of the first row is red and opaque, the bottom left green.
    EXPECT_GT(out.rgba[63 * 4], 230);
    EXPECT_EQ(out.rgba[63 * 4 + 3], 255);
    EXPECT_GT(out.rgba[(31 * 64) * 4 + 1], 230);
  }
}

TEST(PictureDecoder, ASlowJpegIsAbandonedByItsScanCapItsBudgetOrAStop) {
  const std::string base = makeJpeg(512, 512, true);
  {
    ImageData out;
    std::string error;
    EXPECT_FALSE(PictureDecoder::decode(withRepeatedLastScan(base, PictureDecoder::kMaxScans), {}, out, error));
    EXPECT_NE(error.find("more than 1000 scans"), std::string::npos) << error;
    EXPECT_TRUE(out.rgba.empty());
  }
  const std::string slow = withRepeatedLastScan(base, 900);
  {
    PictureDecoder::Limits limits;
    limits.budget = std::chrono::milliseconds(5);
    ImageData out;
    std::string error;
    const auto t0 = Clock::now();
    EXPECT_FALSE(PictureDecoder::decode(slow, limits, out, error));
    EXPECT_NE(error.find("time budget"), std::string::npos) << error;
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(500));
  }
  {
    std::atomic<bool> stop{true};
    PictureDecoder::Limits limits;
    limits.cancel = &stop;
    ImageData out;
    std::string error;
    EXPECT_FALSE(PictureDecoder::decode(slow, limits, out, error));
    EXPECT_NE(error.find("quitting"), std::string::npos) << error;
  }
}

TEST(PictureDecoder, APictureLargerThanItIsShownIsScaledDownToFitKeepingItsShape) {
  struct Case {
    int w, h, fitW, fitH;
  } cases[] = {{2048, 2048, 1024, 1024}, {2048, 1000, 1024, 500}, {1000, 2048, 500, 1024}, {4000, 3, 1024, 1}, {800, 480, 800, 480}};
  for (const Case& c : cases) {
    ImageData in{c.w, c.h, std::vector<std::uint8_t>(static_cast<std::size_t>(c.w) * c.h * 4, 0)};
    // Opaque grey columns alternating with transparent red ones: the mean is grey, half-opaque,
    // with no red in it.
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        std::uint8_t* p = in.rgba.data() + (static_cast<std::size_t>(y) * c.w + x) * 4;
        if (x % 2 == 0) {
          p[0] = p[1] = p[2] = 100;
          p[3] = 255;
        } else {
          p[0] = 255;
        }
      }
    }
    const ImageData out = std::max(c.w, c.h) > 1024 ? PictureDecoder::scaledToFit(in, 1024) : in;
    ASSERT_EQ(out.width, c.fitW) << c.w << "x" << c.h;
    ASSERT_EQ(out.height, c.fitH) << c.w << "x" << c.h;
    ASSERT_EQ(out.rgba.size(), static_cast<std::size_t>(c.fitW) * c.fitH * 4);
    if (std::max(c.w, c.h) <= 1024) continue;
    const std::uint8_t* mid = out.rgba.data() + (static_cast<std::size_t>(c.fitH / 2) * c.fitW + c.fitW / 2) * 4;
    EXPECT_EQ(mid[0], 100) << c.w << "x" << c.h;
    EXPECT_EQ(mid[2], 100);
    EXPECT_NEAR(mid[3], 128, 1);
  }
  // Through the decoder: a limit to fit in scales a real picture down as it is decoded.
  PictureDecoder::Limits limits;
  limits.fitSide = 32;
  ImageData out;
  std::string error;
  ASSERT_TRUE(PictureDecoder::decode(makeJpeg(128, 64, false), limits, out, error)) << error;
  EXPECT_EQ(out.width, 32);
  EXPECT_EQ(out.height, 16);
}

// The web client going away while a slow picture decodes does not wait for it.
TEST(PictureDecoder, TheClientGoesAwayWithoutWaitingForADecode) {
  // A 2048x2048 picture of 250 scans still decodes for a while: time it alone. One
  // flat colour keeps the repeated scans small enough to be served.
  const std::string slow = withRepeatedLastScan(makeJpeg(2048, 2048, true, true), 250);
  const auto d0 = Clock::now();
  {
    ImageData out;
    std::string error;
    PictureDecoder::decode(slow, {}, out, error);
  }
  const auto alone = Clock::now() - d0;
  ASSERT_GT(alone, std::chrono::milliseconds(100)) << "the fixture decodes too fast to show a wait";

  TestHttpServer server;
  server.serve("/slow.jpg", slow, "image/jpeg");
  auto http = rwd::createHttp();
  bool called = false;
  std::string error;
  http->getPicture(server.base() + "/slow.jpg", [&](rwd::HttpResult&& r) { called = true; error = r.error; });
  // Long enough for the bytes to arrive and the decode to start; well short of the decode.
  const auto p0 = Clock::now();
  while (Clock::now() - p0 < alone / 5) {
    http->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto t0 = Clock::now();
  http.reset();
  EXPECT_LT(Clock::now() - t0, alone / 3);
  EXPECT_FALSE(called) << error << " alone " << std::chrono::duration<double>(alone).count() << " size " << slow.size();
}

}  // namespace
