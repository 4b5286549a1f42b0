#include <unistd.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "RenderHarness.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GlTextures.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Textures.h"

using namespace rwd;

namespace {

constexpr int kW = 320, kH = 180;

// One offscreen context for the whole suite: making one costs more than the tests.
Renderer* sharedRenderer(std::string& why) {
  static std::string error;
  static std::unique_ptr<Renderer> r = [] {
    RenderOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.assetsDir = std::string(RWD_TEST_DIR) + "/fixtures";
    return createRenderer(o, error);
  }();
  why = error;
  return r.get();
}

#define REQUIRE_GL(r)                    \
  std::string whyNoGl;                   \
  Renderer* r = sharedRenderer(whyNoGl); \
  if (!r) GTEST_SKIP() << "no offscreen OpenGL ES 3 context here: " << whyNoGl;

struct Pixels {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  // Pixel at screen coordinates with a bottom-left origin.
  glm::ivec3 at(int x, int y) const {
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
    return {p[0], p[1], p[2]};
  }
};

// Reads the last frame back through the screenshot path, so that path is exercised too.
Pixels grab(Renderer& r) {
  Pixels px;
  // One file per process: ctest runs these tests side by side.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("rwd_render_test_" + std::to_string(::getpid()) + ".png")).string();
  struct Remove {
    std::string p;
    ~Remove() { std::remove(p.c_str()); }
  } cleanup{path};
  if (!r.screenshot(path)) return px;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return px;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) {
    SDL_FreeSurface(raw);
    return px;
  }
  SDL_FreeSurface(raw);
  px.w = s->w;
  px.h = s->h;
  px.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(px.rgba.data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                s->w * 4);
  SDL_FreeSurface(s);
  return px;
}

// A camera at +z looking at the origin over a black background, and an environment that is
// dark unless asked otherwise.
struct Stage {
  RenderHarness h;
  Environment* env = nullptr;
  Stage() {
    std::string err;
    if (!h.load("Empty", err)) throw std::runtime_error(err);
    SceneObject* cam = h.scene().createObject("Cam");
    cam->setTag("MainCamera");
    auto* c = cam->addComponent<Camera>();
    c->backgroundColor = {0, 0, 0, 1};
    c->drawSky = false;
    cam->setPosition({0, 0, 6});
    env = h.scene().createObject("Env")->addComponent<Environment>();
    env->ambientColor = glm::vec3(0.f);
  }
  void sun(float intensity = 1.f) {
    SceneObject* o = h.scene().createObject("Sun");
    o->setRotation(glm::angleAxis(glm::radians(-20.f), glm::vec3(1, 0, 0)));
    o->addComponent<Light>()->intensity = intensity;
  }
  MeshRenderer* box(const std::string& name, glm::vec3 pos, glm::vec3 size, ShaderKind shader, glm::vec4 color) {
    SceneObject* o = h.scene().createObject(name);
    o->setPosition(pos);
    auto* m = o->addComponent<MeshRenderer>();
    m->setMesh(std::make_shared<MeshData>(MeshBuilder::box(size)));
    m->material().shader = shader;
    m->material().color = color;
    return m;
  }
};

}  // namespace

