// Files a hostile neighbour plants where the game reads or writes one: each is refused at once
// with a line naming it, and nothing hangs or grows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path path;
  Folder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("rwd-hostile-files-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

int runGame(const std::string& args, std::string& text) {
  FILE* p = popen(("timeout 20 " + std::string(RWD_BINARY) + " " + args + " 2>&1").c_str(), "r");
  char buf[512];
  text.clear();
  while (p && fgets(buf, sizeof buf, p)) text += buf;
  return p ? WEXITSTATUS(pclose(p)) : -1;
}

// A FIFO given for every file option: read ones (--replay, --input) used to wait for a writer
// and written ones (--record, --state-out) for a reader, forever; each is now refused in well
// under a second. A script far larger than any recording is refused before it is read.
TEST(HostileFiles, AFifoOrAHugeScriptIsRefusedAtOnce) {
  Folder f;
  const std::string fifo = (f.path / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (f.path / "huge.txt").string();
  {
    std::ofstream out(huge);
    out << "0 down 10 10\n";
  }
  fs::resize_file(huge, (32u << 20) + 1);  // sparse: costs no disk
  const std::string data = " --headless --frames 3 --data-dir " + (f.path / "data").string();
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {{"--replay " + fifo, "is not a regular file"},
               {"--input " + fifo, "cannot be read"},
               {"--record " + fifo, "cannot write the input recording"},
               {"--state-out " + fifo, "is a FIFO, not a file"},
               {"--input " + huge, "larger than 32 MiB"}};
  for (const Case& c : cases) {
    std::string text;
    const auto t0 = std::chrono::steady_clock::now();
    const int status = runGame(c.args + data, text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_NE(status, 0) << c.args;
    EXPECT_NE(status, 124) << c.args << " hung";
    EXPECT_LT(seconds, 10.0) << c.args;
    EXPECT_NE(text.find(c.says), std::string::npos) << c.args << ": " << text;
  }
}

// --log-level info is for a player or a tester to read: no line every physics step (four were,
// 345 lines for 200 frames of LEVEL1); those are --log-level debug's.
TEST(LogLevels, InfoHasNoLinesEveryPhysicsStep) {
  Folder f;
  std::string info, debug;
  const std::string run = " --headless --scene LEVEL1 --frames 200 --data-dir " + (f.path / "data").string();
  ASSERT_EQ(runGame("--log-level info" + run, info), 0);
  ASSERT_EQ(runGame("--log-level debug" + run, debug), 0);
  const auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
  EXPECT_LT(lines(info), 40) << info.substr(0, 2000);
  EXPECT_GT(lines(debug), 200);
  EXPECT_EQ(info.find("isbrake"), std::string::npos);
  EXPECT_NE(debug.find("isbrake"), std::string::npos);
}

}  // namespace
