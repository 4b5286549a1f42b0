#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Loading.h"
#include "foundation/gameEnum.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "remote/GameConfigs.h"
#include "screens/results/Levelcomplete.h"
#include "screens/aircraft/SelectCar.h"
#include "screens/aircraft/selectedBikeData.h"
#include "screens/levels/Levelselection.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

using namespace rwd;

namespace {

// Stands in for the ad manager: records every placement the screens ask for.
class AdSpy : public Behaviour {
 public:
  inline static std::vector<std::string> placements;
};

// A headless run of one selection screen with a saved "LevelsUnlocked" (none when negative),
// taps planned by frame, and the ad spy in place of the ad manager.
struct SelectionRun {
  GameRun run;
  std::map<std::int64_t, std::function<void(Engine&)>> at;  // work after frame N

  explicit SelectionRun(int levelsUnlocked) {
    run.options.logLevel = "info";
    AdSpy::placements.clear();
    if (levelsUnlocked >= 0) {
      std::filesystem::create_directories(run.dataDir);
      std::string error;
      auto store = SqliteStore::open(std::filesystem::path(run.dataDir) / kProgressFileName, error);
      EXPECT_TRUE(store) << error;
      if (store) store->setInt(gameEnum::LevelsUnlocked, levelsUnlocked);
    }
    run.registerExtra = [](ClassRegistry& r) {
      r.add<AdSpy>("AdSpy", [](ClassBuilder<AdSpy>& c) {
        c.handler("ShowAd", [](AdSpy&, const std::any& a) {
          if (auto* s = std::any_cast<std::string>(&a)) AdSpy::placements.push_back(*s);
        });
      });
    };
  }
  // Taps (down after frame `f`, seen in frame f + 1; up one frame later) at a screen pixel.
  void tap(std::int64_t f, glm::vec2 pixel) {
    at[f] = [pixel](Engine& e) { e.input->pressFinger(0, pixel); };
    at[f + 1] = [](Engine& e) { e.input->releaseFinger(0); };
  }
  // Taps the screen point where a scene object's centre is drawn.
  // An offset in pixels moves the tap off the centre (where a screen widget may cover it).
  void tapObject(std::int64_t f, const std::string& name, glm::vec2 offset = {0.f, 0.f}) {
    at[f] = [name, offset](Engine& e) {
      SceneObject* o = objectNamed(e, name);
      ASSERT_TRUE(o) << name;
      const glm::vec3 p = Camera::main(*e.scenes)->worldToScreenPoint(o->position(), {e.screen->width, e.screen->height});
      e.input->pressFinger(0, glm::vec2(p.x, p.y) + offset);
    };
    at[f + 1] = [](Engine& e) { e.input->releaseFinger(0); };
  }
  // Taps the centre of a screen widget.
  void tapWidget(std::int64_t f, const std::string& name) {
    at[f] = [name](Engine& e) {
      auto* w = componentOn<ScreenWidget>(e, name);
      ASSERT_TRUE(w) << name;
      const glm::vec4 rect = w->screenRect();
      e.input->pressFinger(0, {rect.x + rect.z / 2, rect.y + rect.w / 2});
    };
    at[f + 1] = [](Engine& e) { e.input->releaseFinger(0); };
  }
  // Presses a key after frame `f` (seen in frame f + 1) and lets it go one frame later.
  void press(std::int64_t f, Key k) {
    at[f] = [k](Engine& e) { e.input->pressKey(k); };
    at[f + 1] = [k](Engine& e) { e.input->releaseKey(k); };
  }
  int go(const std::string& scene, std::int64_t frames, const std::function<void(std::int64_t, Engine&)>& each = {}) {
    run.afterFrame = [this, each](std::int64_t f, Engine& e) {
      if (f == 0) {
        SceneObject* spy = persistentScene(e).createObject("AdSpy");
        spy->addComponent<AdSpy>();
        GameConfigs::mee = spy;
      }
      if (auto it = at.find(f); it != at.end()) it->second(e);
      if (each) each(f, e);
    };
    return run.run(scene, frames);
  }
};

std::string markerPicture(Engine& e, int level) {
  auto* mesh = componentOn<MeshRenderer>(e, "Level" + std::to_string(level));
  return mesh ? mesh->material().texture : "(no marker)";
}

bool shown(Engine& e, const std::string& name) {
  SceneObject* o = objectNamed(e, name);
  return o && o->activeInHierarchy();
}

// Both selection screens put the carousel back to the first aircraft as they start, whatever
// an earlier visit left (set after the run's reset of the shared values, as a visit leaves it).
TEST(Selections, StartWithTheCarouselAtTheFirstAircraft) {
  for (const char* scene : {"TruckSelection", "LEVELSELECTION"}) {
    SCOPED_TRACE(scene);
    GameRun run;
    run.registerExtra = [](rwd::ClassRegistry&) { SelectCar::clickCount = 3; };
    ASSERT_EQ(run.run(scene, 2), 0);
    EXPECT_EQ(run.state["SelectCar.clickCount"], 0);
  }
}

// The 3D arrows show only where they lead: no "prev" at the first aircraft.
TEST(AircraftSelection, TheBackArrowShowsOnlyPastTheFirstAircraft) {
  GameRun run;
  bool prevAtStart = true, prevAfterStep = false, nextAtStart = false;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 5) {
      prevAtStart = objectNamed(e, "prev")->activeSelf();
      nextAtStart = objectNamed(e, "nxt")->activeSelf();
    }
    if (f == 30) prevAfterStep = objectNamed(e, "prev")->activeSelf();
  };
  ASSERT_EQ(run.run("TruckSelection", 32, "10 keydown right\n11 keyup right\n"), 0);
  EXPECT_FALSE(prevAtStart);
  EXPECT_TRUE(nextAtStart);
  EXPECT_TRUE(prevAfterStep);
}

