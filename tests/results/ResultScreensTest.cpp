#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"
#include "platform/audio/Audio.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/OverlayDrawList.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/Text.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"
#include "remote/GameConfigs.h"
#include "screens/mute.h"
#include "screens/results/LevelRating.h"
#include "screens/results/Levelcomplete.h"
#include "screens/results/levelfail.h"
#include "screens/results/gameWin.h"
#include "foundation/Content.h"
#include "screens/aircraft/selectedBikeData.h"
#include "support/FixtureAssets.h"
#include "support/GameRun.h"
#include "support/NamingText.h"
#include "support/SceneLookup.h"

using namespace game;

using namespace rwd;

namespace {

// Stands in for the ad manager (GameConfigs.mee): records every placement asked for with the
// number of scene requests made before it, and lets a test preset values before any screen
// starts (its onCreate runs while the scene is built, before the screens' start steps).
struct AdProbe : Behaviour {
  struct Ask {
    std::string placement;
    std::size_t requestsBefore;
  };
  inline static std::vector<Ask> asks;
  inline static std::function<void(Engine&)> preset;
  void onCreate() override {
    GameConfigs::mee = &object();
    scenes().dontDestroyOnLoad(&object());
    // Once per run: every scene carries a probe, and only the first one presets.
    if (preset) std::exchange(preset, {})(engine());
  }
  void ShowAd(const std::any& a) {
    asks.push_back({std::any_cast<std::string>(a), static_cast<rwd::SceneManager&>(scenes()).requests().size()});
  }
  void ShowMoreGames() { asks.push_back({"more games", static_cast<rwd::SceneManager&>(scenes()).requests().size()}); }
};

// Starts a 1 s-delayed tween of widget "w" and a 1 s routine in the same start step and notes
// the frame (counted from the first) in which the routine resumes.
struct TweenClockProbe : Behaviour {
  inline static int resumedFrame = -1;
  int frame = 0;
  void onStart() override {
    auto* w = scenes().find("w")->getComponent<ScreenWidget>();
    engine().tweens->moveY(*w, 0.8f, {0.5f, 1.f, Easing::EaseOutQuint});
    startRoutine(wait());
  }
  void onFrame() override { ++frame; }
  Routine wait() {
    co_await WaitSeconds{1.f};
    resumedFrame = frame - 1;  // this frame's step has run
  }
};

void registerProbes(ClassRegistry& r) {
  r.add<AdProbe>("AdProbe", [](ClassBuilder<AdProbe>& c) {
    c.handler("ShowAd", &AdProbe::ShowAd);
    c.handler("ShowMoreGames", &AdProbe::ShowMoreGames);
  });
  r.add<TweenClockProbe>("TweenClockProbe");
}

// The built scenes, each with the ad probe added, plus the suite's fixture scenes.
struct ProbedAssets : FixtureAssets {
  ProbedAssets() : FixtureAssets("rwd-results-") {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "scenes")) {
      std::ifstream in(e.path());
      nlohmann::json j = nlohmann::json::parse(in);
      j["objects"].push_back({{"name", "AdProbe"}, {"components", {{{"class", "AdProbe"}}}}});
      std::ofstream(fs::path(dir) / "scenes" / e.path().filename()) << j.dump(1);
    }
    AdProbe::asks.clear();
    AdProbe::preset = {};
  }
  ~ProbedAssets() { AdProbe::preset = {}; }
};

struct ScreenRun {
  ProbedAssets assets;
  GameRun game;
  std::vector<std::string> scenes;  // the scene of every frame
  std::function<void(std::int64_t, Engine&)> each;
  ScreenRun() {
    assets.use(game);
    game.registerExtra = registerProbes;
    game.afterFrame = [this](std::int64_t f, Engine& e) {
      scenes.push_back(e.scenes->activeName());
      if (each) each(f, e);
    };
  }
  int go(const std::string& scene, int frames, const std::string& script = {}) { return game.run(scene, frames, script); }
  std::vector<std::string> requests() const { return game.state["requests"].get<std::vector<std::string>>(); }
};

