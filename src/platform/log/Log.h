#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rwd {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The engine log. Game debug lines are Info; only the event manager writes Warning lines.
// Lines go to stderr (prefixed with their level) and to an optional capture sink for tests.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  // Writes one line at a level; lines below the threshold are dropped, sinks see every line.
  static void write(LogLevel level, std::string_view text);

  // Sets the lowest level printed to stderr ("debug", "info", "warning", "error", "off").
  static void setLevel(LogLevel level);
  static bool parseLevel(std::string_view name, LogLevel& out);
  static LogLevel level();
  // Installs a sink that sees every line whatever the threshold; an empty function removes it.
  static void setSink(Sink sink);
};

}  // namespace rwd
