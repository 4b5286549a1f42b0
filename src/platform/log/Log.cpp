/*
 * Sends each log line to two independent outputs: an optional sink, called first and without
 * filtering, and stderr, which takes lines at or above the current threshold. The threshold (Info
 * until changed) and the sink are shared by every caller in the process.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace rwd {
namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
const char* prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "";
  }
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  if (g_sink) g_sink(level, text);
  // Off has the highest value, so a line written at level Off would pass the first test; the
  // second keeps stderr silent even then.
  if (level >= g_level && g_level != LogLevel::Off) {
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::setLevel(LogLevel level) { g_level = level; }
LogLevel Log::level() { return g_level; }
void Log::setSink(Sink sink) { g_sink = std::move(sink); }

// Matching is exact and lower-case; an unknown name leaves `out` untouched.
bool Log::parseLevel(std::string_view name, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                {"info", LogLevel::Info},
                                                                {"warning", LogLevel::Warning},
                                                                {"error", LogLevel::Error},
                                                                {"off", LogLevel::Off}};
  for (auto& [n, l] : names) {
    if (n == name) {
      out = l;
      return true;
    }
  }
  return false;
}

}  // namespace rwd
