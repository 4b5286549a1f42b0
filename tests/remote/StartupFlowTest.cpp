// The start-up scene as the player gets it: the real scene file, the real web client and a
// configuration server on loopback. Whatever the server does, the start-up ends by asking
// for "GameConfig".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "foundation/xmlloading.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/FixtureAssets.h"
#include "remote/LoadXML.h"
#include "support/GameRun.h"
#include "support/TestHttpServer.h"

using namespace game;

namespace {

// The path that the game adds to the server's base address. Routes are registered under it, and
// hits are compared with it.
const std::string kDocPath = "/mg/runwaydock3d.xml";

// Only the promotion varies; the admob action lands in the menu and level-fail lists whatever the
// arguments are. The figures 30 and 2 differ from the defaults 60 and 5, so a test can tell
// whether the document was applied.
std::string document(const std::string& promoteShowin, const std::string& picture) {
  return "<gameconfigs><promote gameswf=\"" + picture + "\" linkto=\"https://h/go\" showin=\"" + promoteShowin +
         "\"/><chartbooster showin=\"levelfailary\" appid=\"cb\" skey=\"sk\"/>"
         "<admob showin=\"menuary_levelfailary\" timegamesecs=\"30\" howmany=\"2\" appid=\"am\"/>"
         "<rating showin=\"levelcompleteary\"/><newgame name=\"Other\" exitgamelink=\"https://h/exit\"/></gameconfigs>";
}

// A 2 x 1 PNG: red, then half-transparent blue.
std::string tinyPng() {
  static const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                                      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                                      0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                                      0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                                      0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is passed explicitly because the data contains zero bytes; building the string from
  // the pointer alone would end at the first of them.
  return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

// A test sets up the server's routes and any options, calls start(), and then reads the run's
// state and log. Options changed after start() have no effect on that run.
struct Startup : ::testing::Test {
  TestHttpServer server;
  GameRun run;
  // Real time taken by the latest start(), for the tests that put limits on the waiting.
  double seconds = 0;
  void SetUp() override {
    run.options.configUrl = server.base();
    run.options.logLevel = "off";
  }
  void start(std::int64_t frames = 5) {
    const auto t0 = std::chrono::steady_clock::now();
    // A failed ASSERT leaves only this helper and not the test that called it, so the checks after
    // start() still run.
    ASSERT_EQ(run.run("", frames), 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_TRUE(run.requested("GameConfig")) << run.state["requests"].dump();
  }
  // What a run must show when no document was applied. The promotion picture is null in the state,
  // not an empty object.
  void expectDefaults() {
    EXPECT_EQ(run.state["LoadXML.AdmobTimer"], 60);
    EXPECT_EQ(run.state["LoadXML.AdmobMaxReq"], 5);
    EXPECT_EQ(run.state["LoadXML.MENUfs"], nlohmann::json::array());
    EXPECT_EQ(run.state["LoadXML.promoImage"], nullptr);
  }
};

// The whole start-up has one deadline: a document that trickles in and then a picture that
// trickles too (each within every limit of its own, each close to 6 s) used to keep the spinner
// up for their sum; now the game goes on at the start-up's deadline with what it has (the
// document's values, no picture).
TEST_F(Startup, ADocumentThenAPictureTricklingInShareOneDeadline) {
  TestHttpServer::Route doc;
  doc.body = document("menuary", server.base() + "/mg/promo.png");
  // The total time is spread over the body, and the division rounds down, so the pauses add up to
  // no more than 5500 ms. The picture works the same way: 6000 / 71 bytes gives 84 ms, about 5.96
  // s in all.
  doc.trickleMs = static_cast<int>(5500 / doc.body.size());
  server.route(kDocPath, doc);
  TestHttpServer::Route picture;
  picture.body = tinyPng();
  picture.headers = {"Content-Type: image/png"};
  picture.trickleMs = static_cast<int>(6000 / picture.body.size());
  server.route("/mg/promo.png", picture);
  start();
  // The picture was asked for, so the document finished before the deadline and it is the picture
  // that was cut off.
  EXPECT_EQ(server.hits(), (std::vector<std::string>{kDocPath, "/mg/promo.png"}));
  EXPECT_EQ(run.state["LoadXML.AdmobTimer"], 30);  // the document arrived and counts
  EXPECT_EQ(run.state["LoadXML.promoImage"], nullptr);
  // The two transfers would take around 11 s one after the other. The upper bound shows that the
  // deadline cuts this short; the lower one shows that the game really waited for it and did not
  // give up early on an error.
  EXPECT_LT(seconds, LoadXML::kStartupSeconds + 1.5);
  EXPECT_GT(seconds, LoadXML::kStartupSeconds - 0.5);
}

TEST_F(Startup, FullDocumentAndPictureThenGameConfig) {
  server.serve(kDocPath, document("menuary", server.base() + "/mg/promo.png"));
  server.serve("/mg/promo.png", tinyPng(), "image/png");
  start();
  EXPECT_EQ(server.hits(), (std::vector<std::string>{kDocPath, "/mg/promo.png"}));
  EXPECT_EQ(run.state["LoadXML.AdmobTimer"], 30);
  EXPECT_EQ(run.state["LoadXML.AdmobMaxReq"], 2);
  EXPECT_EQ(run.state["LoadXML.MENUfs"], (nlohmann::json{"Actionpromo", "Actionadmob"}));
  EXPECT_EQ(run.state["LoadXML.LEVELFAILfs"], (nlohmann::json{"Actionchartboost", "Actionadmob"}));
  EXPECT_EQ(run.state["LoadXML.imgLinkTo"], "https://h/go");
  EXPECT_EQ(run.state["LoadXML.promoImage"], (nlohmann::json{{"width", 2}, {"height", 1}}));
  EXPECT_TRUE(run.logged("Promotion picture arrived (2x1)"));
  // The scene change is asked for once, after the picture.
  EXPECT_EQ(run.state["requests"], (nlohmann::json{"GameConfig"}));
}

TEST_F(Startup, OneCharacterPromoteShowinGoesOnWithoutThePicture) {
  server.serve(kDocPath, document("m", server.base() + "/mg/promo.png"));
  start();
  // The picture has no route here and is not even asked for: with promoRequire false the start-up
  // goes on as soon as the document is read.
  EXPECT_EQ(server.hits(), (std::vector<std::string>{kDocPath}));
  EXPECT_EQ(run.state["LoadXML.promoRequire"], false);
  EXPECT_EQ(run.state["LoadXML.MENUfs"], (nlohmann::json{"Actionadmob"}));
}

// Documents the game cannot use: defaults kept, one line saying why, then "GameConfig".
struct BadDocument {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
  const char* name;
  TestHttpServer::Route route;
  // A piece of the log line that must appear; the oversized cases leave out its beginning.
  const char* logged;
};

class StartupFailure : public Startup, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(StartupFailure, KeepsTheDefaultsAndGoesOn) {
  server.route(kDocPath, GetParam().route);
  // Must be set before start(). With one second allowed, the stalled server is given up well
  // within the 10 s checked below.
  run.options.httpTimeoutMs = 1000;
  start();
  expectDefaults();
  EXPECT_TRUE(run.logged(GetParam().logged)) << testing::PrintToString(run.log);
  EXPECT_LT(seconds, 10.0);
}

// With sendLength false the size is not announced, so a body that is too large can be noticed only
// while its bytes arrive.
TestHttpServer::Route body(std::string text, bool sendLength = true) {
  TestHttpServer::Route r;
  r.body = std::move(text);
  r.sendLength = sendLength;
  return r;
}
TestHttpServer::Route status(int code) {
  TestHttpServer::Route r;
  r.status = code;
  r.body = "gone";
  return r;
}
TestHttpServer::Route stalled() {
  TestHttpServer::Route r;
  r.stall = true;
  return r;
}
// The target is used as given, which lets a case point the client at something other than a web
// address.
TestHttpServer::Route redirect(const std::string& to) {
  TestHttpServer::Route r;
  r.status = 302;
  r.headers.push_back("Location: " + to);
  return r;
}
// 300 * 1024 spaces plus the tags make 307227 bytes, over the limit of 262144. The text is
// well-formed XML, so its size is the only ground for refusing it.
const std::string kHuge = "<gameconfigs>" + std::string(300 * 1024, ' ') + "</gameconfigs>";

// The cases fail at different stages: the status, the transfer or the parsing. An empty body gets
// through the first two and is reported as unreadable XML, and the redirect is refused for its
// target's scheme, so the local file is never read as a document.
INSTANTIATE_TEST_SUITE_P(
    Server, StartupFailure,
    ::testing::Values(BadDocument{"NotFound", status(404), "XML error: HTTP status 404"},
                      BadDocument{"ServerError", status(500), "XML error: HTTP status 500"},
                      BadDocument{"Malformed", body("<gameconfigs><admob appid=\"x\">"),
                                  "XML error: the configuration document is not readable XML"},
                      BadDocument{"Empty", body(""), "XML error: the configuration document is not readable XML"},
                      BadDocument{"Stalled", stalled(), "XML error: Timeout"},
                      BadDocument{"OversizedDeclared", body(kHuge), "larger than 262144 bytes"},
                      BadDocument{"OversizedUndeclared", body(kHuge, false), "larger than 262144 bytes"},
                      BadDocument{"RedirectToFile", redirect("file:///etc/passwd"), "XML error: Unsupported protocol"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Startup, DocumentWithMissingPartsIsReadAsFarAsItGoes) {
  server.serve(kDocPath, R"(<gameconfigs><admob showin="menuary" timegamesecs="abc" howmany="9" appid="am"/></gameconfigs>)");
  start();
  EXPECT_EQ(run.state["LoadXML.AdmobTimer"], 60);
  EXPECT_EQ(run.state["LoadXML.AdmobMaxReq"], 9);
  EXPECT_EQ(run.state["LoadXML.MENUfs"], (nlohmann::json{"Actionadmob"}));
  // All the problems go into one log line, in the order of the reading. The good howmany is
  // missing from it, and its value 9 is in force beside the default timer of 60.
  EXPECT_TRUE(
      run.logged("missing or unusable, defaults kept: gameconfigs/promote gameconfigs/chartbooster "
                 "gameconfigs/admob@timegamesecs (not a whole number: \"abc\") gameconfigs/rating gameconfigs/newgame"));
}

// Pictures the game refuses: the document's values stay, the picture stays empty.
TEST_F(Startup, PictureFailuresKeepTheDocumentAndGoOn) {
  std::string claimsHuge = tinyPng();
  // This is the second lowest byte of the width; the lowest stays 2, so the width is 0x13 * 256 +
  // 2 = 4866.
  claimsHuge[18] = 0x13;  // width 0x1302 = 4866 pixels: refused before decoding (the CRC is not checked)
  // The zeros follow a complete, valid picture, so only the total size, above the 4 MiB allowed,
  // can cause the refusal.
  std::string tooLong = tinyPng() + std::string(5 * 1024 * 1024, '\0');
  struct Case {
    std::string bytes;
    const char* logged;
  };
  // Each case is stopped by a different check. The last keeps the first 40 of 71 bytes: enough to
  // be recognised as a picture, but not enough to decode.
  for (const Case& c : {Case{"<html>not a picture</html>", "not a picture"}, Case{claimsHuge, "4866x1 pixels refused"},
                        Case{tooLong, "larger than 4194304 bytes"}, Case{tinyPng().substr(0, 40), "damaged picture"}}) {
    // Both routes are set again on each pass, since the picture's bytes change from case to case.
    server.serve(kDocPath, document("menuary", server.base() + "/mg/promo.png"));
    server.serve("/mg/promo.png", c.bytes, "image/png");
    start();
    EXPECT_TRUE(run.logged("Promotion picture failed to load: ")) << c.logged;
    EXPECT_TRUE(run.logged(c.logged)) << c.logged;
    EXPECT_EQ(run.state["LoadXML.promoImage"], nullptr);
    EXPECT_EQ(run.state["LoadXML.imgPath"], server.base() + "/mg/promo.png");
    // The same run object is started four times. Exactly two actions each time shows that the
    // lists do not grow from one run to the next.
    EXPECT_EQ(run.state["LoadXML.MENUfs"], (nlohmann::json{"Actionpromo", "Actionadmob"}));
  }
}

TEST_F(Startup, PictureAddressThatIsNotWebIsRefused) {
  server.serve(kDocPath, document("menuary", "file:///etc/hostname"));
  start();
  EXPECT_TRUE(run.logged("Promotion picture failed to load: refused address"));
  // The single request is the one for the document.
  EXPECT_EQ(server.hits().size(), 1u);
}

TEST_F(Startup, NoServerListeningFailsFastAndGoesOn) {
  int port = 0;
  {
    // This server exists only to obtain a port number. It is destroyed at the end of the block, so
    // nothing is listening there when the game tries to connect.
    TestHttpServer gone;
    port = gone.port();
  }
  run.options.configUrl = "http://127.0.0.1:" + std::to_string(port);
  start();
  expectDefaults();
  EXPECT_TRUE(run.logged("XML error: "));
}

TEST(StartupSetting, EmptyOrRefusedAddressGoesStraightOnWithTheDefaults) {
  // The last address has an allowed scheme but is refused for its path. No server is set up for
  // this test, as none of the three may lead to a download.
  for (const char* url : {"", "ftp://127.0.0.1", "http://127.0.0.1:1/some/path"}) {
    GameRun run;
    run.options.configUrl = url;
    ASSERT_EQ(run.run("", 3), 0);
    EXPECT_TRUE(run.requested("GameConfig")) << url;
    EXPECT_TRUE(run.logged(*url ? "config-url refused" : "No configuration address set")) << url;
  }
}

TEST(StartupSetting, SettingsFileNamesTheServerAndTheCommandLineWins) {
  TestHttpServer fromFile, fromCommandLine;
  fromFile.serve(kDocPath, "<gameconfigs><newgame name=\"file\" exitgamelink=\"\"/></gameconfigs>");
  fromCommandLine.serve(kDocPath, "<gameconfigs><newgame name=\"command line\" exitgamelink=\"\"/></gameconfigs>");
  GameRun run;
  // The directory has to exist first, because opening a file stream does not create one.
  std::filesystem::create_directories(run.dataDir);
  std::ofstream(run.dataDir + "/settings.txt") << "# test\nconfig-url=" << fromFile.base() << "\n";
  ASSERT_EQ(run.run("", 3), 0);
  EXPECT_EQ(run.state["LoadXML.newgamename"], "file");
  run.options.configUrl = fromCommandLine.base();
  ASSERT_EQ(run.run("", 3), 0);
  EXPECT_EQ(run.state["LoadXML.newgamename"], "command line");
  // An empty address on the command line switches the download off, the settings file's too.
  rwd::Options empty;
  std::string error;
  ASSERT_TRUE(empty.parse({"--config-url", ""}, error)) << error;
  run.options.configUrl = empty.configUrl;
  // This flag separates an empty address that was given from one that was not given at all.
  // Without it the last run would look like the first and take the address from the settings file.
  run.options.configUrlGiven = empty.configUrlGiven;
  run.options.logLevel = "info";
  ASSERT_EQ(run.run("", 3), 0);
  EXPECT_NE(run.state["LoadXML.newgamename"], "file");
  EXPECT_TRUE(run.logged("No configuration address set"));
  // Three runs but one request: the command line's address and then its empty address each kept
  // the game away from this server.
  EXPECT_EQ(fromFile.hits().size(), 1u);
}

// The real start-up scene's spinner, without the download (which would end the scene).
TEST(StartupSpinner, StartsAtTenDegreesAndTurnsOneHundredASecond) {
  FixtureAssets assets("rwd-spinner-");
  std::ifstream in(std::string(RWD_DEFAULT_ASSETS) + "/scenes/Startup.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  auto& objs = scene["objects"];
  // Without the Config object nothing downloads or asks for the next scene, so the spinner can be
  // watched for a full 61 frames.
  objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto& o) { return o["name"] == "Config"; }), objs.end());
  std::ofstream(assets.dir + "/scenes/Startup.json") << scene.dump();
  GameRun run;
  run.options.assetsDir = assets.dir;
  std::vector<float> angles;
  glm::vec4 rect{0.f};
  run.afterFrame = [&](std::int64_t, rwd::Engine& e) {
    auto* s = e.scenes->find("Spinner")->getComponent<xmlloading>();
    angles.push_back(s->angle);
    rect = s->wheelPosition;
  };
  // Frames 0 to 60 lie 60 steps apart, which is one second at a sixtieth per frame and so 100
  // degrees. After the first frame the angle is 10 + 100 / 60, about 11.67.
  ASSERT_EQ(run.run("", 61), 0);
  EXPECT_NEAR(angles[0], 10.f + 100.f / 60.f, 1e-3f);  // the first frame already turned it
  EXPECT_NEAR(angles[60] - angles[0], 100.f, 1e-2f);
  // 1280 x 720: W/2.3 across, W/5 down, W/5 square.
  EXPECT_NEAR(rect.x, 1280 / 2.3f, 1e-3f);
  // 1280 / 5 = 256. The distance down comes from the width as well; a fifth of the height would be
  // 144.
  EXPECT_EQ(rect.y, 256.f);
  EXPECT_EQ(rect.z, 256.f);
  EXPECT_FALSE(run.requested("GameConfig"));
}

}  // namespace