// A finish in `level` after `seconds` on the clock with the saved progress given.
std::function<void(Engine&)> finished(int level, float seconds, int score, int unlocked) {
  return [=](Engine& e) {
    JControlledCar::currentlevel = level;
    JControlledCar::timeseconds = -seconds;  // the level controller writes minus the reading
    e.store->setInt(gameEnum::Score, score);
    if (unlocked >= 0) e.store->setInt(gameEnum::LevelsUnlocked, unlocked);
  };
}

TEST(Rating, StarsAndPointsFollowTheTimeThresholds) {
  struct Case {
    float seconds;
    int stars, points;
  };
  for (const Case c : {Case{0.f, 3, 500}, Case{40.f, 3, 500}, Case{40.5f, 2, 200}, Case{41.f, 2, 200}, Case{130.f, 2, 200},
                       Case{131.f, 1, 100}, Case{600.f, 1, 100}}) {
    const LevelRating r = rateLevelTime(c.seconds);
    EXPECT_EQ(r.stars, c.stars) << c.seconds;
    EXPECT_EQ(r.points, c.points) << c.seconds;
  }
}

// The screen rates the controller's time, adds to "Score", raises "LevelsUnlocked" (never
// lowers it) and slides in exactly the star plate earned.
TEST(LevelCompleteScreen, RatesSavesAndShowsTheEarnedStarPlate) {
  struct Case {
    int level;
    float seconds;
    int score, unlocked;
    int wantScore, wantUnlocked;
    const char* star;
  };
  for (const Case c : {Case{1, 40.f, 1200, 1, 1700, 2, "3star"}, Case{3, 41.f, 0, 7, 200, 7, "2star"},
                       Case{7, 130.f, 100, 7, 300, 8, "2star"}, Case{2, 131.f, 0, -1, 100, 3, "1star"}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " in " << c.seconds << " s");
    ScreenRun run;
    AdProbe::preset = finished(c.level, c.seconds, c.score, c.unlocked);
    int shownTotal = -1, shownLevel = -1, unlockedAfter = -1;
    std::vector<std::string> movedStars;
    run.each = [&](std::int64_t f, Engine& e) {
      if (f != 119) return;
      auto* lc = componentOn<Levelcomplete>(e, "Screen");
      ASSERT_NE(lc, nullptr);
      shownTotal = e.store->getInt(gameEnum::Score);
      shownLevel = lc->levelscore;
      unlockedAfter = e.store->getInt(gameEnum::LevelsUnlocked);
      for (const char* s : {"1star", "2star", "3star"}) {
        if (componentOn<ScreenWidget>(e, s)->anchor.y < 1.f) movedStars.push_back(s);
      }
      EXPECT_NEAR(componentOn<ScreenWidget>(e, "home")->anchor.y, 0.12f, 1e-6f);
    };
    ASSERT_EQ(run.go("levelcomplete", 120), 0);
    EXPECT_EQ(shownTotal, c.wantScore);
    EXPECT_EQ(shownLevel, c.wantScore - c.score);
    EXPECT_EQ(unlockedAfter, c.wantUnlocked);
    EXPECT_EQ(run.game.state["Levelcomplete.nextlevel"], c.level);
    EXPECT_EQ(run.game.state["Levelcomplete.unlocklevel"], c.level + 1);
    EXPECT_EQ(movedStars, std::vector<std::string>{c.star});
    EXPECT_TRUE(AdProbe::asks.empty());
  }
}

