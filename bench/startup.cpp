// Start-up costs with the remote configuration served on loopback:
// - process start to the "GameConfig" request (the start-up scene's download done), and
//   process start to the end of the first frame (a one-frame run), for this build and, when
//   RWD_BASE_BINARY names one, for an earlier build of the game in the same run;
// - the longest frame while the document and the promotion picture download (offscreen, in
//   process), and after (the picture going up into a texture when the menu's advertisement
//   shows it), for the sample picture and for one of the largest size taken (2048x2048), with
//   the run's median frame, and the longest Http::poll() of such a download, which is what it
//   adds to a frame.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scenes.h"
#include "remote/LoadXML.h"
#include "support/TestHttpServer.h"

#include <zlib.h>

using namespace game;

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The sample document and picture of the built assets, the document pointing at this server.
TestHttpServer& server() {
  static TestHttpServer* s = [] {
    auto* srv = new TestHttpServer();
    std::string doc = readFile(std::string(RWD_DEFAULT_ASSETS) + "/remote/mg/runwaydock3d.xml");
    const std::string from = "http://127.0.0.1:8000";
    for (auto at = doc.find(from); at != std::string::npos; at = doc.find(from, at)) doc.replace(at, from.size(), srv->base());
    srv->serve("/mg/runwaydock3d.xml", doc);
    srv->serve("/mg/promo.png", readFile(std::string(RWD_DEFAULT_ASSETS) + "/remote/mg/promo.png"), "image/png");
    return srv;
  }();
  return *s;
}

// A PNG of w x h pixels (a colour gradient), compressed so a full-size one stays under the
// download's cap.
std::string gradientPng(int w, int h) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(h) * (1 + static_cast<std::size_t>(w) * 4));
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      raw += static_cast<char>(x * 255 / w);
      raw += static_cast<char>(y * 255 / h);
      raw += static_cast<char>(128);
      raw += static_cast<char>(255);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  auto be = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return be(static_cast<std::uint32_t>(data.size())) + body + be(crc);
  };
  const std::string ihdr = be(static_cast<std::uint32_t>(w)) + be(static_cast<std::uint32_t>(h)) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed) + chunk("IEND", "");
}

// The same document with a promotion picture of the largest size the game takes (2048x2048).
TestHttpServer& fullSizeServer() {
  static TestHttpServer* s = [] {
    auto* srv = new TestHttpServer();
    std::string doc = readFile(std::string(RWD_DEFAULT_ASSETS) + "/remote/mg/runwaydock3d.xml");
    const std::string from = "http://127.0.0.1:8000";
    for (auto at = doc.find(from); at != std::string::npos; at = doc.find(from, at)) doc.replace(at, from.size(), srv->base());
    srv->serve("/mg/runwaydock3d.xml", doc);
    srv->serve("/mg/promo.png", gradientPng(2048, 2048), "image/png");
    return srv;
  }();
  return *s;
}