TEST(OffscreenRender, EachShaderDrawsItsObjectWithoutGlErrors) {
  REQUIRE_GL(r);
  struct Case {
    ShaderKind shader;
    glm::vec4 color;
  };
  for (Case c : {Case{ShaderKind::Diffuse, {1, 0, 0, 1}}, Case{ShaderKind::SelfIlluminDiffuse, {1, 0, 0, 1}},
                 Case{ShaderKind::TransparentDiffuse, {1, 0, 0, 0.5f}}}) {
    SCOPED_TRACE(Material::shaderName(c.shader));
    Stage s;
    s.sun();
    s.env->ambientColor = glm::vec3(0.3f);
    // A blue wall behind shows through the transparent box.
    s.box("Wall", {0, 0, -3}, {20, 20, 0.5f}, ShaderKind::Diffuse, {0, 0, 1, 1});
    s.box("Thing", {0, 0, 0}, {2, 2, 2}, c.shader, c.color);
    r->render(*s.h.scenes, OverlayDrawList{});
    EXPECT_EQ(r->stats().glErrors, 0);
    EXPECT_EQ(r->stats().objectsDrawn, 2);
    Pixels px = grab(*r);
    ASSERT_EQ(px.w, kW);
    const glm::ivec3 centre = px.at(kW / 2, kH / 2), edge = px.at(4, 4);
    EXPECT_GT(centre.r, 60) << "the box is not drawn";
    EXPECT_GT(edge.b, 60) << "the wall is not drawn";
    EXPECT_LT(edge.r, 10);
    if (c.shader == ShaderKind::TransparentDiffuse)
      EXPECT_GT(centre.b, 30) << "the wall should show through";
    else
      EXPECT_LT(centre.b, 10) << "an opaque box hides the wall";
  }
}

TEST(OffscreenRender, SelfIlluminatedSurfacesShowInTheDarkAndDiffuseOnesDoNot) {
  REQUIRE_GL(r);
  for (ShaderKind k : {ShaderKind::Diffuse, ShaderKind::SelfIlluminDiffuse}) {
    Stage s;  // no light at all, ambient black
    s.box("Marker", {0, 0, 0}, {3, 3, 1}, k, {0.2f, 0.9f, 0.3f, 1});
    r->render(*s.h.scenes, OverlayDrawList{});
    const glm::ivec3 c = grab(*r).at(kW / 2, kH / 2);
    if (k == ShaderKind::Diffuse)
      EXPECT_LT(c.g, 5);
    else
      EXPECT_GT(c.g, 200);
  }
}

// A lamp's glow adds its light to what lies behind it, in the dark too, strongest at the centre
// of its disc and nothing past its rim.
TEST(OffscreenRender, AGlowAddsLightFadingToNothingAtItsRim) {
  REQUIRE_GL(r);
  Stage s;  // no light at all, ambient black
  s.box("Wall", {0, 0, -1}, {20, 20, 0.5f}, ShaderKind::SelfIlluminDiffuse, {0.3f, 0.3f, 0.3f, 1});
  SceneObject* o = s.h.scene().createObject("Glow");
  o->setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)));  // its disc faces the camera
  auto* m = o->addComponent<MeshRenderer>();
  m->setMesh(std::make_shared<MeshData>(MeshBuilder::cylinder(1.f, 0.01f, 24)));
  m->meshScale = glm::vec3(1.5f, 1.f, 1.5f);
  m->material().shader = ShaderKind::Glow;
  m->material().color = {1.f, 0.5f, 0.f, 0.8f};
  r->render(*s.h.scenes, OverlayDrawList{});
  EXPECT_EQ(r->stats().glErrors, 0);
  const Pixels px = grab(*r);
  const glm::ivec3 wall = px.at(8, kH / 2), centre = px.at(kW / 2, kH / 2);
  // 1.5 m on screen: the camera 6 m off sees about 2.5 m either side of the centre across 90 px.
  const glm::ivec3 half = px.at(kW / 2 + 24, kH / 2), past = px.at(kW / 2 + 70, kH / 2);
  EXPECT_GT(wall.r, 50);
  EXPECT_GT(centre.r, wall.r + 120) << "the glow adds its colour";
  EXPECT_GT(centre.g, wall.g + 50);
  EXPECT_NEAR(centre.b, wall.b, 3) << "and only its colour";
  EXPECT_GT(half.r, wall.r + 5);
  EXPECT_LT(half.r, centre.r - 40) << "it fades outwards";
  EXPECT_NEAR(past.r, wall.r, 3) << "nothing past its rim";
}