// Each result button: the ad placement asked for before the scene request, the request, and
// the hand-off values. The buttons are pressed by name once they have slid in.
TEST(ResultScreens, ButtonsAskForTheirPlacementThenGoWhereTheyShould) {
  struct Case {
    const char* scene;
    const char* button;
    const char* placement;  // "" for none
    const char* request;
    const char* levelName;  // Loading.levelName afterwards ("" when untouched)
  };
  for (const Case c : {Case{"levelcomplete", "home", "levelcomplete", "Menu", ""},
                       Case{"levelcomplete", "retry", "levelcomplete", "Loading", "LEVEL4"},
                       Case{"levelcomplete", "nextlevel", "levelcomplete", "Loading", "Truckselection"},
                       Case{"levelfail", "home", "levelfail", "Menu", ""},
                       Case{"levelfail", "retry", "levelfail", "Loading", "LEVEL4"}, Case{"gamewin", "home", "", "Menu", ""},
                       // Escape (the phone's back button) leaves as home does.
                       Case{"levelcomplete", "escape", "levelcomplete", "Menu", ""},
                       Case{"levelfail", "escape", "levelfail", "Menu", ""}, Case{"gamewin", "escape", "", "Menu", ""},
                       // Enter and Space are the forward button: next, retry, home.
                       Case{"levelcomplete", "enter", "levelcomplete", "Loading", "Truckselection"},
                       Case{"levelcomplete", "space", "levelcomplete", "Loading", "Truckselection"},
                       Case{"levelfail", "enter", "levelfail", "Loading", "LEVEL4"},
                       Case{"levelfail", "space", "levelfail", "Loading", "LEVEL4"}, Case{"gamewin", "enter", "", "Menu", ""},
                       Case{"gamewin", "space", "", "Menu", ""}}) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.button);
    ScreenRun run;
    AdProbe::preset = [](Engine& e) {
      finished(4, 30.f, 0, 4)(e);
      waypoints::islanded = true;
    };
    // Pressed at 2 s, when every button has arrived; the press is read in its own frame.
    const std::string button = c.button;
    const bool key = button == "escape" || button == "enter" || button == "space";
    const std::string press =
        key ? "120 keydown " + button + "\n121 keyup " + button + "\n" : "120 press " + button + "\n121 up\n";
    ASSERT_EQ(run.go(c.scene, 122, press), 0);
    ASSERT_EQ(run.requests(), std::vector<std::string>{c.request});
    if (*c.placement) {
      ASSERT_EQ(AdProbe::asks.size(), 1u);
      EXPECT_EQ(AdProbe::asks[0].placement, c.placement);
      EXPECT_EQ(AdProbe::asks[0].requestsBefore, 0u);
    } else {
      EXPECT_TRUE(AdProbe::asks.empty());
    }
    EXPECT_EQ(run.game.state["Loading.levelName"], c.levelName);
    const bool viaLoading = std::string(c.request) == "Loading";
    EXPECT_EQ(run.game.state["waypoints.islanded"], !viaLoading);
    const bool next = std::string(c.levelName) == "Truckselection";  // only next hands that on
    EXPECT_EQ(run.game.state["selectedBikeData.cameFromLevelCompeter"], next);
    if (std::string(c.scene) == "levelcomplete") {
      EXPECT_EQ(run.game.state["Levelcomplete.nextlevel"], next ? 5 : 4);
    }
    if (std::string(c.scene) == "gamewin") {
      EXPECT_TRUE(run.game.loggedLine("homebtn...."));
    }
  }
}

// Enter and Space act only once the forward button has slid in, which on the level-complete
// screen is half a second after home (and Escape) already works; a key held through the slide is
// not a new press.
TEST(ResultScreens, EnterAndSpaceWaitForTheForwardButtonToSlideIn) {
  struct Case {
    const char* scene;
    const char* forward;  // the forward button's widget
    float restY;          // where it comes to rest
    std::int64_t at;      // the frame of the press, before it has arrived
    bool homeIn;          // home (and so Escape) already works then
    const char* script;
  };
  for (const Case c : {Case{"levelcomplete", "nextlevel", 0.12f, 30, false, "30 keydown enter\n31 keyup enter\n"},
                       Case{"levelcomplete", "nextlevel", 0.12f, 95, true, "95 keydown space\n96 keyup space\n"},
                       Case{"levelcomplete", "nextlevel", 0.12f, 30, false, "30 keydown enter\n130 keyup enter\n"},
                       Case{"levelfail", "retry", 0.11f, 80, false, "80 keydown enter\n81 keyup enter\n"},
                       Case{"levelfail", "retry", 0.11f, 30, false, "30 keydown space\n130 keyup space\n"},
                       Case{"gamewin", "home", 0.25f, 60, false, "60 keydown enter\n61 keyup enter\n"}}) {
    SCOPED_TRACE(testing::Message() << c.scene << ": " << c.script);
    ScreenRun run;
    AdProbe::preset = finished(1, 20.f, 0, 1);
    float forwardY = 1.f, homeY = 0.f, homeRest = 0.f;
    run.each = [&](std::int64_t f, Engine& e) {
      if (f != c.at) return;
      forwardY = componentOn<ScreenWidget>(e, c.forward)->anchor.y;
      homeY = componentOn<ScreenWidget>(e, "home")->anchor.y;
      if (auto* lc = componentOn<Levelcomplete>(e, "Screen")) homeRest = lc->_homepos.y;
    };
    ASSERT_EQ(run.go(c.scene, 140, c.script), 0);
    EXPECT_LT(forwardY, c.restY);  // the press came before the button arrived
    if (c.homeIn) {
      EXPECT_EQ(homeY, homeRest);
    }
    EXPECT_TRUE(run.requests().empty());
    EXPECT_TRUE(AdProbe::asks.empty());
  }
}

