/*
 * Checks the easing curves on their own, then tweens that drive widgets and scene objects through
 * a fixture. The fixture puts its objects in the persistent scene and advances time only by
 * calling update, so no test depends on the wall clock. Each test starts tweens, steps some
 * seconds and compares the animated value; several also check that the finished or dropped tweens
 * have left the list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/OverlayClasses.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "platform/tween/Tweens.h"

using namespace rwd;

namespace {

TEST(Easing, CurvesAtStartMiddleAndEnd) {
  struct Case {
    Easing easing;
    float mid;
  };
  // Halfway values: 0.5^3 = 0.125 for the cubic, 1 - 0.5^5 = 0.96875 for the quint and 1 - 2^-5 =
  // 0.96875 for the expo. The ends are compared exactly below, because a tween must land on its
  // target without rounding error.
  const Case cases[] = {
      {Easing::EaseInCubic, 0.125f},
      {Easing::EaseOutQuint, 0.96875f},
      {Easing::EaseOutElastic, 1.015625f},  // 2^-5 * sin(0.425 * 2pi / 0.3) + 1, above the target
      {Easing::EaseOutExpo, 0.96875f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.easing));
    EXPECT_EQ(easeProgress(c.easing, 0.f), 0.f);
    EXPECT_NEAR(easeProgress(c.easing, 0.5f), c.mid, 1e-5f);
    EXPECT_EQ(easeProgress(c.easing, 1.f), 1.f);
    EXPECT_EQ(ease(c.easing, -0.3f, 0.12f, 1.f), 0.12f);
    EXPECT_EQ(ease(c.easing, -0.3f, 0.12f, 0.f), -0.3f);
  }
  Easing e{};
  EXPECT_TRUE(parseEasing("ease-out-quint", e));
  EXPECT_EQ(e, Easing::EaseOutQuint);
  EXPECT_FALSE(parseEasing("bounce", e));
  EXPECT_EQ(TweenOptions{}.easing, Easing::EaseOutExpo);
}

// Widgets on scene objects, tweened by frames of 1/60 s.
struct TweenRig : ::testing::Test, CoreServices {
  std::unique_ptr<SceneManager> scenes;
  Tweens tweens;

  TweenRig() {
    registerOverlayClasses(registry);
    scenes = std::make_unique<SceneManager>(engine, "/nonexistent");
    // The engine gets a plain pointer; the fixture keeps ownership of the manager.
    engine.scenes = scenes.get();
  }
  ScreenWidget& widget(glm::vec2 anchor) {
    auto* w = scenes->persistent().createObject("w")->addComponent<ScreenWidget>();
    w->anchor = anchor;
    return *w;
  }
  void run(float seconds, float dt = 1.f / 60.f) {
    // Adding 0.5 rounds to the nearest frame count, so 0.3 s gives 18 frames even if the division
    // comes out just below 18.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) tweens.update(dt);
  }
};

TEST_F(TweenRig, DelayedMoveWaitsThenStartsFromTheValueAtTheEndOfItsDelay) {
  ScreenWidget& w = widget({0.84f, -0.3f});
  // Options are duration, delay, easing: 0.5 s of movement after a 1 s wait.
  tweens.moveY(w, 0.12f, {0.5f, 1.f, Easing::EaseOutQuint});
  tweens.update(0.5f);
  tweens.update(0.49f);
  EXPECT_EQ(w.anchor, glm::vec2(0.84f, -0.3f));  // exactly where the scene put it at 0.99 s
  w.anchor.y = -0.5f;                            // changed during the delay
  tweens.update(0.01f);                          // the delay ends here
  EXPECT_NEAR(w.anchor.y, -0.5f, 1e-5f);
  // Half of the 0.5 s duration: -0.5 + 0.62 * 0.96875 = 0.100625. The tolerance covers rounding in
  // the summed frame times.
  tweens.update(0.25f);
  EXPECT_NEAR(w.anchor.y, ease(Easing::EaseOutQuint, -0.5f, 0.12f, 0.5f), 1e-3f);
  EXPECT_EQ(w.anchor.x, 0.84f);
  run(0.3f);
  EXPECT_EQ(w.anchor.y, 0.12f);
  EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenRig, StandsStillWithoutGameTime) {
  ScreenWidget& w = widget({0.f, 0.f});
  w.tint.a = 0.f;
  tweens.fade(w, 1.f, {0.5f, 0.f, Easing::EaseInCubic});
  tweens.update(0.1f);
  const float a = w.tint.a;
  // Zero-length frames stand for paused game time; the tween must neither advance nor finish, and
  // must resume from the same value afterwards.
  for (int i = 0; i < 100; ++i) tweens.update(0.f);
  EXPECT_EQ(w.tint.a, a);
  run(0.5f);
  EXPECT_EQ(w.tint.a, 1.f);
}

TEST_F(TweenRig, DegenerateLengthsLandOnTheTargetAtOnceWithoutNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float duration, delay;
  };
  // A NaN delay counts as no delay, so the case with a real 0.5 s duration still ends within the
  // 0.6 s run.
  for (const Case c : {Case{0.f, 0.f}, Case{-1.f, 0.f}, Case{nan, 0.f}, Case{0.5f, nan}, Case{nan, nan}}) {
    SCOPED_TRACE(testing::Message() << c.duration << " " << c.delay);
    ScreenWidget& w = widget({0.2f, 0.3f});
    tweens.move(w, {0.7f, 0.9f}, {c.duration, c.delay, Easing::EaseOutExpo});
    run(0.6f);
    EXPECT_EQ(w.anchor, glm::vec2(0.7f, 0.9f));
    EXPECT_EQ(tweens.size(), 0u);
  }
}

TEST_F(TweenRig, ScaleElasticOvershootsAndSettlesOnTheTarget) {
  ScreenWidget& w = widget({0.5f, 0.5f});
  tweens.scale(w, {0.1f, 0.1f}, {1.f, 0.f, Easing::EaseOutElastic});
  float peak = 0.f;
  // The peak is sampled on every frame, since the final value equals the target and says nothing
  // about the path taken.
  for (int i = 0; i < 60; ++i) {
    tweens.update(1.f / 60.f);
    peak = std::max(peak, w.scale.x);
  }
  EXPECT_GT(peak, 0.1f);
  EXPECT_EQ(w.scale, glm::vec2(0.1f, 0.1f));
}

TEST_F(TweenRig, NewestStartedTweenTakesOverItsValueOnly) {
  ScreenWidget& w = widget({0.f, 0.f});
  tweens.move(w, {1.f, 1.f}, {1.f, 0.f, Easing::EaseOutExpo});
  run(0.5f);
  const float yHalf = w.anchor.y;
  // The first tween still has 0.5 s left here. After the next 0.2 s it is at 0.7 s and would push
  // x towards 1 if it still owned that value.
  tweens.moveX(w, -1.f, {0.1f, 0.f, Easing::EaseOutExpo});
  run(0.2f);
  EXPECT_EQ(w.anchor.x, -1.f);   // the old x tween no longer pulls it back
  EXPECT_GT(w.anchor.y, yHalf);  // y runs on
  run(0.5f);
  EXPECT_EQ(w.anchor, glm::vec2(-1.f, 1.f));
}

TEST_F(TweenRig, MovesSceneObjectsAndDropsTweensOfDestroyedOnes) {
  SceneObject* carousel = scenes->persistent().createObject("carousel");
  carousel->setPosition({0.f, 2.f, 3.f});
  tweens.moveX(*carousel, -150.f, {0.1f, 0.f, Easing::EaseOutExpo});
  run(0.1f);
  EXPECT_EQ(carousel->position(), glm::vec3(-150.f, 2.f, 3.f));

  ScreenWidget& w = widget({0.f, 0.f});
  tweens.moveY(w, 1.f, {1.f, 0.5f, Easing::EaseOutExpo});
  // Started while the widget's tween is still in its delay, which already counts as tweening in
  // the check below.
  tweens.moveY(*carousel, 9.f, {-1.f, 0.f, Easing::EaseOutExpo});  // no length: jumps
  EXPECT_TRUE(tweens.isTweening(w.object()));
  scenes->persistent().destroy(&w.object());
  scenes->endFrame();
  // The widget's tween would need 1.5 s with its delay, so an empty list after 1 s shows that it
  // was dropped, not that it finished.
  run(1.f);
  EXPECT_EQ(tweens.size(), 0u);
  EXPECT_EQ(carousel->position().y, 9.f);
}

}  // namespace
