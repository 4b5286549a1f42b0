#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPresenter.h"
#include "platform/ads/StandInAds.h"
#include "platform/input/Input.h"
#include "platform/render/Textures.h"

using namespace rwd;

namespace {

// The order of the members matters: the network is built with the presenter, so it is declared
// last and destroyed first. The presenter reads the picture through a callback that captures this,
// so a test may set the picture after construction, but the object must stay where it was built.
struct StandIns {
  ImageData picture;
  AdPresenter presenter{nullptr, nullptr, [this]() -> const ImageData& { return picture; }};
  std::unique_ptr<StandInAds> ads;
  explicit StandIns(StandInContent c) : ads(std::make_unique<StandInAds>(c, presenter)) {}
};

TEST(StandInAds, ReadyAfterTheShortLoadOnlyWithSomethingToShow) {
  struct Case {
    StandInContent content;
    bool picture;
    bool ready;
  } cases[] = {{StandInContent::Promotion, true, true},
               {StandInContent::Promotion, false, false},
               {StandInContent::Placeholder, false, true},
               {StandInContent::Nothing, true, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.content) * 10 + c.picture);
    StandIns s(c.content);
    // Four pixels of four bytes each make the 16 bytes.
    if (c.picture) s.picture = ImageData{2, 2, std::vector<std::uint8_t>(16, 255)};
    s.ads->requestInterstitial("");
    s.ads->loadInterstitial();
    // Half the load time is too short; the second step brings the total to 1.1 times the load
    // time, clear of rounding at the exact limit.
    s.ads->update(StandInAds::kLoadSeconds * 0.5f);
    EXPECT_FALSE(s.ads->isInterstitialReady());
    s.ads->update(StandInAds::kLoadSeconds * 0.6f);
    EXPECT_EQ(s.ads->isInterstitialReady(), c.ready);
    EXPECT_EQ(s.ads->isInterstitialLoaded(), c.ready);
    EXPECT_EQ(s.ads->isReady("video"), c.ready);
    // Showing uses the advertisement up; the next one needs a new request.
    s.ads->displayInterstitial();
    // With nothing ready, the display call has no effect and the presenter stays empty.
    EXPECT_EQ(s.presenter.showing(), c.ready);
    EXPECT_FALSE(s.ads->isInterstitialReady());
  }
}

// The manager drops its reference to the interstitial from inside the closed handler, as the
// game's manager does: the events after it must not touch freed memory or reach the handlers.
TEST(StandInAds, CallbackInterstitialLifeCycleSurvivesBeingDroppedInsideItsOwnHandler) {
  StandIns s(StandInContent::Placeholder);
  std::vector<std::string> events;
  std::shared_ptr<CallbackInterstitial> ad = s.ads->createInterstitial("123456789012345_123456789012345");
  CallbackInterstitialHandlers h;
  h.loaded = [&] { events.push_back("loaded"); };
  h.impressionLogged = [&] { events.push_back("impression"); };
  h.closed = [&] {
    events.push_back("closed");
    ad->dispose();
    ad.reset();
  };
  h.activityDestroyed = [&] { events.push_back("destroyed"); };
  ad->setHandlers(h);
  ad->load();
  EXPECT_FALSE(ad->isValid());
  s.ads->update(StandInAds::kLoadSeconds + 0.01f);
  ASSERT_TRUE(ad->isValid());
  EXPECT_TRUE(ad->show());
  EXPECT_FALSE(ad->isValid());
  EXPECT_FALSE(ad->show());  // shown once only
  s.ads->update(0.01f);
  EXPECT_TRUE(s.presenter.showing());
  Input input;
  input.pressFinger(0, {10.f, 10.f});
  input.beginFrame(0.016f);
  EXPECT_TRUE(s.presenter.update(input, 0.016f));  // the tap closes it; this frame is still held
  EXPECT_FALSE(s.presenter.showing());
  s.ads->update(0.01f);
  EXPECT_EQ(ad, nullptr);
  // Disposed inside "closed": the display going away is no longer heard.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "closed"}));
}

// Not only a pointer closes an advertisement: a keyboard's Escape, Enter or Space (a controller's
// B, Back and A arrive as these), and one nobody closes closes itself after a few seconds.
TEST(AdPresenter, KeysAndTimeCloseItToo) {
  ImageData none;
  AdPresenter p{nullptr, nullptr, [&none]() -> const ImageData& { return none; }};
  for (Key k : {Key::Escape, Key::Enter, Key::Space}) {
    int closed = 0;
    p.show(AdLook::Placeholder, [&] { ++closed; });
    Input idle;
    idle.beginFrame(0.016f);
    EXPECT_TRUE(p.update(idle, 0.016f));
    EXPECT_TRUE(p.showing());
    Input input;
    input.pressKey(k);
    input.beginFrame(0.016f);
    EXPECT_TRUE(p.update(input, 0.016f));  // the closing frame is still held
    EXPECT_FALSE(p.showing());
    EXPECT_EQ(closed, 1);
  }
  // Left alone: up until kAutoCloseSeconds have passed, then closed; the next one in the queue
  // gets its own seconds.
  int closed = 0;
  p.show(AdLook::Placeholder, [&] { ++closed; });
  p.show(AdLook::Placeholder, [&] { ++closed; });
  Input idle;
  idle.beginFrame(0.125f);
  for (int i = 0; i < 39; ++i) p.update(idle, 0.125f);  // 4.875 s
  EXPECT_EQ(closed, 0);
  p.update(idle, 0.125f);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(p.showing());
  for (int i = 0; i < 39; ++i) p.update(idle, 0.125f);
  EXPECT_EQ(closed, 1);
  p.update(idle, 0.125f);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(p.showing());
}

TEST(StandInAds, WithoutContentTheInterstitialFailsWithAReason) {
  // Promotion content needs a picture and none is set, so the load ends in the failed handler and
  // not in loaded.
  StandIns s(StandInContent::Promotion);
  std::string error;
  auto ad = s.ads->createInterstitial("");
  CallbackInterstitialHandlers h;
  h.failed = [&](const std::string& e) { error = e; };
  ad->setHandlers(h);
  ad->load();
  s.ads->update(1.f);
  EXPECT_EQ(error, "no promotion picture to show");
  EXPECT_FALSE(ad->isValid());
}

TEST(StandInAds, ShowsAskedForWhileOneIsUpWaitTheirTurn) {
  StandIns s(StandInContent::Placeholder);
  int closed = 0;
  // The second show neither replaces the first nor gets lost. Closing the first brings the second
  // up at once, with no update between them, and each closed callback runs once.
  s.presenter.show(AdLook::Placeholder, [&] { ++closed; });
  s.presenter.show(AdLook::Picture, [&] { ++closed; });
  EXPECT_EQ(s.presenter.look(), AdLook::Placeholder);
  s.presenter.close();
  EXPECT_TRUE(s.presenter.showing());
  EXPECT_EQ(s.presenter.look(), AdLook::Picture);
  s.presenter.close();
  EXPECT_FALSE(s.presenter.showing());
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(s.presenter.shownCount(), 2);
}

}  // namespace