TEST(LevelSelection, MarkersShowTheLockOrTheOpenPictureByLevelsUnlocked) {
  for (int unlocked : {-1, 0, 1, 4, 7, 10}) {
    SCOPED_TRACE(unlocked);
    SelectionRun r(unlocked);
    std::vector<std::string> pictures;
    SelectCar::clickCount = 3;  // left over from a visit to the aircraft selection
    ASSERT_EQ(r.go("LEVELSELECTION", 2,
                   [&](std::int64_t f, Engine& e) {
                     if (f == 0) {
                       for (int k = 1; k <= 10; ++k) pictures.push_back(markerPicture(e, k));
                     }
                   }),
              0);
    for (int k = 1; k <= 10; ++k) {
      const bool open = k == 1 || unlocked >= k;
      EXPECT_EQ(pictures[k - 1], open ? "unlock" : "lock") << "Level" << k;
    }
    EXPECT_EQ(r.run.state["SelectCar.clickCount"], 0);
  }
}

// A tap on a marker, or Enter or Space on the keyboard's highlight, starts the level the same
// way: the advertisement, the log line of level 1, the hand-off to the loading screen.
TEST(LevelSelection, ATapOrTheKeyboardStartsAnOpenLevelAndALockedOneDoesNothing) {
  struct Case {
    int unlocked;
    std::string marker;     // tapped when no keys are given; empty: a tap on the sky above the board
    std::vector<Key> keys;  // pressed one after the other instead of a tap
    std::string level;      // the level started; empty: nothing happens
  } cases[] = {
      {-1, "Level1", {}, "LEVEL1"},  // a store the main menu never saw still plays level 1
      {4, "Level4", {}, "LEVEL4"},
      {4, "Level5", {}, ""},
      {10, "Level10", {}, "LEVEL10"},
      {10, "", {}, ""},
      {-1, "", {Key::Enter}, "LEVEL1"},
      {4, "", {Key::Space}, "LEVEL4"},  // the highlight starts on the furthest open level
      {4, "", {Key::Left, Key::Enter}, "LEVEL3"},
      {4, "", {Key::Right, Key::Space}, "LEVEL4"},  // level 5 is locked: the highlight stays
      {10, "", {Key::Enter}, "LEVEL10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlocked) + " " + c.marker + " " + std::to_string(c.keys.size()) + " keys");
    SelectionRun r(c.unlocked);
    std::int64_t after = 5;
    if (!c.keys.empty()) {
      for (Key k : c.keys) r.press(std::exchange(after, after + 2), k);
    } else if (c.marker.empty()) {
      r.tap(5, {640.f, 715.f});
    } else {
      r.tapObject(5, c.marker);
    }
    ASSERT_EQ(r.go("LEVELSELECTION", after + 7), 0);
    if (c.level.empty()) {
      EXPECT_TRUE(AdSpy::placements.empty());
      EXPECT_FALSE(r.run.requested("Loading"));
      EXPECT_EQ(r.run.state["scene"], "LEVELSELECTION");
      continue;
    }
    EXPECT_EQ(AdSpy::placements, std::vector<std::string>{"levelselection"});
    EXPECT_TRUE(r.run.requested("Loading"));
    EXPECT_EQ(r.run.state["Loading.levelName"], c.level);
    EXPECT_EQ(r.run.state["Levelselection.selectedbike"], c.level);
    EXPECT_EQ(r.run.state["scene"], "Loading");
    EXPECT_EQ(r.run.loggedLine("LEVEL1got selected"), c.level == "LEVEL1");
  }
}

// The marker under the keyboard's highlight, told by how it is drawn: 0 when none is marked, -1
// when more than one is (a marker left enlarged or tinted).
int highlightedMarker(Engine& e) {
  int found = 0;
  for (int k = 1; k <= 10; ++k) {
    auto* mesh = componentOn<MeshRenderer>(e, "Level" + std::to_string(k));
    if (!mesh) return -1;
    const bool marked =
        mesh->meshScale != glm::vec3(1.f) || mesh->meshOffset != glm::vec3(0.f) || mesh->material().color != glm::vec4(1.f);
    if (marked) found = found ? -1 : k;
  }
  return found;
}

// The highlight starts on the furthest open level and moves over the open markers only: Left and
// Right (A and D) to the previous or next open level, from one row to the other; Up and Down to
// the marker above or below, when it is open.
TEST(LevelSelection, TheKeyboardHighlightMovesOverTheOpenMarkersOnly) {
  struct Case {
    int unlocked;
    std::vector<Key> keys;
    int start, end;
  } cases[] = {
      {-1, {}, 1, 1},
      {1, {Key::Left, Key::Right, Key::Up, Key::Down, Key::A, Key::D}, 1, 1},  // the only open level
      {4, {Key::Left, Key::A}, 4, 2},
      {4, {Key::Right, Key::D, Key::Down}, 4, 4},  // levels 5 and 9 are locked
      {7, {Key::Up}, 7, 2},
      {7, {Key::Up, Key::Up, Key::Down}, 7, 7},
      {6, {Key::Left}, 6, 5},  // the first of the lower row to the last of the upper one
      {5, {Key::D}, 5, 5},
      {10, {Key::Up, Key::D, Key::Down, Key::Right}, 10, 7},  // no row below the lower one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " unlocked, " << c.keys.size() << " keys");
    SelectionRun r(c.unlocked);
    std::int64_t after = 5;
    for (Key k : c.keys) r.press(std::exchange(after, after + 2), k);
    int start = 0, end = 0;
    ASSERT_EQ(r.go("LEVELSELECTION", after + 2,
                   [&](std::int64_t f, Engine& e) {
                     if (f == 0) start = highlightedMarker(e);
                     end = highlightedMarker(e);
                   }),
              0);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(r.run.state["scene"], "LEVELSELECTION");
  }
}

TEST(LevelSelection, APickReachesTheLevelThroughTheLoadingScreen) {
  SelectionRun r(1);
  r.tapObject(5, "Level1");
  std::vector<std::string> scenes;
  ASSERT_EQ(r.go("LEVELSELECTION", 90, [&](std::int64_t, Engine& e) { scenes.push_back(e.scenes->activeName()); }), 0);
  EXPECT_EQ(scenes[10], "Loading");
  EXPECT_EQ(r.run.state["scene"], "LEVEL1");
}

TEST(LevelSelection, EscapeGoesBackToTheAircraftSelection) {
  SelectionRun r(1);
  r.at[5] = [](Engine& e) { e.input->pressKey(Key::Escape); };
  ASSERT_EQ(r.go("LEVELSELECTION", 10), 0);
  EXPECT_EQ(r.run.state["Loading.levelName"], "TruckSelection");
  EXPECT_EQ(r.run.state["scene"], "Loading");
  EXPECT_TRUE(AdSpy::placements.empty());
}

TEST(AircraftSelection, EveryPickableKeyFliesInALevel) {
  // The level creates the aircraft from the picked key, and every aircraft carries what the level
  // reads by name, its nose and tail checks where flight51 has them, so the same bay fits all.
  std::vector<std::string> keys;
  for (int n = 1; n <= 5; ++n) {
    for (int c = 1; c <= 3; ++c) keys.push_back(selectedBikeData::keyOf(n, c));
  }
  SelectionRun r(1);
  std::vector<std::string> flown;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::int64_t f = 1 + 3 * static_cast<std::int64_t>(i);
    const std::string key = keys[i];
    r.at[f] = [key](Engine& e) {
      selectedBikeData::selectedbike = key;
      e.scenes->load("LEVEL1");
    };
    r.at[f + 2] = [key, &flown](Engine& e) {
      SceneObject* made = objectNamed(e, key);
      if (!made) return;
      for (const char* child : {"truck", "Driverposition", "Driverpositionnew", "FL", "FR", "RL", "RR"}) {
        if (!made->findChild(child)) return;
      }
      SceneObject* nose = made->findChild("frontcheck");
      SceneObject* tail = made->findChild("backcheck");
      if (!nose || !tail) return;
      const glm::vec3 n = nose->localPosition(), t = tail->localPosition();
      if (n == glm::vec3(0.f, 1.3f, -3.7f) && t == glm::vec3(0.f, 1.6f, 3.9f)) flown.push_back(key);
    };
  }
  ASSERT_EQ(r.go("Menu", 3 * static_cast<std::int64_t>(keys.size()) + 2), 0);
  EXPECT_EQ(flown, keys);
  EXPECT_FALSE(r.run.logged("could not be created"));
}

