#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rwd {

// A level attempt's replay as a file holds it: an input script (see ScriptInput) whose comment
// lines starting "#@ " carry what the attempt started from and how its frames went:
//   #@ KEY VALUE...     a set-up value (build, version, scene, scenehash, aircraft, ...)
//   #@ dt FRAME SECONDS from that frame on each frame lasted SECONDS (hexadecimal float)
//   #@ dts FRAME T...   the lengths of the frames from FRAME on, one a frame, in whole tenths
//                       of a millisecond ("167*3": three frames of 16.7 ms); the last one
//                       holds on as with dt
//   #@ hold FRAME       an advertisement took that frame's input and time
//   #@ end FRAMES SUM   the last line: the attempt's frame count and a checksum (FNV-1a, 64
//                       bits, hexadecimal) of every byte before this line
// Any other script reader sees comments there, so a replay also plays with --input.
struct ReplayFile {
  // The longest replay read or written; an attempt that would need more is not kept.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  // More frames than a day of play at 60 a second is no attempt the game recorded.
  static constexpr long long kMaxFrames = 24LL * 3600 * 60;
  // The first line of every replay.
  static constexpr const char* kFirstLine = "# Runway Dock 3D replay: an input script, the attempt's set-up in #@ lines";

  std::map<std::string, std::string, std::less<>> fields;  // the set-up values by key
  std::vector<std::pair<std::int64_t, float>> deltas;      // frame and its length, where it changes
  std::vector<std::int64_t> holds;
  std::int64_t frames = 0;
  std::string text;  // the whole file

  // The value of `key`; empty when the file has none.
  std::string field(std::string_view key) const;
  // Reads and checks a replay file; false with `error` naming the file and what is wrong.
  static bool read(const std::string& path, ReplayFile& out, std::string& error);
  // The same for text already read; `name` is what errors call it.
  static bool parse(const std::string& text, const std::string& name, ReplayFile& out, std::string& error);

  // "#@ key value\n"; the key is one word, the value one line.
  static std::string line(std::string_view key, std::string_view value);
  // The closing line for everything written before it.
  static std::string endLine(std::int64_t frames, const std::string& before);
  // FNV-1a of the bytes, 64 bits.
  static std::uint64_t checksum(std::string_view bytes);
  // A frame length of whole tenths of a millisecond (the window's frames are rounded to
  // them), and the tenths of one; false when the length is not such a whole number (or not
  // from 0 to 1 s).
  static float fromTenths(long tenths) { return static_cast<float>(static_cast<double>(tenths) / 10000.0); }
  static bool tenthsOf(float seconds, long& out);
  // Exact text forms of a float and a double (hexadecimal), and their readers.
  static std::string hexFloat(double v);
  static bool readHexFloat(const std::string& s, double& out);
};

}  // namespace rwd
