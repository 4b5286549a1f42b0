#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "support/LogLines.h"

// Records every log line, whatever the printed level, from its construction to its destruction.
// The log has one sink, so one capture is alive at a time.
class LogCapture {
 public:
  LogCapture() {
    rwd::Log::setSink([this](rwd::LogLevel level, std::string_view text) {
      lines.emplace_back(text);
      levels.push_back(level);
    });
  }
  ~LogCapture() { rwd::Log::setSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines that contain `needle`.
  int count(std::string_view needle) const { return countLinesWith(lines, needle); }
  bool logged(std::string_view needle) const { return count(needle) > 0; }
  // True when exactly this line was written.
  bool hasLine(std::string_view line) const { return countLinesEqual(lines, line) > 0; }
  void clear() {
    lines.clear();
    levels.clear();
  }

  std::vector<std::string> lines;     // in the order written
  std::vector<rwd::LogLevel> levels;  // the level of each line
};