TEST(OffscreenRender, SpotLightLightsOnlyInsideItsCone) {
  REQUIRE_GL(r);
  Stage s;
  s.box("Floor", {0, 0, 0}, {12, 8, 0.2f}, ShaderKind::Diffuse, {1, 1, 1, 1});
  SceneObject* spot = s.h.scene().createObject("Spotlight");
  spot->setPosition({-3, 0, 4});  // shines straight at the floor's left half
  auto* l = spot->addComponent<Light>();
  l->type = LightType::Spot;
  l->range = 10.f;
  l->spotAngle = 30.f;
  r->render(*s.h.scenes, OverlayDrawList{});
  Pixels px = grab(*r);
  // 3 m left of centre at the floor, 5.9 m away with a 60 degree view, is 79 pixels left.
  glm::ivec3 lit = px.at(kW / 2 - 79, kH / 2), dark = px.at(kW / 2 + 79, kH / 2);
  EXPECT_GT(lit.r, 80);
  EXPECT_LT(dark.r, 5);
  // Hidden like a level's spotlight by day: no light.
  spot->setActive(false);
  r->render(*s.h.scenes, OverlayDrawList{});
  EXPECT_LT(grab(*r).at(kW / 2 - 79, kH / 2).r, 5);
}

TEST(OffscreenRender, MissingTextureIsLoggedOnceAndDrawnAsAMagentaChecker) {
  REQUIRE_GL(r);
  Stage s;
  auto* m = s.box("Marker", {0, 0, 0}, {8, 8, 1}, ShaderKind::SelfIlluminDiffuse, {1, 1, 1, 1});
  m->setTexture("no/such/picture");
  for (int i = 0; i < 3; ++i) r->render(*s.h.scenes, OverlayDrawList{});
  EXPECT_EQ(s.h.log.count("no/such/picture"), 1);
  EXPECT_EQ(r->stats().glErrors, 0);
  Pixels px = grab(*r);
  int magenta = 0;
  for (int x = kW / 2 - 40; x < kW / 2 + 40; ++x) {
    glm::ivec3 c = px.at(x, kH / 2);
    magenta += c.r > 200 && c.g < 40 && c.b > 200;
  }
  EXPECT_GT(magenta, 10);
  EXPECT_LT(magenta, 80) << "a checker, not a flat colour";
}

TEST(OffscreenRender, OverlayQuadsLandInPlaceInListOrderTurnedClockwise) {
  REQUIRE_GL(r);
  Stage s;
  OverlayDrawList list;
  OverlayQuad q;
  q.rect = {20, 10, 100, 20};  // a wide bar low on the left
  q.tint = {0, 1, 0, 1};
  list.quads.push_back(q);
  q.rect = {60, 10, 20, 20};  // on top of the bar's middle, drawn later
  q.tint = {1, 0, 0, 1};
  list.quads.push_back(q);
  OverlayQuad turned;
  turned.rect = {200, 80, 100, 10};  // a wide bar turned 90 degrees about its centre stands upright
  turned.pivot = {250, 85};
  turned.angleDeg = 90.f;
  turned.tint = {1, 1, 1, 0.5f};
  list.quads.push_back(turned);
  r->render(*s.h.scenes, list);
  EXPECT_EQ(r->stats().glErrors, 0);
  EXPECT_EQ(r->stats().overlayQuads, 3);
  Pixels px = grab(*r);
  EXPECT_EQ(px.at(30, 15), glm::ivec3(0, 255, 0));
  EXPECT_EQ(px.at(70, 20), glm::ivec3(255, 0, 0));
  EXPECT_EQ(px.at(30, 35), glm::ivec3(0, 0, 0));   // above the bar
  EXPECT_NEAR(px.at(250, 125).r, 128, 2);          // upright now: reaches up ...
  EXPECT_EQ(px.at(215, 85), glm::ivec3(0, 0, 0));  // ... and no longer sideways
}