// A press where a button will be, or Escape, before the buttons have slid in, does nothing; so
// does a press beside every button.
TEST(ResultScreens, PressesBeforeTheButtonsArriveOrBesideThemDoNothing) {
  ScreenRun run;
  AdProbe::preset = finished(1, 20.f, 0, 1);
  ASSERT_EQ(
      run.go("levelcomplete", 140, "30 down 200 100\n31 up\n40 keydown escape\n41 keyup escape\n130 down 640 700\n131 up\n"), 0);
  EXPECT_TRUE(run.requests().empty());
  EXPECT_TRUE(AdProbe::asks.empty());
}

// After level 9 the next button hands level 10 to the aircraft selection; level 10 parks into
// the game-won screen, which neither adds points nor raises "LevelsUnlocked".
// The two score labels: the saved total (this level's points in it) and this level's points,
// each in the middle of its box once the boxes have slid in, inside the screen on a 16:9
// desktop and a 20:9 phone.
TEST(LevelCompleteScreen, TheScoreLabelsShowTheNewTotalAndThePointsInTheirBoxes) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    ScreenRun run;
    run.game.options.width = size.x;
    run.game.options.height = size.y;
    AdProbe::preset = finished(1, 40.f, 1200, 1);
    std::map<std::string, glm::vec4> drawn;  // text -> rectangle
    glm::vec4 totalBox{0.f}, scoreBox{0.f};
    run.each = [&](std::int64_t f, Engine& e) {
      if (f != 119) return;
      auto* lc = componentOn<Levelcomplete>(e, "Screen");
      ASSERT_NE(lc, nullptr);
      const OverlayDrawList list = guiPassOf(*lc, e);
      for (const OverlayQuad& q : list.quads) {
        if (q.texture.rfind("text:", 0) == 0) drawn[q.texture.substr(5)] = q.rect;
      }
      totalBox = componentOn<ScreenWidget>(e, "totalscorebox")->screenRect();
      scoreBox = componentOn<ScreenWidget>(e, "scorebox")->screenRect();
    };
    ASSERT_EQ(run.go("levelcomplete", 120), 0);
    ASSERT_TRUE(drawn.count("1700")) << "the new total (1200 saved + 500)";
    EXPECT_TRUE(drawn.count("LEVEL 1  \u00b7  " + Content::current().level(1)->title + "   TIME 00:40   BEST 00:40"))
        << "the level, its airport, the time taken and the best time";
    ASSERT_TRUE(drawn.count("500")) << "this level's points";
    for (const auto& [text, box] : {std::pair{std::string("1700"), totalBox}, std::pair{std::string("500"), scoreBox}}) {
      const glm::vec4 r = drawn[text];
      EXPECT_NEAR(r.x + r.z / 2, box.x + box.z / 2, 1.5f) << text << " centred across its box";
      EXPECT_NEAR(r.y + r.w / 2, box.y + box.w / 2, 1.5f) << text << " centred up its box";
      EXPECT_LE(r.w, box.w) << text << " as high as its box at most";
      EXPECT_GE(r.x, 0.f);
      EXPECT_LE(r.x + r.z, static_cast<float>(size.x));
      EXPECT_GE(r.y, 0.f);
      EXPECT_LE(r.y + r.w, static_cast<float>(size.y));
    }
  }
}

