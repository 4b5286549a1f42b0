#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// The `pct` percentile (0 to 100) of a benchmark's samples, nearest rank; 0 for no samples.
inline double percentile(std::vector<double> v, int pct) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(pct) / 100)];
}
