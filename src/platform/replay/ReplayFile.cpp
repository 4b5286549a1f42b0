/*
 * Makes the "#@" lines of a replay and turns a whole replay text back into a ReplayFile. A text
 * passes the size limit, the first line, the end line and the checksum, in that order, before its
 * lines are interpreted one by one. Set-up values then go to a map, while held frames and frame
 * lengths go to lists whose frame numbers must rise. The writing and reading halves share the
 * checksum input and the number forms, so a change to one needs the same change in the other.
 */
#include "platform/replay/ReplayFile.h"

#include <filesystem>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace rwd {

namespace {
// A whole number that is all of `s`.
bool whole(const std::string& s, long& out) {
  // Trailing characters leave `end` short and an overflow sets `ec`, so "12x" fails. A minus sign
  // passes, which leaves range checks to the caller.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

std::string ReplayFile::field(std::string_view key) const {
  auto it = fields.find(key);
  return it == fields.end() ? std::string() : it->second;
}

// The bytes are taken as unsigned: a sign-extended char above 127 would change the high bits and
// so the sum. The product wraps modulo 2^64.
std::uint64_t ReplayFile::checksum(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool ReplayFile::tenthsOf(float seconds, long& out) {
  // Written as a negated range so that NaN is refused too.
  if (!(seconds >= 0.f && seconds <= 1.f)) return false;
  out = std::lround(static_cast<double>(seconds) * 10000.0);
  // Rounding alone would accept any length, so the tenths must give back the very same bits:
  // 0.0167f gives 167 and passes, while 0.01674f also rounds to 167 but comes back different.
  const float back = fromTenths(out);
  return std::memcmp(&back, &seconds, sizeof back) == 0;
}

std::string ReplayFile::hexFloat(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

bool ReplayFile::readHexFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // Refuses trailing text, infinities and NaN; plain decimal numbers are accepted as well.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string ReplayFile::line(std::string_view key, std::string_view value) {
  std::string out = "#@ ";
  out += key;
  out += ' ';
  // A line break inside the value would start a new line that parse() reads on its own.
  for (char c : value) out += (c == '\n' || c == '\r') ? ' ' : c;
  out += '\n';
  return out;
}

// The checksum covers the frame count too: an edit of the end line is damage like any other.
std::string ReplayFile::endLine(std::int64_t frames, const std::string& before) {
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(checksum(before + std::to_string(frames))));
  return "#@ end " + std::to_string(frames) + " " + sum + "\n";
}

bool ReplayFile::read(const std::string& path, ReplayFile& out, std::string& error) {
  // Only a regular file: a FIFO would hold the start until something wrote to it.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    error = "replay \"" + path + "\" is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "replay \"" + path + "\" cannot be read";
    return false;
  }
  std::string text;
  char buf[65536];
  // The last, short block makes read() fail, yet gcount() still reports its bytes.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
      error = "replay \"" + path + "\" is longer than any replay the game writes (" + std::to_string(kMaxBytes) + " bytes)";
      return false;
    }
  }
  return parse(text, path, out, error);
}

bool ReplayFile::parse(const std::string& text, const std::string& name, ReplayFile& out, std::string& error) {
  out = ReplayFile{};
  const std::string who = "replay \"" + name + "\"";
  if (text.size() > kMaxBytes) {
    error = who + " is too long";
    return false;
  }
  if (text.compare(0, std::string_view(kFirstLine).size(), kFirstLine) != 0) {
    error = who + " is not a replay (it does not start with the replay line)";
    return false;
  }
  // The end line closes the file: without it the file was cut short.
  const std::size_t endAt = text.rfind("\n#@ end ");
  // The last newline must be the one closing the end line, so nothing can follow it.
  if (endAt == std::string::npos || text.back() != '\n' || text.find('\n', endAt + 1) != text.size() - 1) {
    error = who + " is truncated (it has no end line)";
    return false;
  }
  std::istringstream endWords(text.substr(endAt + 8));
  long long frames = -1;
  std::string sum, extra;
  if (!(endWords >> frames >> sum) || (endWords >> extra) || frames < 0 || frames > kMaxFrames || sum.size() != 16) {
    error = who + " is damaged (its end line is malformed)";
    return false;
  }
  char expected[17];
  // Keeps the newline before the end line, since endLine() sums everything written before it, then
  // the frame count in decimal.
  std::snprintf(expected, sizeof expected, "%016llx",
                static_cast<unsigned long long>(checksum(text.substr(0, endAt + 1) + std::to_string(frames))));
  if (sum != expected) {
    error = who + " is damaged (its checksum does not match its contents)";
    return false;
  }
  out.frames = frames;
  std::istringstream lines(text.substr(0, endAt + 1));
  std::string lineText;
  int lineNo = 0;
  std::int64_t covered = -1;  // the last frame whose length is set
  while (std::getline(lines, lineText)) {
    ++lineNo;
    if (lineText.rfind("#@ ", 0) != 0) continue;
    const std::string where = who + " line " + std::to_string(lineNo);
    std::istringstream words(lineText.substr(3));
    std::string key;
    words >> key;
    if (key == "dt" || key == "dts" || key == "hold") {
      long long frame = -1;
      if (!(words >> frame) || frame < 0 || frame >= frames) {
        error = where + ": bad frame";
        return false;
      }
      if (key == "hold") {
        if (!out.holds.empty() && out.holds.back() >= frame) {
          error = where + ": held frames out of order";
          return false;
        }
        out.holds.push_back(frame);
        continue;
      }
      // Gaps are allowed, and the earlier length holds through them; overlaps are not.
      if (frame <= covered) {
        error = where + ": frame lengths out of order";
        return false;
      }
      // Stores a length only where its bits differ from the previous one.
      auto set = [&out](std::int64_t f, float seconds) {
        if (out.deltas.empty() || std::memcmp(&out.deltas.back().second, &seconds, sizeof seconds) != 0) {
          out.deltas.emplace_back(f, seconds);
        }
      };
      std::string value;
      if (key == "dt") {
        double dt = 0.0;
        if (!(words >> value) || !readHexFloat(value, dt) || dt < 0.0 || dt > 1.0) {
          error = where + ": bad frame length";
          return false;
        }
        set(frame, static_cast<float>(dt));
        covered = frame;
        continue;
      }
      std::int64_t f = frame;
      // With 10 frames, "dts 4 167*3 170" sets 0.0167 s from frame 4 and 0.017 s from frame 7,
      // leaving `covered` at 7.
      while (words >> value) {
        long tenths = -1, repeat = 1;
        const std::size_t star = value.find('*');
        const bool ok =
            whole(value.substr(0, star), tenths) && (star == std::string::npos || whole(value.substr(star + 1), repeat));
        // Comparing with the frames left avoids overflow in f + repeat, and refuses further tokens
        // once f reaches `frames`.
        if (!ok || tenths < 0 || tenths > 10000 || repeat < 1 || repeat > frames - f) {
          error = where + ": bad frame lengths";
          return false;
        }
        set(f, fromTenths(tenths));
        f += repeat;
      }
      if (f == frame) {
        error = where + ": no frame lengths";
        return false;
      }
      covered = f - 1;
      continue;
    }
    std::string value;
    std::getline(words, value);
    // Drops only the separator; further leading spaces belong to the value.
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (key.empty()) {
      error = where + ": a #@ line without a key";
      return false;
    }
    // A repeated key keeps its last value.
    out.fields[key] = value;
  }
  out.text = text;
  return true;
}

}  // namespace rwd
