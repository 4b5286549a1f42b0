#include "platform/scene/Settings.h"

#include <filesystem>
#include <fstream>

namespace rwd {

namespace {

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// A settings file is a few lines typed by a player; one far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
// How much of a bad line an error message quotes.
constexpr std::size_t kQuoted = 80;

std::string quoted(const std::string& t) { return t.size() <= kQuoted ? t : t.substr(0, kQuoted) + "..."; }

// The value without a comment: a '#' after a space or tab starts one ("url # local"); a '#'
// inside a word (an address's fragment) is kept.
std::string withoutComment(const std::string& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] == '#' && (v[i - 1] == ' ' || v[i - 1] == '\t')) return trimmed(std::string_view(v).substr(0, i));
  }
  return v;
}

}  // namespace

bool Settings::loadFile(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  // Only a regular file is read: a FIFO would hang the start and a link to a device would never
  // end.
  if (!fs::is_regular_file(path, ec)) {
    error = path + ": not a regular file; the settings in it are not read";
    return false;
  }
  if (fs::file_size(path, ec) > kMaxFileBytes || ec) {
    error = path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes; the settings in it are not read";
    return false;
  }
  std::ifstream in(path);
  if (!in) return true;
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = trimmed(line);
    if (t.empty() || t[0] == '#') continue;
    const auto eq = t.find('=');
    const std::string key = eq == std::string::npos ? std::string() : trimmed(std::string_view(t).substr(0, eq));
    if (key.empty()) {
      if (ok) error = path + ":" + std::to_string(number) + ": expected key=value, got \"" + quoted(t) + "\" (line skipped)";
      ok = false;
      continue;
    }
    values_[key] = withoutComment(trimmed(std::string_view(t).substr(eq + 1)));
  }
  return ok;
}

void Settings::set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Settings::get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  // A key set to an empty value returns that empty text, not the fallback.
  return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace rwd
