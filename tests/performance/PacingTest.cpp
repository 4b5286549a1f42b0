// Frame pacing (the limiter's sleeps, which frames of a window are drawn) and game time on slow
// devices (frames longer than 1/60 s catch up in physics steps, capped).
#include <gtest/gtest.h>

#include "platform/render/RedrawPolicy.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLimiter.h"
#include "support/GameRun.h"

using namespace rwd;
using namespace std::chrono_literals;

TEST(FrameLimiterTest, SleepsTheRestOfEachPeriodAndStartsAfreshWhenLate) {
  FrameLimiter l(50.0);  // 20 ms frames
  FrameLimiter::Time t{};
  // The first frame sets the schedule: the next one is due a period later.
  EXPECT_EQ(l.sleepFor(t), 20ms);
  struct Step {
    std::chrono::milliseconds work;  // how long the frame ran after its sleep
    std::chrono::milliseconds sleep;
  };
  const Step steps[] = {{5ms, 15ms},   // quick frames sleep the rest of their period
                        {19ms, 1ms},   //
                        {20ms, 0ms},   // a frame that takes its whole period does not sleep
                        {45ms, 0ms},   // late: no sleep ...
                        {5ms, 15ms},   // ... and the schedule starts from there, with no hurried frames after it
                        {0ms, 20ms}};  //
  t += 20ms;
  for (const Step& s : steps) {
    t += s.work;
    const auto slept = l.sleepFor(t);
    EXPECT_EQ(slept, s.sleep) << "work " << s.work.count() << " ms";
    t += slept;
  }
  l.setRate(0.0);  // at least one frame a second
  EXPECT_EQ(l.rate(), 1.0);
  EXPECT_EQ(l.sleepFor(t), 1s);
}

TEST(RedrawPolicyTest, AStillScreenIsDrawnOnlyWhenSomethingChangesOrOnceASecond) {
  OverlayDrawList card;
  card.quads.push_back(OverlayQuad{{10.f, 10.f, 100.f, 50.f}, "card", {0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}, 0.f, {}});
  RedrawPolicy p;
  const RedrawPolicy::Frame still;
  double t = 100.0;
  EXPECT_TRUE(p.shouldDraw(still, card, t));  // the first frame
  EXPECT_FALSE(p.shouldDraw(still, card, t += 0.016));
  EXPECT_FALSE(p.shouldDraw(still, card, t += 0.5));
  EXPECT_TRUE(p.shouldDraw(still, card, t += 0.5));  // a second since the last drawn frame
  EXPECT_FALSE(p.shouldDraw(still, card, t += 0.016));

  // Each thing that may change the picture draws the frame it happens in, and only that one.
  struct Case {
    const char* what;
    bool RedrawPolicy::Frame::*flag;
  };
  const Case cases[] = {{"3D scene moved", &RedrawPolicy::Frame::moving3D},
                        {"a tween", &RedrawPolicy::Frame::animating},
                        {"input", &RedrawPolicy::Frame::input},
                        {"a new scene", &RedrawPolicy::Frame::sceneStarted},
                        {"window uncovered or resized", &RedrawPolicy::Frame::windowChanged},
                        {"a screenshot", &RedrawPolicy::Frame::screenshot}};
  for (const Case& c : cases) {
    RedrawPolicy::Frame f;
    f.*c.flag = true;
    EXPECT_TRUE(p.shouldDraw(f, card, t += 0.016)) << c.what;
    EXPECT_FALSE(p.shouldDraw(still, card, t += 0.016)) << c.what;
  }
  // A change of the overlay list from anywhere (a text, a tint, a quad more) draws it.
  OverlayDrawList changed = card;
  changed.quads[0].tint.a = 0.5f;
  EXPECT_TRUE(p.shouldDraw(still, changed, t += 0.016));
  EXPECT_FALSE(p.shouldDraw(still, changed, t += 0.016));
  changed.quads[0].texture = "card-2";
  EXPECT_TRUE(p.shouldDraw(still, changed, t += 0.016));
  changed.quads.push_back(card.quads[0]);
  EXPECT_TRUE(p.shouldDraw(still, changed, t += 0.016));
  EXPECT_TRUE(p.shouldDraw(still, card, t += 0.016));
}

TEST(CatchUpTest, LongFramesCatchUpInStepsUpToAQuarterSecond) {
  struct Case {
    float frame;
    float gameSeconds;  // per frame
  };
  for (const Case& c :
       {Case{1.f / 60.f, 1.f / 60.f}, Case{0.125f, 0.125f}, Case{0.25f, 0.25f}, Case{2.f, 0.25f}, Case{-1.f, 0.f}}) {
    Clock clock;
    int steps = 0;
    for (int i = 0; i < 40; ++i) steps += clock.beginFrame(Clock::frameSeconds(c.frame));
    EXPECT_NEAR(clock.time(), 40 * c.gameSeconds, 1e-3) << c.frame;
    // Every 20 ms of game time got its physics step (one at most is still in the accumulator).
    EXPECT_NEAR(steps, 40 * c.gameSeconds / Clock::kFixedStep, 1.0) << c.frame;
  }
}

// 8 frames a second played back: the level's clock keeps real time (0.8 of it when long
// frames counted as 0.1 s), while fixed 1/60 s frames stay as they were.
TEST(CatchUpTest, EightFramesASecondKeepTheLevelClockAtRealTime) {
  struct Case {
    std::vector<float> frameTimes;
    std::int64_t frames;
    double seconds;
  };
  const Case cases[] = {{{0.125f}, 80, 10.0}, {{0.125f, 2.0f}, 80, 40 * 0.125 + 40 * 0.25}, {{}, 300, 5.0}};
  for (const Case& c : cases) {
    GameRun run;
    run.options.frameTimes = c.frameTimes;
    double gameTime = 0;
    run.afterFrame = [&](std::int64_t, Engine& e) { gameTime = e.clock->timePrecise(); };
    ASSERT_EQ(run.run("LEVEL1", c.frames), 0);
    EXPECT_NEAR(gameTime, c.seconds, 1e-3) << c.frameTimes.size();
  }
}