TEST(AircraftSelection, ColourOneShowsAndLockRecordsFollowLevelsUnlocked) {
  for (int unlocked : {0, 1, 4, 7, 10}) {
    SCOPED_TRACE(unlocked);
    SelectionRun r(unlocked);
    std::map<std::string, bool> seen;
    ASSERT_EQ(r.go("TruckSelection", 2,
                   [&](std::int64_t f, Engine& e) {
                     if (f != 0) return;
                     for (int n = 1; n <= 5; ++n) {
                       for (int c = 1; c <= 3; ++c)
                         seen[selectedBikeData::modelName(n, c)] = shown(e, selectedBikeData::modelName(n, c));
                     }
                   }),
              0);
    const bool open3 = unlocked >= 4;
    for (int n = 1; n <= 5; ++n) {  // colour 1 of every aircraft
      EXPECT_TRUE(seen[selectedBikeData::modelName(n, 1)]);
      EXPECT_FALSE(seen[selectedBikeData::modelName(n, 2)]);
      EXPECT_FALSE(seen[selectedBikeData::modelName(n, 3)]);
    }
    std::string error;
    auto store = SqliteStore::open(std::filesystem::path(r.run.dataDir) / kProgressFileName, error);
    ASSERT_TRUE(store) << error;
    // The records of aircraft 3 to 5 share the keys "bike4data" and "bike5data": both say
    // "true" from the third aircraft on, and the records of aircraft 2 are left alone.
    EXPECT_EQ(store->getString(gameEnum::flight31unlocked) == "true", open3);
    EXPECT_EQ(store->getString(gameEnum::flight33unlocked) == "true", open3);
    EXPECT_EQ(store->getString(gameEnum::flight21unlocked), "");
  }
}

