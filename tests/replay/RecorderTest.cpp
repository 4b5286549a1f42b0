// The recorder's text fed back through the script reader gives the input the live events gave,
// frame by frame, with fewer lines where moves within a frame make no difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptInput.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayRecorder.h"

TEST(ReplayRecorder, ItsTextReplaysTheSameTouchesAndKeysFrameByFrame) {
  // The raw events of each frame, as a window would deliver them.
  const std::vector<std::function<void(rwd::Input&)>> frames = {
      [](rwd::Input& in) {
        in.pressFinger(0, {10.25f, 20.5f});
      },
      [](rwd::Input& in) {
        in.moveFinger(0, {11.f, 21.f});
        in.moveFinger(0, {12.333333f, 22.f});  // only the last of a run of moves counts
        in.pressFinger(1, {300.f, 40.f});
        in.moveFinger(0, {13.f, 23.f});
      },
      [](rwd::Input& in) {
        in.moveFinger(1, {301.f, 41.f});
        in.moveFinger(0, {14.f, 24.f});
        in.moveFinger(1, {302.f, 42.f});  // another finger's move in between: both stay
        in.pressKey(rwd::Key::Left);
        in.addScroll(1.5f);
      },
      [](rwd::Input& in) {
        in.releaseFinger(0);
        in.cancelFinger(1);
        in.releaseKey(rwd::Key::Left);
        in.loseFocus();
      },
      [](rwd::Input&) {},
  };
  rwd::ReplayRecorder rec;
  rwd::Input live;
  live.setTap(&rec);
  rec.begin(std::string(rwd::ReplayFile::kFirstLine) + "\n");
  std::vector<std::vector<rwd::Touch>> liveTouches;
  std::vector<std::vector<bool>> liveKeys;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    rec.setFrame(static_cast<std::int64_t>(f));
    frames[f](live);
    rec.frameDelta(1.f / 60.f, false);
    live.beginFrame(1.f / 60.f);
    liveTouches.push_back(live.touches());
    liveKeys.push_back({live.key(rwd::Key::Left), live.focusLost(), live.scroll() != 0.f});
  }
  const std::string text = rec.finish(static_cast<std::int64_t>(frames.size()));
  EXPECT_EQ(text.find("1 move 11 21 0"), std::string::npos) << text;
  EXPECT_NE(text.find("1 move 12.333333 22 0"), std::string::npos) << text;
  EXPECT_NE(text.find("2 move 301 41 1"), std::string::npos) << text;

  rwd::ReplayFile file;
  std::string err;
  ASSERT_TRUE(rwd::ReplayFile::parse(text, "recorded", file, err)) << err;
  rwd::ScriptInput script;
  ASSERT_TRUE(script.parse(text, "recorded", err)) << err;
  rwd::Input replayed;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    script.apply(static_cast<std::int64_t>(f), replayed);
    replayed.beginFrame(1.f / 60.f);
    ASSERT_EQ(replayed.touches().size(), liveTouches[f].size());
    for (std::size_t i = 0; i < liveTouches[f].size(); ++i) {
      EXPECT_EQ(replayed.touches()[i].fingerId, liveTouches[f][i].fingerId);
      EXPECT_EQ(replayed.touches()[i].position, liveTouches[f][i].position);
      EXPECT_EQ(replayed.touches()[i].deltaPosition, liveTouches[f][i].deltaPosition);
      EXPECT_EQ(replayed.touches()[i].phase, liveTouches[f][i].phase);
    }
    EXPECT_EQ((std::vector<bool>{replayed.key(rwd::Key::Left), replayed.focusLost(), replayed.scroll() != 0.f}), liveKeys[f]);
  }
}
