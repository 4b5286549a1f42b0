#pragma once
#include <string>
#include <string_view>
#include <vector>

// The questions tests ask of recorded log lines.

// How many lines contain `needle`.
inline int countLinesWith(const std::vector<std::string>& lines, std::string_view needle) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(needle) != std::string::npos;
  return n;
}

// How many lines are exactly `line`.
inline int countLinesEqual(const std::vector<std::string>& lines, std::string_view line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}
