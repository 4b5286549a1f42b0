#include "platform/replay/ReplayLibrary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#if defined(__unix__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/log/Log.h"
#include "platform/store/DataFolderSync.h"
#include "platform/replay/ReplayFile.h"

namespace rwd {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBest = "_best";
constexpr const char* kReplayExt = ".rwdr";
constexpr const char* kPoseExt = ".pose";
// Attempt numbers count up from 1 by one an attempt; a number past this is a planted name, not
// one of ours, and is left out (its successor would overflow).
constexpr long long kMaxAttemptNumber = 1'000'000'000'000LL;

// The number n of "<base>_<n>.rwdr", or -1 for any other name.
long long attemptNumber(const std::string& name, const std::string& base) {
  const std::string prefix = base + "_";
  const std::string ext = kReplayExt;
  if (name.size() <= prefix.size() + ext.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - ext.size(), ext.size(), ext) != 0) {
    return -1;
  }
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - ext.size();
  long long n = -1;
  auto [end, ec] = std::from_chars(first, last, n);
  // Only the names this folder writes: no sign, no leading zero.
  if (ec != std::errc() || end != last || n < 0 || std::to_string(n) != std::string(first, last)) return -1;
  return n > kMaxAttemptNumber ? -1 : n;
}

// Stops with false once the file passes `limit`; `out` then holds only a part of it.
bool readWhole(const std::string& path, std::string& out, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    out.append(buf, static_cast<std::size_t>(in.gcount()));
    if (out.size() > limit) return false;
  }
  return true;
}

}  // namespace

ReplayLibrary::ReplayLibrary(const std::string& dataDir) : folder_((fs::path(dataDir) / "replays").string()) {}

// Refusing "_" keeps the joined names unambiguous, and refusing "/" and "." keeps them inside the
// folder.
bool ReplayLibrary::plainName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

void ReplayLibrary::warnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  Log::warning("replays: " + message + "; that attempt is not kept (said once; the game goes on)");
}

// The folder exists as a real folder (not a link to somewhere else) or has just been made.
bool ReplayLibrary::ready() {
  std::error_code ec;
  // symlink_status looks at the link itself and not at its target, so a link fails the directory
  // test below.
  const fs::file_status st = fs::symlink_status(folder_, ec);
  if (st.type() == fs::file_type::not_found) {
    fs::create_directories(folder_, ec);
    if (ec) {
      warnOnce("cannot make \"" + folder_ + "\": " + ec.message());
      return false;
    }
    return true;
  }
  if (st.type() != fs::file_type::directory) {
    warnOnce("\"" + folder_ + "\" is not a folder");
    return false;
  }
  return true;
}

bool ReplayLibrary::writeWhole(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
#if defined(__unix__) || defined(__EMSCRIPTEN__)
  // A new file of our own, never whatever stands at the temporary name: a link planted there
  // would be followed by a plain open, and the replay written wherever it points. What stands
  // there is one of our names, so it goes (a link itself, not what it points to), once.
  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
      std::error_code ec;
      fs::remove(tmp, ec);
    }
  }
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  // On the disk before the rename: a power cut leaves the old file or the new one, whole.
  written = written && ::fsync(fd) == 0;
  if (fd >= 0) written = ::close(fd) == 0 && written;
  if (!written) {
    std::error_code ec;
    if (fd >= 0) fs::remove(tmp, ec);
    warnOnce("cannot write \"" + tmp + "\"");
    return false;
  }
#else
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out || !out.flush()) {
      std::error_code ec;
      fs::remove(tmp, ec);
      warnOnce("cannot write \"" + tmp + "\"");
      return false;
    }
  }
#endif
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    warnOnce("cannot write \"" + path + "\"");
    return false;
  }
  dataFolderWritten();
  return true;
}

std::optional<float> ReplayLibrary::bestTime(const std::string& level, const std::string& aircraft) const {
  if (!plainName(level) || !plainName(aircraft)) return std::nullopt;
  ReplayFile best;
  std::string err;
  const std::string path = (fs::path(folder_) / (level + "_" + aircraft + kBest + kReplayExt)).string();
  std::error_code ec;
  // A best replay that is missing or damaged counts as no best run, so the next win with poses
  // takes its place.
  if (!fs::is_regular_file(path, ec) || !ReplayFile::read(path, best, err)) return std::nullopt;
  double t = 0.0;
  if (best.field("won") != "1" || !ReplayFile::readHexFloat(best.field("time"), t)) return std::nullopt;
  return static_cast<float>(t);
}