// The GUI-pass next button's centre, in screen pixels (origin bottom-left), at 1280 x 720.
constexpr glm::vec2 kNextButton{1280 / 1.125f + 42.f, 360.f - 42.f};
constexpr glm::vec2 kPrevButton{42.f + 42.f, 360.f - 42.f};

TEST(AircraftSelection, TheCarouselStepsWithTheButtonsAndTheArrows) {
  SelectionRun r(10);
  // Two presses of the GUI next button, one of the 3D "prev" arrow, then four of the "nxt"
  // arrow, the last one past the fifth aircraft.
  r.tap(5, kNextButton);
  r.tap(50, kNextButton);
  r.tapObject(95, "prev", {20.f, 20.f});  // clear of the third swatch drawn over the arrow's centre
  for (int i = 0; i < 4; ++i) r.tapObject(140 + 30 * i, "nxt");
  std::map<std::int64_t, std::pair<int, float>> at;  // clickCount and the carousel's x
  std::map<std::int64_t, std::string> swatch, caption;
  ASSERT_EQ(r.go("TruckSelection", 290,
                 [&](std::int64_t f, Engine& e) {
                   at[f] = {SelectCar::clickCount, objectNamed(e, "Bikes")->position().x};
                   swatch[f] = componentOn<ScreenWidget>(e, "f12")->image;
                   caption[f] = componentOn<ScreenWidget>(e, "flightname")->image;
                 }),
            0);
  EXPECT_EQ(at[4], std::make_pair(0, 0.f));
  EXPECT_EQ(at[49], std::make_pair(1, -50.f));  // the 0.5 s slide has ended on its resting point
  EXPECT_EQ(at[94], std::make_pair(2, -100.f));
  EXPECT_EQ(swatch[94], "colors/f32");
  EXPECT_EQ(caption[94], "flightnames/f31name");
  EXPECT_EQ(at[139], std::make_pair(1, -50.f));
  EXPECT_EQ(at[229], std::make_pair(4, -200.f));
  EXPECT_EQ(at[289], std::make_pair(5, -250.f));  // the arrow allows one step past the last
  EXPECT_EQ(swatch[289], "colors/f52");           // and the images stay those of aircraft 5
}

