/*
 * Holds text settings in one map that both files and set() write to, so the last write to a key
 * wins.
 */
#include "platform/scene/Settings.h"

#include <fstream>

namespace rwd {

namespace {

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool Settings::loadFile(const std::string& path, std::string& error) {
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
      // Only the first bad line is described, though any bad line makes the result false.
      if (ok) error = path + ":" + std::to_string(number) + ": expected key=value, got \"" + t + "\"";
      ok = false;
      continue;
    }
    // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c"; a '#' later in the
    // line stays part of the value.
    values_[key] = trimmed(std::string_view(t).substr(eq + 1));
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