bool ReplayLibrary::bestPoses(const std::string& level, const std::string& aircraft, PoseTrack& out) const {
  // Emptied first so that no caller sees poses of an earlier track after a false return.
  out.clear();
  if (!plainName(level) || !plainName(aircraft)) return false;
  std::string bytes, err;
  const std::string path = (fs::path(folder_) / (level + "_" + aircraft + kBest + kPoseExt)).string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // The limit is 24 bytes a pose, as encode writes them, with 64 more to leave room for the
  // 12-byte header.
  if (!readWhole(path, bytes, 64 + PoseTrack::kMaxPoses * 24) || !PoseTrack::decode(bytes, out, err)) {
    Log::warning("replays: the ghost's poses \"" + path + "\" cannot be read" + (err.empty() ? "" : ": " + err));
    return false;
  }
  return !out.empty();
}

std::string ReplayLibrary::save(const std::string& level, const std::string& aircraft, const std::string& replay, bool won,
                                float ratedTime, const PoseTrack& poses) {
  if (!plainName(level) || !plainName(aircraft)) {
    Log::info("replays: no replay kept for \"" + level + "\" with \"" + aircraft + "\" (not a plain name)");
    return {};
  }
  if (replay.empty() || !ready()) return {};
  const std::string base = level + "_" + aircraft;
  const fs::path dir(folder_);
  const std::optional<float> best = bestTime(level, aircraft);
  if (won && (!best || ratedTime < *best) && !poses.empty()) {
    // The poses first: a best run whose replay is there always has its own poses.
    const std::string path = (dir / (base + kBest + kReplayExt)).string();
    if (writeWhole((dir / (base + kBest + kPoseExt)).string(), poses.encode()) && writeWhole(path, replay)) return path;
    return {};
  }
  // One pass over the folder, keeping only the names of this level and aircraft: a folder that
  // also holds thousands of files of other kinds costs a name comparison each, no stat.
  long long next = 0;
  std::vector<std::string> ours;
  std::error_code ec;
  const std::string prefix = base + "_";
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    next = std::max(next, attemptNumber(name, base) + 1);
    ours.push_back(std::move(name));
  }
  const std::string file = base + "_" + std::to_string(next) + kReplayExt;
  const std::string path = (dir / file).string();
  if (!writeWhole(path, replay)) return {};
  ours.push_back(file);
  prune(base, ours);
  return path;
}

void ReplayLibrary::prune(const std::string& base, const std::vector<std::string>& names) {
  std::vector<std::pair<long long, fs::path>> attempts;
  std::vector<fs::path> stale;
  const fs::path dir(folder_);
  for (const std::string& entry : names) {
    std::string name = entry;
    const fs::path at = dir / entry;
    // Our own names go whatever stands there (a link planted under one of them too: removing
    // it removes the link, not what it points to).
    // A temporary file of ours that is still there was left by a write that never finished.
    const bool temporary = name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
    if (temporary) name.resize(name.size() - 4);
    const long long n = attemptNumber(name, base);
    if (temporary && (n >= 0 || name == base + kBest + kReplayExt || name == base + kBest + kPoseExt)) {
      stale.push_back(at);
    } else if (!temporary && n >= 0) {
      attempts.emplace_back(n, at);
    }
  }
  for (const fs::path& p : stale) {
    std::error_code rec;
    fs::remove(p, rec);
  }
  std::sort(attempts.begin(), attempts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = kKeptAttempts; i < attempts.size(); ++i) {
    std::error_code rec;
    fs::remove(attempts[i].second, rec);
  }
}

std::vector<std::string> ReplayLibrary::files(const std::string& level, const std::string& aircraft) const {
  std::vector<std::string> out;
  const std::string base = level + "_" + aircraft;
  std::error_code ec;
  // If the folder cannot be opened, the error code is set and the loop has nothing to visit, so
  // the list is empty.
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    const std::string name = e.path().filename().string();
    // The "_" after the base keeps "LEVEL1_flight1" from matching files of "LEVEL1_flight11".
    if (name.rfind(base + "_", 0) == 0) out.push_back(name);
  }
  // Folder order is unspecified, so the names are sorted, as text: "_10" comes before "_9".
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rwd