TEST(AircraftSelection, TheGuiButtonsShowOnlyWhereTheyLead) {
  SelectionRun r(10);
  r.tap(5, kPrevButton);                                        // no previous button at the first aircraft: nothing moves
  for (int i = 0; i < 5; ++i) r.tap(20 + 40 * i, kNextButton);  // the fifth press finds no button
  ASSERT_EQ(r.go("TruckSelection", 240), 0);
  EXPECT_EQ(r.run.state["SelectCar.clickCount"], 4);
}

// Right and D press the GUI next button, Left and A the previous one, only where the button is
// drawn: nothing before the first aircraft or past the last.
TEST(AircraftSelection, TheArrowKeysPressTheGuiButtonsOnlyWhereTheyAreShown) {
  const std::vector<Key> fiveRight(5, Key::Right), fiveD(5, Key::D);
  struct Case {
    std::vector<Key> keys;
    int front;
  } cases[] = {
      {{Key::Left}, 0},
      {{Key::A}, 0},
      {fiveRight, 4},
      {fiveD, 4},
      {{Key::Right, Key::Right, Key::Left}, 1},
      {{Key::D, Key::A, Key::A, Key::Right}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys.size() << " keys to aircraft " << c.front + 1);
    SelectionRun r(10);
    for (std::size_t i = 0; i < c.keys.size(); ++i) r.press(5 + 40 * static_cast<std::int64_t>(i), c.keys[i]);
    const std::int64_t frames = 5 + 40 * static_cast<std::int64_t>(c.keys.size()) + 5;
    float x = 1.f;
    ASSERT_EQ(r.go("TruckSelection", frames, [&](std::int64_t, Engine& e) { x = objectNamed(e, "Bikes")->position().x; }), 0);
    EXPECT_EQ(r.run.state["SelectCar.clickCount"], c.front);
    EXPECT_EQ(x, -50.f * static_cast<float>(c.front));  // each 0.5 s slide has ended on its resting point
  }
}