// The points and the total count up while their boxes slide in: nothing added yet before, part
// of the way half-way, the figures themselves once the boxes are in.
TEST(LevelCompleteScreen, ThePointsAndTheTotalCountUpAsTheBoxesComeIn) {
  EXPECT_EQ(Levelcomplete::countedShare(0.5f), 0.f);
  EXPECT_EQ(Levelcomplete::countedShare(Levelcomplete::kCountFrom + Levelcomplete::kCountFor), 1.f);
  ScreenRun run;
  AdProbe::preset = finished(1, 40.f, 1200, 1);
  std::map<std::int64_t, std::vector<std::string>> shown;  // frame -> the two figures
  run.each = [&](std::int64_t f, Engine& e) {
    if (f != 30 && f != 78 && f != 119) return;
    for (const OverlayQuad& q : guiPassOf(*componentOn<Levelcomplete>(e, "Screen"), e).quads) {
      const std::string t = q.texture.rfind("text:", 0) == 0 ? q.texture.substr(5) : "";
      if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) shown[f].push_back(t);
    }
  };
  ASSERT_EQ(run.go("levelcomplete", 120), 0);
  EXPECT_EQ(shown[30], (std::vector<std::string>{"1200", "0"}));
  ASSERT_EQ(shown[78].size(), 2u);
  EXPECT_GT(std::stoi(shown[78][1]), 0);
  EXPECT_LT(std::stoi(shown[78][1]), 500);
  EXPECT_EQ(std::stoi(shown[78][0]), 1200 + std::stoi(shown[78][1]));
  EXPECT_EQ(shown[119], (std::vector<std::string>{"1700", "500"}));
}

// The failed card says what was hit and where: the cause in large letters, then the level and
// its airport, fading in with the card.
TEST(LevelFailedScreen, SaysWhatWasHitAndWhere) {
  EXPECT_EQ(levelfail::causeLine("fuel truck"), "YOU HIT THE FUEL TRUCK");
  EXPECT_EQ(levelfail::causeLine(""), "YOU HIT AN OBSTACLE");
  ScreenRun run;
  AdProbe::preset = [](Engine&) {
    JControlledCar::currentlevel = 3;
    JControlledCar::lostTo = "fuel truck";
  };
  std::vector<std::pair<std::string, float>> early, settled;  // text and opacity
  run.each = [&](std::int64_t f, Engine& e) {
    if (f != 2 && f != 100) return;
    auto* lf = componentOn<levelfail>(e, "Screen");
    ASSERT_NE(lf, nullptr);
    for (const OverlayQuad& q : guiPassOf(*lf, e).quads) {
      if (q.texture.rfind("text:", 0) == 0) (f == 2 ? early : settled).push_back({q.texture.substr(5), q.tint.a});
    }
  };
  ASSERT_EQ(run.go("levelfail", 101), 0);
  ASSERT_EQ(settled.size(), 2u);
  EXPECT_EQ(settled[0].first, "YOU HIT THE FUEL TRUCK");
  EXPECT_EQ(settled[1].first, "LEVEL 3  \u00b7  " + Content::current().level(3)->title);
  EXPECT_EQ(settled[0].second, 1.f);
  ASSERT_EQ(early.size(), 2u);
  EXPECT_LT(early[0].second, 0.5f) << "the texts fade in with the card";
}

// The game-won card shows the total score and each level's stars, rated by its best time
// (all empty for a level with no time kept).
TEST(GameWonScreen, ShowsTheTotalAndEveryLevelsStars) {
  EXPECT_EQ(gameWin::levelStars(1, 37), "1 \u2605\u2605\u2605");
  EXPECT_EQ(gameWin::levelStars(7, 100), "7 \u2605\u2605\u2606");
  EXPECT_EQ(gameWin::levelStars(10, 200), "10 \u2605\u2606\u2606");
  EXPECT_EQ(gameWin::levelStars(4, -1), "4 \u2606\u2606\u2606");
  ScreenRun run;
  AdProbe::preset = [](Engine& e) {
    e.store->setInt(gameEnum::Score, 3300);
    e.store->setInt("besttime1", 37);
    e.store->setInt("besttime7", 100);
  };
  std::vector<std::string> texts;
  run.each = [&](std::int64_t f, Engine& e) {
    if (f != 100) return;
    for (const OverlayQuad& q : guiPassOf(*componentOn<gameWin>(e, "Screen"), e).quads) {
      if (q.texture.rfind("text:", 0) == 0) texts.push_back(q.texture.substr(5));
    }
  };
  ASSERT_EQ(run.go("gamewin", 101), 0);
  ASSERT_EQ(texts.size(), 1u + static_cast<std::size_t>(Content::current().levelCount()));
  EXPECT_EQ(texts[0], "TOTAL SCORE 3300");
  EXPECT_EQ(texts[1], gameWin::levelStars(1, 37));
  EXPECT_EQ(texts[2], gameWin::levelStars(2, -1));
  EXPECT_EQ(texts[7], gameWin::levelStars(7, 100));
}

