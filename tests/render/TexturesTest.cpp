/*
 * Checks how a picture name becomes a PNG path, how picture sizes are found by name, and how a
 * material is read from JSON. The path and material tests work on plain strings, while the texture
 * tests share a fixture that writes a real and a broken PNG into a temporary folder. Each texture
 * test creates the harness before the textures, so that its log capture is already running when
 * names are looked up. Refusals are then judged twice, by what the lookup returns and by how many
 * log lines it left.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "RenderHarness.h"
#include "platform/render/HeadlessTextures.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TexturePath.h"

using namespace rwd;

TEST(TexturePath, GameNamesMapIntoTheUiFolderAndEscapesAreRefused) {
  std::string path, err;
  ASSERT_TRUE(TexturePath::resolve("/a", "pause1", path, err)) << err;
  EXPECT_EQ(path, "/a/ui/pause1.png");
  ASSERT_TRUE(TexturePath::resolve("/a", "flightnames/f11name", path, err)) << err;
  EXPECT_EQ(path, "/a/ui/flightnames/f11name.png");
  // Each name breaks one rule: empty, climbing out, absolute, an empty or "." segment, a
  // backslash, a colon or a control character.
  for (const char* bad :
       {"", "../secret", "colors/../../x", "/etc/passwd", "colors//f11", "colors/", "./x", "a\\b", "c:x", "tab\tname"}) {
    SCOPED_TRACE(bad);
    // Cleared for each name, or the message left by the one before would satisfy the check below.
    err.clear();
    EXPECT_FALSE(TexturePath::resolve("/a", bad, path, err));
    EXPECT_FALSE(err.empty());
  }
}

struct HeadlessTexturesTest : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rwd_headless_textures_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::create_directories(dir / "ui" / "colors");
    // Unequal sides, so that a swapped width and height would show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "ui" / "colors" / "f11.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::FILE* f = std::fopen((dir / "ui" / "broken.png").string().c_str(), "wb");
    std::fputs("not a png at all, just text", f);
    std::fclose(f);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(HeadlessTexturesTest, SizesComeFromThePngHeaderAndMissingOnesAreLoggedOnce) {
  RenderHarness h;  // captures the log
  auto tex = createHeadlessTextures(dir.string());
  EXPECT_TRUE(tex->has("colors/f11"));
  EXPECT_EQ(tex->size("colors/f11"), glm::ivec2(37, 21));
  EXPECT_FALSE(tex->has("colors/f99"));
  EXPECT_EQ(tex->size("colors/f99"), glm::ivec2(0));
  // Both has and size asked for the missing picture, yet one line is logged.
  EXPECT_EQ(h.log.count("colors/f99"), 1);
  EXPECT_FALSE(tex->has("broken"));
  // This path leads back to a file that exists, so the refusal comes from the name alone.
  EXPECT_FALSE(tex->has("../ui/colors/f11"));
  EXPECT_EQ(h.log.count("refused"), 1);
}

// A PNG header: signature, then an IHDR chunk declaring the size (the pixels never come).
void writePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
  // 8 signature bytes, 4 of chunk length (13), 4 of type, 13 of data and 4 of checksum make 33.
  // Bytes not set here or below stay zero, the checksum included.
  unsigned char b[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int i = 0; i < 4; ++i) {
    // PNG stores numbers high byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  b[24] = 8;  // bit depth
  b[25] = 6;  // RGBA
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  std::fwrite(b, 1, sizeof b, f);
  std::fclose(f);
}

TEST_F(HeadlessTexturesTest, PicturesDeclaringMoreThanTheCapAreRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::uint32_t w, h;
    bool kept;
  };
  // The cap is tested on both sides: one past it in width alone is refused, exactly at it is kept.
  const Case cases[] = {{"huge", 20000, 20000, false},
                        {"wide", HeadlessTextures::kMaxSide + 1, 16, false},
                        {"tall", 16, 0x7fffffff, false},
                        {"largest", HeadlessTextures::kMaxSide, HeadlessTextures::kMaxSide, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writePngHeader(dir / "ui" / (std::string(c.name) + ".png"), c.w, c.h);
    // A new harness for each case, so the counts below cover one picture only.
    RenderHarness h;
    HeadlessTextures tex(dir.string());
    EXPECT_EQ(tex.has(c.name), c.kept);
    EXPECT_EQ(tex.size(c.name), c.kept ? glm::ivec2(static_cast<int>(c.w), static_cast<int>(c.h)) : glm::ivec2(0));
    EXPECT_EQ(h.log.count("refused"), c.kept ? 0 : 1);
    EXPECT_EQ(h.log.count("at most 4096 a side"), c.kept ? 0 : 1);
  }
}

TEST_F(HeadlessTexturesTest, PutImagesAreKeptAndMalformedOnesRefused) {
  RenderHarness h;
  HeadlessTextures tex(dir.string());
  // Four bytes a pixel: 4 x 2 needs 32, while the 64 x 64 picture below would need 16384 and
  // brings 10.
  ImageData ok{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
  tex.put("text/score", ok);
  EXPECT_TRUE(tex.has("text/score"));
  EXPECT_EQ(tex.size("text/score"), glm::ivec2(4, 2));
  ASSERT_NE(tex.image("text/score"), nullptr);
  // Too few bytes for the stated size would make the GPU upload read past the buffer.
  tex.put("text/short", ImageData{64, 64, std::vector<std::uint8_t>(10)});
  EXPECT_FALSE(tex.has("text/short"));
  tex.put("", ok);
  // One for the short buffer and one for the empty name.
  EXPECT_EQ(h.log.count("refused"), 2);
  // A later put replaces a missing file's entry.
  EXPECT_FALSE(tex.has("promo"));
  tex.put("promo", ok);
  EXPECT_TRUE(tex.has("promo"));
}

TEST(Material, ReadsTheGameShaderNamesAndRejectsOthers) {
  struct Case {
    const char* json;
    bool ok;
    ShaderKind shader;
  };
  // Shader names are case-sensitive and unknown keys are errors. The shader in a failing row is
  // only a filler, as it is compared on success alone.
  const Case cases[] = {
      {R"({"shader":"Diffuse"})", true, ShaderKind::Diffuse},
      {R"({"shader":"Self-Illumin/Diffuse","texture":"pbox"})", true, ShaderKind::SelfIlluminDiffuse},
      {R"({"shader":"Transparent/Diffuse","color":[1,1,1,0.5]})", true, ShaderKind::TransparentDiffuse},
      {R"({"shader":"transparent/diffuse"})", false, ShaderKind::Diffuse},
      {R"({"shader":7})", false, ShaderKind::Diffuse},
      {R"({"colour":[1,0,0]})", false, ShaderKind::Diffuse},
      {R"({"color":[1,0]})", false, ShaderKind::Diffuse},
      {R"("pbox")", false, ShaderKind::Diffuse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Material m;
    std::string err;
    EXPECT_EQ(Material::fromJson(nlohmann::json::parse(c.json), m, err), c.ok) << err;
    if (c.ok)
      EXPECT_EQ(m.shader, c.shader);
    else
      EXPECT_FALSE(err.empty());
  }
  Material m;
  std::string err;
  ASSERT_TRUE(Material::fromJson(nlohmann::json::parse(R"({"color":[0.5,0.25,1]})"), m, err));
  // Three numbers give an opaque colour, with alpha filled in as 1. The values are exact in
  // binary, so plain equality holds.
  EXPECT_EQ(m.color, glm::vec4(0.5f, 0.25f, 1.f, 1.f));
}
