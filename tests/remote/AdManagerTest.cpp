#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/FakeAds.h"
#include "platform/device/NullDevice.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "remote/GameConfigs.h"
#include "support/GameRun.h"

using namespace game;

using namespace rwd;

namespace {

// One call of the fake networks, with the game time since the test's action in seconds.
struct Timed {
  double at;
  std::string call;
};

// Runs "GameConfig" with the fake networks; at `actFrame` (after the manager's own first
// requests) clears the fake's record and runs `act`, then notes every later call with its time.
struct AdRun {
  GameRun run;
  int actFrame = 40;
  std::function<void(FakeAds&, GameConfigs&, Engine&)> act;
  // Called on every frame after the action with the seconds since it.
  std::function<void(FakeAds&, GameConfigs&, Engine&, double)> later;
  std::vector<Timed> timeline;
  std::vector<std::string> before;  // the fake's record up to the action

  AdRun() { run.options.ads = "fake"; }
  void go(int frames) {
    double t0 = 0.0;
    std::size_t seen = 0;
    run.afterFrame = [&](std::int64_t frame, Engine& e) {
      FakeAds* fake = e.ads->fake();
      SceneObject* o = GameConfigs::mee.get();
      GameConfigs* g = o ? o->getComponent<GameConfigs>() : nullptr;
      if (!fake || !g) return;
      if (frame == actFrame) {
        before = fake->calls;
        fake->calls.clear();
        t0 = e.clock->timePrecise();
        if (act) act(*fake, *g, e);
      } else if (frame > actFrame && later) {
        later(*fake, *g, e, e.clock->timePrecise() - t0);
      }
      if (frame < actFrame) return;
      for (; seen < fake->calls.size(); ++seen) timeline.push_back({e.clock->timePrecise() - t0, fake->calls[seen]});
    };
    ASSERT_EQ(run.run("GameConfig", frames), 0);
  }
  std::vector<std::string> callsAt(double t) const {
    std::vector<std::string> out;
    for (auto& c : timeline) {
      if (std::abs(c.at - t) < 0.02) out.push_back(c.call);
    }
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST(AdManager, StartsFromGameConfigSurvivesIntoTheMenuAndAsksEveryNetworkAt0_2s) {
  AdRun r;
  r.run.options.adUnitId = "ca-app-pub-1234567890123456/1234567890";
  r.run.options.adPlacementId = "123456789012345_123456789012345";
  r.run.options.adAppKey = "0a1b2c3d";
  r.actFrame = 0;
  std::vector<std::string> scenes;
  bool firstTimeWritten = false;
  r.later = [&](FakeAds&, GameConfigs& g, Engine& e, double) {
    if (scenes.empty() || scenes.back() != e.scenes->activeName()) scenes.push_back(e.scenes->activeName());
    firstTimeWritten = e.store->hasKey("isFirstTime") && e.store->getInt("isFirstTime") == 1;
  };
  r.go(90);
  const Calls setUp = r.before;
  // Created: network B initialised, network C set up with its key and the one ad unit; started:
  // network C checks its set-up.
  EXPECT_EQ(setUp, (Calls{"B.initialise", "C.init 0a1b2c3d interstitial", "C.validate"}));
  EXPECT_EQ(r.callsAt(0.2), (Calls{"A.request ca-app-pub-1234567890123456/1234567890", "C.load",
                                   "B.create 123456789012345_123456789012345", "B.load"}));
  EXPECT_EQ(r.timeline.size(), 4u);
  EXPECT_EQ(scenes, (std::vector<std::string>{"GameConfig", "Menu"}));
  EXPECT_TRUE(r.run.requested("Menu"));
  EXPECT_TRUE(firstTimeWritten);
  EXPECT_EQ(r.run.state["GameConfigs.mee"], "GameConfigs");        // the manager lives on in the menu
  EXPECT_TRUE(r.run.logged("InterstitialAdTest was destroyed!"));  // at the end of the run
}

TEST(AdManager, MenuOrderWithNetworkAReadyShowsItAndAsksOnlyItAgainAfter2_5s) {
  AdRun r;
  r.act = [](FakeAds& f, GameConfigs& g, Engine&) {
    f.readyA = true;
    f.readyC = true;  // later networks being ready changes nothing
    g.ShowAd("menu");
  };
  r.go(40 + 4 * 60);
  EXPECT_EQ(r.callsAt(0.0), (Calls{"A.display"}));
  EXPECT_EQ(r.callsAt(2.5), (Calls{"A.request "}));
  EXPECT_EQ(r.timeline.size(), 2u);
}

TEST(AdManager, PlacementsOutsideTheListBehaveAsMenu) {
  auto timeline = [](const std::string& placement) {
    AdRun r;
    r.act = [placement](FakeAds&, GameConfigs& g, Engine&) { g.ShowAd(placement); };
    r.go(40 + 3 * 60);
    std::vector<std::pair<int, std::string>> out;
    for (auto& c : r.timeline) out.emplace_back(static_cast<int>(std::lround(c.at * 10)), c.call);
    return out;
  };
  const auto menu = timeline("menu");
  // Nothing ready: the video routine starts and nothing is shown; B and C are asked again after
  // 0.3 s and A after 2.5 s.
  EXPECT_EQ(menu, (std::vector<std::pair<int, std::string>>{
                      {3, "B.dispose"}, {3, "B.create "}, {3, "B.load"}, {3, "C.load"}, {25, "A.request "}}));
  for (const char* p : {"levelfail", "levelcomplete", "Menu", "", "truckselection"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(timeline(p), menu);
  }
}

// Fifty presses with nothing ready leave one video fallback waiting, not fifty; once the video
// network is ready it shows its advertisement once, and the next press may wait again.
TEST(AdManager, OneVideoFallbackWaitsHoweverOftenNothingIsReady) {
  // Once the re-requests a press starts are over (2.5 s), what still runs: the fallback.
  auto run = [](int presses, int& shown, bool& waiting) {
    AdRun r;
    std::size_t live = 0;
    r.act = [presses](FakeAds&, GameConfigs& g, Engine&) {
      for (int i = 0; i < presses; ++i) g.ShowAd("menu");
    };
    r.later = [&](FakeAds& f, GameConfigs& g, Engine& e, double t) {
      if (t > 3.0 && t < 3.02) {
        live = e.routines->size();
        f.readyD = true;
      }
      if (t > 3.5 && t < 3.52) waiting = g.videoFallbackWaiting();
    };
    r.go(40 + 4 * 60);
    shown = 0;
    for (auto& c : r.timeline) shown += c.call.rfind("D.show", 0) == 0;
    return live;
  };
  int shownOne = 0, shownFifty = 0;
  bool waitingOne = true, waitingFifty = true;
  const std::size_t one = run(1, shownOne, waitingOne);
  const std::size_t fifty = run(50, shownFifty, waitingFifty);
  EXPECT_EQ(fifty, one);
  EXPECT_EQ(shownOne, 1);
  EXPECT_EQ(shownFifty, 1);
  EXPECT_FALSE(waitingFifty);
}

TEST(AdManager, PauseWithNothingReadyShowsNothingAndStillAsksBAndCAgain) {
  AdRun r;
  r.act = [](FakeAds&, GameConfigs& g, Engine&) { g.ShowAd("pause"); };
  r.go(40 + 3 * 60);
  EXPECT_TRUE(r.callsAt(0.0).empty());  // no network B interstitial has loaded: nothing shown
  // The interstitial asked for at start is dropped for the new one.
  EXPECT_EQ(r.callsAt(0.3), (Calls{"B.dispose", "B.create ", "B.load", "C.load"}));
  EXPECT_EQ(r.timeline.size(), 4u);
}

TEST(AdManager, ReRequestsWaitWhileGameTimeStandsStill) {
  AdRun r;
  double resumedAt = -1;
  r.act = [](FakeAds&, GameConfigs& g, Engine& e) {
    g.ShowAd("levelselection");
    e.clock->setTimeScale(0.f);
  };
  int frames = 0;
  r.later = [&](FakeAds& f, GameConfigs&, Engine& e, double) {
    if (++frames == 120) {  // two seconds of real frames paused
      EXPECT_TRUE(f.calls.empty());
      e.clock->setTimeScale(1.f);
      resumedAt = e.clock->timePrecise();
    }
  };
  r.go(40 + 4 * 60);
  ASSERT_EQ(r.timeline.size(), 4u);
  EXPECT_NEAR(r.timeline[0].at, 0.3, 0.02);  // game time: the pause did not count
}

// Two presses with nothing ready used to start two routines that both showed the video once it
// was ready; one waits now, and the video shows once.
TEST(AdManager, TwoVideoFallBacksWaitAsOneThatShowsOnceTheVideoIsReady) {
  AdRun r;
  r.act = [](FakeAds&, GameConfigs& g, Engine&) {
    g.ShowAd("menu");
    g.ShowAd("busselection");  // B not ready, order 3 falls to C unchecked...
    g.ShowAd("levelfail");
  };
  r.later = [](FakeAds& f, GameConfigs&, Engine&, double t) {
    if (t >= 1.0) f.readyD = true;
  };
  r.go(40 + 2 * 60);
  int shows = 0;
  for (auto& c : r.timeline) {
    if (c.call == "D.show video") {
      ++shows;
      EXPECT_NEAR(c.at, 1.0, 0.26);  // each routine polls every 0.25 s
    }
  }
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(r.callsAt(0.0), (Calls{"C.show"}));
}

// The orders as one table: a placement and which networks are ready give what is shown at once
// and what is asked for again 0.3 s and 2.5 s later (each list sorted: calls due at the same
// moment have no order between them).
TEST(AdManager, TheOrdersAsOneTable) {
  const Calls reloadB{"B.create ", "B.dispose", "B.load"};
  auto plus = [](Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  };
  struct Row {
    const char* placement;
    bool a, b, c, d;
    Calls now, at03, at25;
  };
  const std::vector<Row> rows = {
      // Order 1: A, B, C, then the video.
      {"menu", true, true, true, true, {"A.display"}, {}, {"A.request "}},
      {"menu", false, true, true, false, {"B.show"}, reloadB, {"A.request "}},
      {"menu", false, false, true, false, {"C.show"}, plus(reloadB, {"C.load"}), {"A.request "}},
      {"levelcomplete", false, false, false, true, {"D.show video"}, plus(reloadB, {"C.load"}), {"A.request "}},
      {"levelfail", false, false, false, false, {}, plus(reloadB, {"C.load"}), {"A.request "}},
      // Order 2: C, D, then B unchecked (nothing loaded: nothing shown).
      {"levelselection", false, true, true, true, {"C.show"}, {"C.load"}, {}},
      {"levelselection", true, true, false, true, {"D.show video"}, {"C.load"}, {}},
      {"pause", true, false, false, false, {}, plus(reloadB, {"C.load"}), {}},
      // Order 3: D, B, then C unchecked.
      {"busselection", true, true, true, true, {"D.show video"}, {}, {}},
      {"busselection", true, true, true, false, {"B.show"}, reloadB, {}},
      {"busselection", true, false, false, false, {"C.show"}, plus(reloadB, {"C.load"}), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.placement) + " A" + std::to_string(row.a) + " B" + std::to_string(row.b) + " C" +
                 std::to_string(row.c) + " D" + std::to_string(row.d));
    AdRun r;
    r.act = [&row](FakeAds& f, GameConfigs& g, Engine&) {
      f.readyA = row.a;
      f.readyC = row.c;
      f.readyD = row.d;
      if (row.b && f.latest()) {
        f.latest()->valid = true;
        f.latest()->deliverLoaded();
      }
      g.ShowAd(row.placement);
    };
    r.go(40 + 3 * 60 + 20);
    auto sorted = [](Calls c) {
      std::sort(c.begin(), c.end());
      return c;
    };
    EXPECT_EQ(sorted(r.callsAt(0.0)), sorted(row.now));
    EXPECT_EQ(sorted(r.callsAt(0.3)), sorted(row.at03));
    EXPECT_EQ(sorted(r.callsAt(2.5)), sorted(row.at25));
  }
}

TEST(AdManager, NetworkBLifeCycle) {
  AdRun r;
  r.run.options.logLevel = "info";
  FakeAds::Interstitial* first = nullptr;
  r.act = [&](FakeAds& f, GameConfigs& g, Engine&) {
    first = f.latest();
    ASSERT_NE(first, nullptr);
    first->deliverLoaded();
    EXPECT_TRUE(g.isLoaded);
    EXPECT_FALSE(g.didClose);
    EXPECT_EQ(first->owner(), &g.object());
    g.ShowAd("menu");  // A not ready, B valid: B is shown
    EXPECT_FALSE(g.isLoaded);
    first->deliverImpression();
    first->deliverClicked();
    first->deliverClosed();
    EXPECT_TRUE(g.didClose);
    EXPECT_EQ(g.interstitialAd, nullptr);
    first->deliverActivityDestroyed();  // disposed: no longer heard
  };
  bool checkedSecond = false;
  r.later = [&](FakeAds& f, GameConfigs& g, Engine&, double t) {
    if (t < 0.35 || checkedSecond) return;
    checkedSecond = true;
    FakeAds::Interstitial* second = f.latest();
    ASSERT_NE(second, first);
    second->deliverFailed("no fill");
    second->deliverLoaded();
    EXPECT_FALSE(g.didClose);
    second->deliverActivityDestroyed();  // not closed first
  };
  r.go(40 + 60);
  EXPECT_EQ(r.callsAt(0.0), (Calls{"B.show", "B.dispose"}));
  EXPECT_EQ(r.callsAt(0.3), (Calls{"B.create ", "B.load"}));
  for (const char* line : {"Interstitial ad loaded.", "Interstitial ad logged impression.", "Interstitial ad clicked.",
                           "Interstitial ad did close.", "Interstitial ad failed to load with error: no fill",
                           "Interstitial activity destroyed without being closed first.", "Game should resume."}) {
    EXPECT_TRUE(r.run.logged(line)) << line;
  }
}

TEST(AdManager, GameConfigLoadedAgainKeepsTheOneManagerAndGoesOnToTheMenu) {
  AdRun r;
  r.actFrame = 90;  // in the menu
  SceneObject* first = nullptr;
  r.act = [&](FakeAds&, GameConfigs& g, Engine& e) {
    first = &g.object();
    e.scenes->load("GameConfig");
  };
  std::vector<std::string> scenes;
  r.later = [&](FakeAds&, GameConfigs& g, Engine& e, double) {
    EXPECT_EQ(&g.object(), first);
    if (scenes.empty() || scenes.back() != e.scenes->activeName()) scenes.push_back(e.scenes->activeName());
  };
  r.go(90 + 90);
  EXPECT_EQ(scenes, (std::vector<std::string>{"GameConfig", "Menu"}));
  EXPECT_TRUE(r.timeline.empty());  // no second set-up, no second round of requests
}

TEST(AdManager, MoreGamesOpensTheStorePageSettingAndNothingWithoutOne) {
  for (const std::string url : {"https://store.example/dev?id=maker", ""}) {
    SCOPED_TRACE(url);
    AdRun r;
    r.run.options.moreGamesUrl = url;
    r.run.options.logLevel = "info";
    std::vector<std::string> opened;
    r.act = [&](FakeAds&, GameConfigs& g, Engine& e) {
      g.ShowMoreGames();
      opened = dynamic_cast<NullDevice&>(*e.device).requestedUrls();
    };
    r.go(41);
    EXPECT_EQ(opened, url.empty() ? std::vector<std::string>{} : std::vector<std::string>{url});
    EXPECT_EQ(r.run.logged("More games: no store address is set"), url.empty());
  }
}

}  // namespace
