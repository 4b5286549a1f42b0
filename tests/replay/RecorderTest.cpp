// The recorder's text fed back through the script reader gives the input the live events gave,
// frame by frame, with fewer lines where moves within a frame make no difference; and the frame
// lengths it keeps come back exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LevelAttempts.h"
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

TEST(ReplayRecorder, AWindowsFrameLengthsComeBackExactlyFromAFewCharactersAFrame) {
  // Frame lengths as a window gives them (whole tenths of a millisecond, mostly near 16.7 ms,
  // a hitch now and then), some frames held by an advertisement, then the fixed 1/60 s of a
  // headless run and back.
  std::vector<float> lengths;
  std::vector<bool> held;
  unsigned seed = 7;
  for (int f = 0; f < 600; ++f) {
    seed = seed * 1103515245u + 12345u;
    long tenths = 160 + static_cast<long>((seed >> 16) % 16);
    if (f % 97 == 0) tenths = 1000;
    if (f >= 200 && f < 205) tenths = 167;
    lengths.push_back(f >= 400 && f < 450 ? 1.f / 60.f : rwd::ReplayFile::fromTenths(tenths));
    held.push_back(f >= 300 && f < 303);
  }
  rwd::ReplayRecorder rec;
  rec.begin(std::string(rwd::ReplayFile::kFirstLine) + "\n");
  for (std::size_t f = 0; f < lengths.size(); ++f) {
    rec.setFrame(static_cast<std::int64_t>(f));
    rec.frameDelta(held[f] ? 0.f : lengths[f], held[f]);
  }
  const std::string text = rec.finish(static_cast<std::int64_t>(lengths.size()));
  EXPECT_LT(text.size(), 600u * 5u) << text;

  rwd::LevelAttempts::Playback playback;
  std::string err;
  ASSERT_TRUE(rwd::ReplayFile::parse(text, "recorded", playback.file, err)) << err;
  for (std::size_t f = 0; f < lengths.size(); ++f) {
    bool h = false;
    const float got = playback.frameDelta(static_cast<std::int64_t>(f), h);
    ASSERT_EQ(h, held[f]) << "frame " << f;
    ASSERT_EQ(got, held[f] ? 0.f : lengths[f]) << "frame " << f;
  }
  // Bad packed lengths are refused, not guessed at.
  for (const char* bad : {"#@ dts 0 167*0\n", "#@ dts 0 *3\n", "#@ dts 0 16.7\n", "#@ dts 0 167*700\n", "#@ dts 0\n"}) {
    std::string body = std::string(rwd::ReplayFile::kFirstLine) + "\n" + bad;
    rwd::ReplayFile f;
    EXPECT_FALSE(rwd::ReplayFile::parse(body + rwd::ReplayFile::endLine(600, body), "bad", f, err)) << bad;
  }
}