// Away from the first aircraft the third swatch is drawn over the 3D "prev" arrow: a press on it
// recolours and leaves the carousel where it is.
TEST(AircraftSelection, APressOnASwatchOverAnArrowOnlyRecolours) {
  SelectionRun r(7);
  r.tap(5, kNextButton);
  r.at[60] = [](Engine& e) {
    const glm::vec4 rect = componentOn<ScreenWidget>(e, "f13")->screenRect();
    e.input->pressFinger(0, {rect.x + rect.z / 2, rect.y + rect.w / 2});
  };
  r.at[61] = [](Engine& e) { e.input->releaseFinger(0); };
  bool recoloured = false;
  ASSERT_EQ(r.go("TruckSelection", 90,
                 [&](std::int64_t f, Engine& e) {
                   if (f == 89) recoloured = shown(e, selectedBikeData::modelName(2, 3));
                 }),
            0);
  EXPECT_EQ(r.run.state["SelectCar.clickCount"], 1);
  EXPECT_TRUE(recoloured);
}

TEST(AircraftSelection, ASwatchRecoloursOnlyTheOpenAircraft) {
  SelectionRun r(7);
  std::map<std::string, bool> seen;
  r.at[5] = [](Engine& e) {
    auto* w = componentOn<ScreenWidget>(e, "f12");
    const glm::vec4 rect = w->screenRect();
    e.input->pressFinger(0, {rect.x + rect.z / 2, rect.y + rect.w / 2});
  };
  r.at[6] = [](Engine& e) { e.input->releaseFinger(0); };
  ASSERT_EQ(r.go("TruckSelection", 10,
                 [&](std::int64_t f, Engine& e) {
                   if (f != 9) return;
                   for (int n = 1; n <= 5; ++n) {
                     for (int c = 1; c <= 3; ++c)
                       seen[selectedBikeData::modelName(n, c)] = shown(e, selectedBikeData::modelName(n, c));
                   }
                 }),
            0);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(seen[selectedBikeData::modelName(n, 1)]) << n;
    EXPECT_TRUE(seen[selectedBikeData::modelName(n, 2)]) << n;
  }
  EXPECT_TRUE(seen["flight5.1"]);  // aircraft 5 is closed and keeps colour 1
  EXPECT_FALSE(seen["flight5.2"]);
}