TEST(OffscreenRender, IdenticalObjectsShareAMeshAndAFewDrawCalls) {
  REQUIRE_GL(r);
  Stage s;
  s.sun();
  std::string err;
  const auto desc = nlohmann::json::parse(R"({"shape":"box","size":[0.3,0.3,0.3]})");
  for (int i = 0; i < 300; ++i) {
    SceneObject* o = s.h.scene().createObject("Crate" + std::to_string(i));
    o->setPosition({(i % 20) * 0.4f - 4.f, (i / 20) * 0.4f - 3.f, -2.f});
    auto* m = o->addComponent<MeshRenderer>();
    ASSERT_TRUE(m->setMeshDescription(desc, err)) << err;
    m->setColor({(i % 3) / 2.f, 0.5f, 1, 1});  // colours differ per object and still batch
  }
  SceneObject* behind = s.h.scene().createObject("Behind");
  behind->setPosition({0, 0, 50});
  behind->addComponent<MeshRenderer>()->setMeshDescription(desc, err);
  r->render(*s.h.scenes, OverlayDrawList{});
  const RenderStats st = r->stats();
  EXPECT_EQ(st.objectsDrawn, 300);
  EXPECT_EQ(st.objectsCulled, 1);
  EXPECT_LE(st.drawCalls, 2);  // shadow pass and camera pass, one instanced draw each
  EXPECT_EQ(st.glErrors, 0);
}

TEST(OffscreenRender, ScreenshotToAnUnwritablePlaceFailsCleanly) {
  REQUIRE_GL(r);
  Stage s;
  r->render(*s.h.scenes, OverlayDrawList{});
  EXPECT_FALSE(r->screenshot("/nonexistent-folder/x/shot.png"));
  EXPECT_GE(s.h.log.count("screenshot"), 1);
}

TEST(OffscreenRender, DemoSceneLooksLikeAPlace) {
  REQUIRE_GL(r);
  RenderHarness h(std::string(RWD_TEST_DIR) + "/../../assets");
  std::string err;
  ASSERT_TRUE(h.load("RenderTest", err)) << err;
  r->render(*h.scenes, OverlayDrawList{});
  const RenderStats st = r->stats();
  EXPECT_EQ(st.glErrors, 0);
  EXPECT_GT(st.objectsDrawn, 100);
  EXPECT_GT(st.shadowCasters, 50);
  EXPECT_LT(st.drawCalls, 40);
  Pixels px = grab(*r);
  // A place has many shades, a broken frame a handful.
  std::set<int> shades;
  for (int y = 0; y < px.h; y += 3)
    for (int x = 0; x < px.w; x += 3) {
      glm::ivec3 c = px.at(x, y) / 8;
      shades.insert(c.r * 1024 + c.g * 32 + c.b);
    }
  EXPECT_GT(shades.size(), 150u);
  if (const char* out = std::getenv("RWD_RENDER_SHOT")) r->screenshot(out);
}

TEST(OffscreenRender, PutImagesShowAndRefillInPlaceWhileMalformedOnesAreRefused) {
  REQUIRE_GL(r);
  Stage s;
  auto solid = [](int w, int h, std::uint8_t red, std::uint8_t green) {
    ImageData img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)};
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = red;
      img.rgba[i + 1] = green;
      img.rgba[i + 3] = 255;
    }
    return img;
  };
  OverlayDrawList list;
  OverlayQuad q;
  q.rect = {10, 10, 40, 40};
  q.texture = "text/clock";
  list.quads.push_back(q);
  r->textures().put("text/clock", solid(8, 8, 0, 255));
  r->render(*s.h.scenes, list);
  EXPECT_EQ(grab(*r).at(30, 30), glm::ivec3(0, 255, 0));
  r->textures().put("text/clock", solid(8, 8, 255, 0));  // same size: refilled in place
  r->render(*s.h.scenes, list);
  EXPECT_EQ(grab(*r).at(30, 30), glm::ivec3(255, 0, 0));
  r->textures().put("text/clock", ImageData{100, 100, std::vector<std::uint8_t>(16)});
  r->render(*s.h.scenes, list);
  EXPECT_EQ(grab(*r).at(30, 30), glm::ivec3(255, 0, 0)) << "a refused image leaves the old one";
  EXPECT_EQ(r->textures().size("text/clock"), glm::ivec2(8, 8));
  EXPECT_EQ(s.h.log.count("refused"), 1);
  EXPECT_EQ(r->stats().glErrors, 0);
}