// The test overlay's two text buttons go straight to the result screens.
TEST(ResultScreens, TheTestOverlaysButtonsGoToTheResultScreens) {
  // Their places are the GUI pass's, from the top-left; a script's are from the bottom-left of
  // the 1280x720 screen.
  for (const auto& [script, want] : {std::pair{"5 down 100 620\n6 up\n", "LevelFail"},
                                     std::pair{"5 down 250 620\n6 up\n", "LevelComplete"},
                                     std::pair{"5 down 175 620\n6 up\n", ""}}) {
    SCOPED_TRACE(want);
    ScreenRun run;
    run.assets.scene("IngameOverlay", "IngameOverlay");
    ASSERT_EQ(run.go("IngameOverlay", 10, script), 0);
    EXPECT_EQ(run.requests(), *want ? std::vector<std::string>{want} : std::vector<std::string>{});
  }
}

TEST(ResultScreens, LevelNineLeadsToLevelTenAndTheGameWonScreenSavesNothing) {
  {
    ScreenRun run;
    AdProbe::preset = finished(9, 50.f, 900, 9);
    int unlocked = -1;
    run.each = [&](std::int64_t, Engine& e) { unlocked = e.store->getInt(gameEnum::LevelsUnlocked); };
    ASSERT_EQ(run.go("levelcomplete", 122, "120 press nextlevel\n121 up\n"), 0);
    EXPECT_EQ(unlocked, 10);
    EXPECT_EQ(run.game.state["Levelcomplete.nextlevel"], 10);
    EXPECT_EQ(run.game.state["Loading.levelName"], "Truckselection");
  }
  {
    ScreenRun run;
    AdProbe::preset = finished(10, 20.f, 4000, 10);
    int score = -1, unlocked = -1;
    run.each = [&](std::int64_t, Engine& e) {
      score = e.store->getInt(gameEnum::Score);
      unlocked = e.store->getInt(gameEnum::LevelsUnlocked);
    };
    ASSERT_EQ(run.go("gamewin", 122, "120 press home\n121 up\n"), 0);
    EXPECT_EQ(score, 4000);
    EXPECT_EQ(unlocked, 10);
    EXPECT_TRUE(run.game.loggedLine("homebtn...."));
    EXPECT_EQ(run.requests(), std::vector<std::string>{"Menu"});
  }
}

// A widget whose tween waits 1 s stays exactly where the scene put it until the frame in which a
// 1 s routine started alongside it resumes: there the tween takes its start value, and it moves
// from the frame after.
TEST(Tweens, ADelayedTweenStartedInAFrameWaitsAsLongAsARoutineThroughTheFrameLoop) {
  FixtureAssets a("rwd-tweenclock-");
  a.scene("TweenClock", "TweenClock");
  GameRun run;
  a.use(run);
  run.registerExtra = registerProbes;
  TweenClockProbe::resumedFrame = -1;
  std::vector<float> y;
  run.afterFrame = [&](std::int64_t, Engine& e) { y.push_back(componentOn<ScreenWidget>(e, "w")->anchor.y); };
  ASSERT_EQ(run.run("TweenClock", 120), 0);
  const int resumed = TweenClockProbe::resumedFrame;
  ASSERT_GT(resumed, 50);
  for (int f = 0; f < resumed; ++f) EXPECT_EQ(y[f], 0.2f) << "frame " << f;
  EXPECT_NEAR(y[resumed], 0.2f, 1e-5f);
  EXPECT_GT(y[resumed + 1], 0.21f);
  EXPECT_EQ(y.back(), 0.8f);
}