// A tap on the aircraft in front, or Enter or Space, picks its shown colour if it is open.
TEST(AircraftSelection, APickGoesToTheLevelSelectionOrStraightToTheNextLevel) {
  constexpr Key kTap = Key::Count;  // a tap on the aircraft in front instead of a key
  struct Case {
    int unlocked;
    bool afterNext;      // arrived with the level-complete screen's next
    int slides;          // GUI next presses before the pick
    int swatch;          // colour swatch pressed before the pick (1 to 3); 0: none
    Key by;              // kTap, Enter or Space
    std::string picked;  // the key stored; empty: the pick does nothing
  } cases[] = {
      {1, false, 0, 0, kTap, "flight11"},
      {1, true, 0, 0, kTap, "flight11"},
      {1, false, 2, 0, kTap, ""},  // aircraft 3 is closed
      {4, false, 2, 0, kTap, "flight31"},
      {1, false, 0, 0, Key::Enter, "flight11"},
      {1, true, 0, 0, Key::Space, "flight11"},
      {1, false, 2, 0, Key::Enter, ""},
      {4, false, 2, 0, Key::Space, "flight31"},
      {1, false, 1, 3, kTap, "flight23"},
      {1, false, 1, 3, Key::Enter, "flight23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picked << (c.afterNext ? " after next" : "") << " by "
                                    << (c.by == kTap         ? "tap"
                                        : c.by == Key::Enter ? "enter"
                                                             : "space"));
    SelectionRun r(c.unlocked);
    // The swatch first: it recolours every open aircraft, and away from the first aircraft the
    // third swatch stands over the 3D "prev" arrow, which its tap also steps.
    if (c.swatch) r.tapWidget(3, "f1" + std::to_string(c.swatch));
    for (int i = 0; i < c.slides; ++i) r.tap(5 + 40 * i, kNextButton);
    const std::int64_t pickAt = 5 + 40 * c.slides;
    if (c.by == kTap) {
      r.at[pickAt] = [](Engine& e) {
        const glm::vec3 p =
            Camera::main(*e.scenes)->worldToScreenPoint(glm::vec3(0.f, 1.6f, 0.f), {e.screen->width, e.screen->height});
        e.input->pressFinger(0, {p.x, p.y});
      };
      r.at[pickAt + 1] = [](Engine& e) { e.input->releaseFinger(0); };
    } else {
      r.press(pickAt, c.by);
    }
    if (c.afterNext) {
      r.at[1] = [](Engine&) {
        selectedBikeData::cameFromLevelCompeter = true;
        Levelcomplete::nextlevel = 5;
      };
    }
    ASSERT_EQ(r.go("TruckSelection", pickAt + 4), 0);
    if (c.picked.empty()) {
      EXPECT_EQ(r.run.state["scene"], "TruckSelection");
      EXPECT_EQ(r.run.state["selectedBikeData.selectedbike"], "");
      continue;
    }
    EXPECT_EQ(r.run.state["selectedBikeData.selectedbike"], c.picked);
    EXPECT_FALSE(r.run.state["selectedBikeData.cameFromLevelCompeter"].get<bool>());
    if (c.afterNext) {
      EXPECT_TRUE(r.run.requested("LEVEL5"));
      EXPECT_FALSE(r.run.requested("Loading"));
    } else {
      EXPECT_EQ(r.run.state["Loading.levelName"], "LEVELSELECTION");
      EXPECT_EQ(r.run.state["scene"], "Loading");
    }
    EXPECT_TRUE(AdSpy::placements.empty());  // this screen asks for no advertisement
  }
}

TEST(AircraftSelection, AircraftThreeToFiveArePickedOnlyOnceOpen) {
  for (int unlocked : {0, 1, 4, 7, 10}) {
    for (int n = 3; n <= 5; ++n) {
      SCOPED_TRACE(std::to_string(unlocked) + " aircraft " + std::to_string(n));
      SelectionRun r(unlocked);
      for (int i = 0; i < n - 1; ++i) r.tap(5 + 40 * i, kNextButton);
      const std::int64_t pickAt = 5 + 40 * (n - 1);
      r.at[pickAt] = [](Engine& e) {
        const glm::vec3 p =
            Camera::main(*e.scenes)->worldToScreenPoint(glm::vec3(0.f, 1.6f, 0.f), {e.screen->width, e.screen->height});
        e.input->pressFinger(0, {p.x, p.y});
      };
      r.at[pickAt + 1] = [](Engine& e) { e.input->releaseFinger(0); };
      ASSERT_EQ(r.go("TruckSelection", pickAt + 3), 0);
      const bool open = unlocked >= 1 + 3 * (n - 2);
      EXPECT_EQ(r.run.state["selectedBikeData.selectedbike"], open ? selectedBikeData::keyOf(n, 1) : "");
    }
  }
}

TEST(AircraftSelection, HomeAndEscapeGoBackToTheMenu) {
  {
    SelectionRun r(1);
    r.at[5] = [](Engine& e) {
      const glm::vec4 rect = componentOn<ScreenWidget>(e, "home")->screenRect();
      e.input->pressFinger(0, {rect.x + 4.f, rect.y + 4.f});
    };
    ASSERT_EQ(r.go("TruckSelection", 10), 0);
    EXPECT_TRUE(r.run.loggedLine("homebtn...."));
    EXPECT_EQ(r.run.state["scene"], "Menu");
  }
  {
    SelectionRun r(1);
    r.at[5] = [](Engine& e) { e.input->pressKey(Key::Escape); };
    ASSERT_EQ(r.go("TruckSelection", 10), 0);
    EXPECT_EQ(r.run.state["scene"], "Menu");
  }
}

}  // namespace