// A large picture (a downloaded promotion) goes up a band of rows a frame instead of in one
// call that stalled its frame, draws as nothing until it is whole, keeps frames coming while
// it goes up, and then shows every row.
TEST(OffscreenRender, ALargePutPictureGoesUpInPiecesAndShowsOnlyWhole) {
  REQUIRE_GL(r);
  Stage s;
  const int w = 1024, h = 640;  // 2.5 MiB: three pieces
  ImageData img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      p[y < h / 2 ? 0 : 2] = 255;  // red above, blue below: the last band is not the first
      p[3] = 255;
    }
  }
  OverlayDrawList list;
  OverlayQuad q;
  q.rect = {0, 0, static_cast<float>(kW), static_cast<float>(kH)};
  q.texture = "ads/picture";
  list.quads.push_back(q);
  r->textures().put("ads/picture", std::move(img));
  EXPECT_EQ(r->textures().size("ads/picture"), glm::ivec2(w, h));
  int frames = 0;
  for (; r->uploading() && frames < 10; ++frames) {
    r->render(*s.h.scenes, list);
    if (r->uploading()) {
      EXPECT_EQ(grab(*r).at(kW / 2, kH * 3 / 4), glm::ivec3(0, 0, 0)) << "drawn in part, frame " << frames;
    }
  }
  EXPECT_EQ(frames, 3);
  const Pixels px = grab(*r);  // the frame that took the last band
  // Rows run bottom to top in the frame: the picture's top half is the frame's top.
  EXPECT_EQ(px.at(kW / 2, kH * 3 / 4), glm::ivec3(255, 0, 0));
  EXPECT_EQ(px.at(kW / 2, kH / 4), glm::ivec3(0, 0, 255));
  EXPECT_EQ(r->stats().glErrors, 0);
}

// Screen images load without mipmaps; a picture on a 3D surface gets them when it is first drawn
// there, even when a screen image of the same name was drawn before.
TEST(OffscreenRender, PicturesGetMipmapsOnlyOnceDrawnInThe3DPass) {
  REQUIRE_GL(shared);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rwd-mipmaps-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "ui");
  for (const char* name : {"lock", "unlock"}) {
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(img, nullptr);
    SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 200, 40, 40, 255));
    ASSERT_EQ(IMG_SavePNG(img, (dir / "ui" / (std::string(name) + ".png")).c_str()), 0);
    SDL_FreeSurface(img);
  }
  Stage s;
  {
    RenderOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.assetsDir = dir.string();
    std::string err;
    auto r = createRenderer(o, err);
    ASSERT_NE(r, nullptr) << err;
    OverlayDrawList list;
    OverlayQuad q;
    q.rect = {10, 10, 40, 40};
    q.texture = "lock";
    list.quads.push_back(q);
    q.texture = "unlock";
    list.quads.push_back(q);
    r->render(*s.h.scenes, list);
    auto minFilter = [&](const char* name) {
      glBindTexture(GL_TEXTURE_2D, static_cast<GlTextures&>(r->textures()).glTexture(name));
      GLint f = 0;
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f);
      return f;
    };
    EXPECT_EQ(minFilter("lock"), GL_LINEAR);
    s.box("Marker", {0, 0, 0}, {2, 2, 2}, ShaderKind::Diffuse, {1, 1, 1, 1})->material().texture = "lock";
    r->render(*s.h.scenes, list);
    EXPECT_EQ(minFilter("lock"), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(minFilter("unlock"), GL_LINEAR);
    EXPECT_EQ(r->stats().glErrors, 0);
  }
  shared->render(*s.h.scenes, OverlayDrawList{});  // the shared context is current again
  std::filesystem::remove_all(dir);
}