// The pause panel: each button after the pause button, while the game stands still.
TEST(PausePanel, ButtonsResumeRestartLeaveOrOpenMoreGames) {
  struct Case {
    const char* button;
    std::vector<std::string> requests;
    std::vector<std::string> asks;
    bool stillPaused;
  };
  for (const Case& c : {Case{"close", {}, {}, false}, Case{"retry", {"LEVEL1"}, {"pause"}, false},
                        Case{"home", {"Menu"}, {"pause"}, false}, Case{"mgames", {}, {"more games"}, true}}) {
    SCOPED_TRACE(c.button);
    ScreenRun run;
    AdProbe::preset = [](Engine&) { mute::mute1 = false; };
    float scale = -1.f, volume = -1.f;
    bool panelShown = false;
    run.each = [&](std::int64_t, Engine& e) {
      scale = e.clock->timeScale();
      volume = e.audio->masterVolume();
      auto* p = componentOn<ScreenWidget>(e, "pausescreen");
      panelShown = p && p->shown();
    };
    const std::string script = std::string("30 press pause\n31 up\n40 press ") + c.button + "\n41 up\n";
    ASSERT_EQ(run.go("LEVEL1", 42, script), 0);
    EXPECT_EQ(run.requests(), c.requests);
    std::vector<std::string> asks;
    for (const auto& a : AdProbe::asks) asks.push_back(a.placement);
    EXPECT_EQ(asks, c.asks);
    for (const auto& a : AdProbe::asks) EXPECT_EQ(a.requestsBefore, 0u);
    EXPECT_EQ(scale, c.stillPaused ? 0.f : 1.f);
    EXPECT_EQ(volume, c.stillPaused ? 0.f : 1.f);
    EXPECT_EQ(run.game.state["JControlledCar.gamepause"], c.stillPaused || std::string(c.button) != "close");
    if (std::string(c.button) == "close" || std::string(c.button) == "mgames") {
      EXPECT_EQ(panelShown, c.stillPaused);
    }
  }
}

// More games keeps the level paused; close afterwards resumes with the volume mute.mute1 asks for.
TEST(PausePanel, CloseAfterMoreGamesResumesAtTheMutedVolume) {
  ScreenRun run;
  AdProbe::preset = [](Engine&) { mute::mute1 = true; };
  float scale = -1.f, volume = -1.f;
  run.each = [&](std::int64_t, Engine& e) {
    scale = e.clock->timeScale();
    volume = e.audio->masterVolume();
  };
  ASSERT_EQ(run.go("LEVEL1", 52, "30 press pause\n31 up\n40 press mgames\n41 up\n50 press close\n51 up\n"), 0);
  EXPECT_EQ(scale, 1.f);
  EXPECT_EQ(volume, 0.f);
  EXPECT_EQ(run.game.state["JControlledCar.gamepause"], false);
}

}  // namespace

// The panel's sound button switches the sound while paused, and close keeps it off; the same
// spot tapped while the panel is hidden does nothing to the sound.
TEST(PausePanel, SoundButtonMutesOnlyWhileThePanelIsShown) {
  ScreenRun run;
  AdProbe::preset = [](Engine&) { mute::mute1 = false; };
  float volume = -1.f;
  bool mutedBeforePause = true;
  run.each = [&](std::int64_t f, Engine& e) {
    volume = e.audio->masterVolume();
    if (f == 22) mutedBeforePause = mute::mute1;
  };
  ASSERT_EQ(run.go("LEVEL1", 62, "20 press mute\n21 up\n30 press pause\n31 up\n40 press mute\n41 up\n50 press close\n51 up\n"),
            0);
  EXPECT_FALSE(mutedBeforePause);
  EXPECT_EQ(run.game.state["mute.mute1"], true);
  EXPECT_EQ(volume, 0.f);
  EXPECT_EQ(run.game.state["JControlledCar.gamepause"], false);
}

// A thumb left on the accelerate pedal does not hide the panel's buttons from another finger.
TEST(PausePanel, AnotherFingerClosesItWhileTheFirstStillRestsOnThePedal) {
  ScreenRun run;
  AdProbe::preset = [](Engine&) { mute::mute1 = false; };
  float scale = -1.f;
  run.each = [&](std::int64_t, Engine& e) { scale = e.clock->timeScale(); };
  ASSERT_EQ(run.go("LEVEL1", 52, "30 press accelerate 1\n35 press pause 2\n36 up 2\n45 press close 2\n46 up 2\n"), 0);
  EXPECT_EQ(scale, 1.f);
  EXPECT_EQ(run.game.state["JControlledCar.gamepause"], false);
}