// Runs the game binary; when `untilLine` is given, returns once a stderr line contains it (the
// child is then stopped), otherwise when the child exits. `probe` preloads the first-frame
// probe. Seconds since the spawn; < 0 on failure.
double timeChild(const std::string& binary, std::vector<std::string> args, const std::string& untilLine, bool probe = false) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (probe) env.push_back(std::string("LD_PRELOAD=") + RWD_FIRST_FRAME_PROBE);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int pipefd[2];
  if (pipe(pipefd) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipefd[1], 2);
  posix_spawn_file_actions_addclose(&fa, pipefd[0]);
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(pipefd[1]);
  if (rc != 0) {
    close(pipefd[0]);
    return -1;
  }
  double seconds = -1;
  std::string buffer;
  char chunk[4096];
  for (;;) {
    pollfd p{pipefd[0], POLLIN, 0};
    if (poll(&p, 1, 20'000) <= 0) break;
    const ssize_t n = read(pipefd[0], chunk, sizeof chunk);
    if (n <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(n));
    if (!untilLine.empty() && buffer.find(untilLine) != std::string::npos) {
      seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      kill(pid, SIGTERM);
      break;
    }
  }
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (untilLine.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return seconds;
}

std::string dataDir() { return (fs::temp_directory_path() / "rwd-bench-startup-data").string(); }

void runChild(benchmark::State& state, const std::string& binary, std::vector<std::string> args, const std::string& untilLine,
              bool probe = false) {
  // "window" is the default mode of the game: no option, and a display is needed.
  if (args.front() == "window") {
    if (!std::getenv("DISPLAY")) {
      state.SkipWithError("no DISPLAY (run under xvfb-run for the window figures)");
      return;
    }
    args.erase(args.begin());
  }
  if (binary.empty() || !fs::exists(binary)) {
    state.SkipWithError("no binary (set RWD_BASE_BINARY for the earlier build)");
    return;
  }
  for (auto _ : state) {
    const double s = timeChild(binary, args, untilLine, probe);
    if (s < 0) {
      state.SkipWithError("the run failed");
      return;
    }
    state.SetIterationTime(s);
  }
}

std::string baseBinary() {
  const char* b = std::getenv("RWD_BASE_BINARY");
  return b ? b : "";
}

// Start to the "GameConfig" request: the start-up scene downloaded the document and picture.
void BM_StartToGameConfig(benchmark::State& state, const char* mode) {
  runChild(state, RWD_BINARY,
           {mode, "--frames", "100000", "--log-level", "info", "--data-dir", dataDir(), "--config-url", server().base()},
           "Scene request \"GameConfig\"");
}

// Start to the first frame of the start-up scene (this build with its download under way):
// offscreen and in a window, until the first frame was presented (the probe's marker); headless, which draws
// nothing, a whole one-frame run including its exit.
void BM_StartToFirstFrame(benchmark::State& state, bool base, const char* mode) {
  const bool drawn = std::string(mode) != "--headless";
  std::vector<std::string> args{mode, "--frames", drawn ? "100000" : "1", "--data-dir", dataDir()};
  if (!base) args.insert(args.end(), {"--config-url", server().base()});
  runChild(state, base ? baseBinary() : std::string(RWD_BINARY), args, drawn ? "RWD_FIRST_PRESENT" : "", drawn);
}

// The longest frame of an offscreen run while the document and picture download, against the
// longest frame of the same run after they arrived (the picture going up into a texture, and
// the menu's advertisement showing it, included) and the run's median frame.
void BM_LongestFrameDuringDownload(benchmark::State& state, bool fullSize) {
  rwd::Log::setLevel(rwd::LogLevel::Off);
  double during = 0, after = 0;
  std::vector<double> frames;
  for (auto _ : state) {
    rwd::App app;
    rwd::Options o;
    o.mode = rwd::RunMode::Offscreen;
    o.frames = 600;
    o.dataDir = dataDir();
    o.logLevel = "off";
    o.configUrl = fullSize ? fullSizeServer().base() : server().base();
    // PLAY on the menu: the menu's advertisement shows the picture.
    const std::string script = (fs::temp_directory_path() / "rwd-bench-startup-play.txt").string();
    std::ofstream(script) << "300 press PlayBtn\n302 up\n";
    o.inputScript = script;
    auto last = Clock::now();
    double maxDuring = 0, maxAfter = 0;
    int downloadFrames = 0;
    std::string scene;
    app.afterFrame = [&](std::int64_t frame, rwd::Engine& engine) {
      const auto now = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(now - last).count();
      last = now;
      // A frame that built a scene is a load, not a stall: the screens' own benchmarks time those.
      const std::string& now_scene = engine.scenes->activeName();
      if (frame == 0 || std::exchange(scene, now_scene) != now_scene) return;
      if (LoadXML::promoImage.width == 0) {
        maxDuring = std::max(maxDuring, ms);
        ++downloadFrames;
      } else {
        maxAfter = std::max(maxAfter, ms);
      }
      frames.push_back(ms);
    };
    if (app.run(o) != 0 || LoadXML::promoImage.width == 0) {
      state.SkipWithError("offscreen run failed or the picture never arrived");
      return;
    }
    during = maxDuring;
    after = maxAfter;
    state.counters["download_frames"] = downloadFrames;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["longest_frame_during_ms"] = during;
  state.counters["longest_frame_after_ms"] = after;
  state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
}

// The longest poll() of a download of the document and then the picture, polled every 2 ms.
void BM_LongestPollDuringDownload(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    auto http = rwd::createHttp();
    bool picture = false;
    http->getText(server().base() + "/mg/runwaydock3d.xml", rwd::Http::kMaxTextBytes, [&](rwd::HttpResult&& r) {
      if (r.ok()) http->getPicture(server().base() + "/mg/promo.png", [&](rwd::HttpResult&& p) { picture = p.ok(); });
    });
    while (http->pending() > 0) {
      const auto a = Clock::now();
      http->poll();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - a).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!picture) state.SkipWithError("the picture did not arrive");
  }
  state.counters["longest_poll_ms"] = longest;
}

}  // namespace

BENCHMARK_CAPTURE(BM_StartToGameConfig, offscreen, "--offscreen")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToGameConfig, window, "window")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToGameConfig, headless, "--headless")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, this_offscreen, false, "--offscreen")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, base_offscreen, true, "--offscreen")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, this_window, false, "window")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, base_window, true, "window")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, this_headless, false, "--headless")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, base_headless, true, "--headless")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestFrameDuringDownload, sample_picture, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestFrameDuringDownload, full_size_picture, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestPollDuringDownload)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
