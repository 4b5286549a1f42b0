/*
 * Checks the text format of scripted input from both ends: ScriptInput parses lines of frame, verb
 * and arguments and applies them to an Input, while InputRecorder writes such lines from live
 * calls. The tests that play a script call apply() and then beginFrame() for each frame, and read
 * touches, keys and scroll only after that. Bad scripts must fail with a message that names the
 * source and line, and a failed write must be logged once without stopping the caller. The last
 * test joins both halves through a temporary file.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/InputRecorder.h"
#include "platform/input/ScriptInput.h"
#include "support/LogCapture.h"

using namespace rwd;

namespace {

TEST(ScriptInput, FingersKeysAndWidgetsArriveOnTheirFrames) {
  ScriptInput s;
  std::string err;
  // The lines are not in frame order (3 stands before 1), yet each event must arrive on its own
  // frame. "5 hold pedal 7 3" keeps finger 3 down from frame 5 to 7, and "6 drag pedal 4 -2 3"
  // moves it to an offset from the pedal's centre.
  ASSERT_TRUE(
      s.parse("# a comment line\n"
              "0 down 10 20        # primary pointer\n"
              "2 move 15 20\n"
              "3 keydown up\n"
              "1 press pedal 2\n"
              "4 up\n"
              "5 hold pedal 7 3\n"
              "6 drag pedal 4 -2 3\n"
              "7 focuslost\n",
              "t", err))
      << err;
  s.setLocator([](const std::string& name) -> std::optional<glm::vec2> {
    if (name == "pedal") return glm::vec2(100, 50);
    return std::nullopt;
  });
  Input in;
  std::vector<std::vector<Touch>> frames;
  // Runs one frame past the last event, so that frame 8 can show the lifted finger gone.
  for (int f = 0; f < 9; ++f) {
    s.apply(f, in);
    in.beginFrame(1.f / 60.f);
    frames.push_back(in.touches());
    if (f == 3) {
      EXPECT_TRUE(in.keyDown(Key::Up));
    }
    EXPECT_EQ(in.focusLost(), f == 7) << f;  // for that one frame
  }
  ASSERT_EQ(frames[0].size(), 1u);
  EXPECT_EQ(frames[0][0].position, glm::vec2(10, 20));
  // The primary finger from frame 0 is still down, so finger 2 comes second.
  ASSERT_EQ(frames[1].size(), 2u);
  EXPECT_EQ(frames[1][1].fingerId, 2);
  EXPECT_EQ(frames[1][1].position, glm::vec2(100, 50));
  EXPECT_EQ(frames[2][0].phase, TouchPhase::Moved);
  EXPECT_EQ(frames[4][0].phase, TouchPhase::Ended);
  // Looks up by id because a finger's index shifts as others lift: finger 0 has left the list by
  // frame 5.
  auto finger3 = [&](int f) -> const Touch* {
    for (auto& t : frames[f]) {
      if (t.fingerId == 3) return &t;
    }
    return nullptr;
  };
  ASSERT_TRUE(finger3(5));
  EXPECT_EQ(finger3(5)->phase, TouchPhase::Began);
  // The pedal's centre (100, 50) plus the offset (4, -2).
  EXPECT_EQ(finger3(6)->position, glm::vec2(104, 48));
  EXPECT_EQ(finger3(7)->phase, TouchPhase::Ended);
  EXPECT_EQ(finger3(8), nullptr);
}

TEST(ScriptInput, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0 down 1\n", "s:1: down takes X Y [ID]"},
      {"\n\nx down 1 2\n", "s:3: frame \"x\" is not a whole number"},
      {"-1 up\n", "s:1: frame \"-1\""},
      {"0 keydown shift\n", "s:1: keydown takes one of"},
      {"0 scroll\n", "s:1: scroll takes NOTCHES"},
      {"0 scroll up\n", "s:1: scroll takes NOTCHES"},
      {"0 down 1 2 99\n", "s:1: finger id must be 0 to 31"},
      {"0 down nan 2\n", "s:1: bad position"},
      {"4 hold pedal 4\n", "s:1: hold must end after"},
      {"0 wave\n", "s:1: unknown verb \"wave\""},
      {"7\n", "s:1: expected FRAME VERB ARGS"},
      {"7 focuslost now\n", "s:1: focuslost takes nothing"},
      {"18446744073709551615 up\n", "s:1: frame \"18446744073709551615\" is not a whole number"},
      {"0 up 18446744073709551615\n", "s:1: finger id must be 0 to 31"},
      {"0 hold pedal 18446744073709551615\n", "s:1: hold must end after"},
  };
  for (const auto& c : cases) {
    ScriptInput s;
    std::string err;
    EXPECT_FALSE(s.parse(c.text, "s", err)) << c.text;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
  ScriptInput s;
  std::string err;
  EXPECT_FALSE(s.load("/nonexistent/script.txt", err));
  EXPECT_NE(err.find("cannot be read"), std::string::npos);

  // A folder reads as empty and a FIFO blocks until someone writes to it: both are refused.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rwd-script-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const char* name : {"folder", "fifo"}) {
    const std::string path = (dir / name).string();
    EXPECT_FALSE(s.load(path, err)) << name;
    // Compares the whole text, so each failed load has to replace the message left in err by the
    // one before.
    EXPECT_EQ(err, path + ": cannot be read");
  }
  std::filesystem::remove_all(dir);
}

// A recording onto a full disk says so once; the session goes on.
TEST(InputRecorder, AFullDiskIsLoggedOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  LogCapture log;
  InputRecorder r;
  // Opening /dev/full succeeds and only writing to it fails, so the error can first appear after
  // open() has returned true.
  ASSERT_TRUE(r.open("/dev/full"));
  for (int f = 0; f < 3; ++f) {
    r.setFrame(f);
    r.down(0, {1, 2});
    r.up(0);
  }
  EXPECT_EQ(log.count("input recording: cannot write to /dev/full"), 1);
  // Six events are recorded, and the one message must be the only line logged.
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(InputRecorder, WritesWhatTheScriptReaderReadsBack) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("rwd-recording-" + std::to_string(::getpid()) + ".txt")).string();
  {
    // The inner scope destroys the recorder, which closes and flushes the file before the script
    // reader loads it.
    InputRecorder r;
    ASSERT_TRUE(r.open(path));
    r.setFrame(3);
    r.down(0, {100.4f, 200.6f});
    r.setFrame(5);
    r.move(0, {120, 210});
    r.key(Key::Left, true);
    r.key(Key::RightButton, true);
    r.scroll(-3.f);
    r.setFrame(9);
    r.up(0);
    r.key(Key::Left, false);
    r.focusLost();
  }
  ScriptInput s;
  std::string err;
  ASSERT_TRUE(s.load(path, err)) << err;
  EXPECT_EQ(s.lastFrame(), 9);
  Input in;
  // Stops on frame 5 because scroll counts only in the frame it arrives, while the finger and keys
  // stay held until frame 9. The move has replaced the fractional start position by then, so the
  // position can be compared exactly.
  for (int f = 0; f <= 5; ++f) {
    s.apply(f, in);
    in.beginFrame(1.f / 60.f);
  }
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(120, 210));
  EXPECT_TRUE(in.key(Key::Left));
  EXPECT_TRUE(in.key(Key::RightButton));
  EXPECT_EQ(in.scroll(), -3.f);
  // Carries on with the same Input and ends exactly on frame 9, as focusLost() is true for that
  // one frame.
  for (int f = 6; f <= 9; ++f) {
    s.apply(f, in);
    in.beginFrame(1.f / 60.f);
  }
  EXPECT_TRUE(in.focusLost());
  std::remove(path.c_str());
}

}  // namespace
