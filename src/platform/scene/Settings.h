#pragma once
#include <map>
#include <string>
#include <string_view>

namespace rwd {

// The game's settings: text values by key ("config-url"), filled once at start-up by the
// composition root from the build defaults, the data folder's settings.txt and the command
// line, then read by behaviours.
class Settings {
 public:
  // Reads "key=value" lines from a file; blank lines and lines starting with '#' are skipped, a
  // '#' after a space or tab starts a comment, spaces around keys and values are dropped. A
  // missing file reads as empty. A line without '=' is skipped and named in `error` (file and
  // line, the line cut at 80 characters), the other lines still count. A file that is not a
  // regular file (a FIFO, a device) or is larger than 64 KiB is not read at all: false with
  // `error` saying so.
  bool loadFile(const std::string& path, std::string& error);
  void set(std::string key, std::string value);
  bool has(std::string_view key) const;
  // The value of a key; `fallback` when it is not set.
  std::string get(std::string_view key, std::string_view fallback = {}) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace rwd