TEST(OffscreenRender, MultisampledFramesResolveForScreenshots) {
  REQUIRE_GL(shared);
  Stage s;
  s.sun();
  s.env->ambientColor = glm::vec3(0.3f);
  // Turned, so its edges slant across the pixel grid.
  s.box("Thing", {0, 0, 0}, {2, 2, 2}, ShaderKind::Diffuse, {1, 0, 0, 1})
      ->object()
      .setRotation(glm::angleAxis(glm::radians(25.f), glm::vec3(0, 0, 1)));
  {
    RenderOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.msaaSamples = 4;
    std::string err;
    auto msaa = createRenderer(o, err);
    ASSERT_NE(msaa, nullptr) << err;
    // Pixels along the box's edge that lie between box red and background black.
    auto edgeBlend = [&] {
      msaa->render(*s.h.scenes, OverlayDrawList{});
      EXPECT_EQ(msaa->stats().glErrors, 0);
      Pixels px = grab(*msaa);
      EXPECT_GT(px.at(kW / 2, kH / 2).r, 60);
      int between = 0;
      const int full = px.at(kW / 2, kH / 2).r;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const int r = px.at(x, y).r;
          between += r > 8 && r < full - 8;
        }
      }
      return between;
    };
    if (msaa->multisampling() < 2) GTEST_SKIP() << "this GPU offers no multisampled frame buffers";
    EXPECT_EQ(msaa->multisampling(), 4);
    const int smooth = edgeBlend();
    EXPECT_GT(smooth, 0);
    // A settings screen turns it off and on again between frames.
    msaa->setMultisampling(0);
    EXPECT_EQ(msaa->multisampling(), 0);
    const int jagged = edgeBlend();
    EXPECT_LT(jagged * 4, smooth);
    msaa->setMultisampling(64);  // more than any GPU offers: capped, not refused
    EXPECT_GE(msaa->multisampling(), 4);
    EXPECT_LT(msaa->multisampling(), 64);
    EXPECT_GT(edgeBlend(), jagged * 4);
  }
  shared->render(*s.h.scenes, OverlayDrawList{});  // the shared context is current again
  EXPECT_EQ(shared->stats().glErrors, 0);
}

// The default leaves the choice to the renderer: a software rasterizer, where four samples
// double the frame, draws without them; a graphics processor takes four.
TEST(OffscreenRender, AutomaticMultisamplingIsOffOnASoftwareRasterizer) {
  RenderOptions o;
  o.offscreen = true;
  o.width = 64;
  o.height = 64;
  o.msaaSamples = RenderOptions::kMsaaAuto;
  std::string err;
  auto r = createRenderer(o, err);
  ASSERT_NE(r, nullptr) << err;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ASSERT_NE(name, nullptr);
  const std::string renderer = name;
  const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                        renderer.find("SwiftShader") != std::string::npos;
  if (software) {
    EXPECT_EQ(r->multisampling(), 0) << renderer;
  } else {
    EXPECT_TRUE(r->multisampling() == 4 || r->multisampling() == 0) << renderer;
  }
}

TEST(OffscreenRender, TransparentObjectsBlendBackToFrontWhateverTheirSceneOrder) {
  REQUIRE_GL(r);
  Stage s;
  s.env->ambientColor = glm::vec3(1.f);  // unlit colours come through as they are
  // Near one first in the scene; drawn first it would end up under the far one.
  s.box("Near", {0, 0, 1}, {2, 2, 0.1f}, ShaderKind::TransparentDiffuse, {1, 0, 0, 0.5f});
  s.box("Far", {0, 0, -1}, {2, 2, 0.1f}, ShaderKind::TransparentDiffuse, {0, 0, 1, 0.5f});
  r->render(*s.h.scenes, OverlayDrawList{});
  const glm::ivec3 c = grab(*r).at(kW / 2, kH / 2);
  // Red at half opacity over (blue at half over black): red twice the blue that remains. The
  // other order, or an opacity applied twice, breaks that ratio.
  EXPECT_GT(c.r, 60);
  EXPECT_NEAR(c.r, 2 * c.b, 6);
  EXPECT_EQ(r->stats().glErrors, 0);
}
