/*
 * Checks the advertising identifiers by their form alone, without asking any service. The three
 * form checks reject an empty string, while validate() skips empty values, so a setting left out
 * passes and one that is set must match exactly.
 */
#include "platform/ads/AdSettings.h"

#include "platform/device/Device.h"

namespace rwd {

namespace {
bool digits(std::string_view s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}
}  // namespace

bool AdSettings::isAdUnitId(std::string_view s) {
  constexpr std::string_view prefix = "ca-app-pub-";
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  const auto slash = s.find('/');
  // A second slash ends up in the last piece, where digits() rejects it.
  return slash != std::string_view::npos && digits(s.substr(0, slash), 16) && digits(s.substr(slash + 1), 10);
}

bool AdSettings::isPlacementId(std::string_view s) {
  const auto bar = s.find('_');
  return bar != std::string_view::npos && digits(s.substr(0, bar), 15) && digits(s.substr(bar + 1), 15);
}

bool AdSettings::isAppKey(std::string_view s) {
  if (s.size() != 8) return false;
  for (char c : s) {
    // Uppercase is refused: 0000abcd passes and 0000ABCD does not.
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Stops at the first bad value, so error describes one problem at a time; on success it is left
// untouched.
bool AdSettings::validate(std::string& error) const {
  if (!adUnitId.empty() && !isAdUnitId(adUnitId)) {
    error = "--ad-unit expects ca-app-pub-<16 digits>/<10 digits>";
    return false;
  }
  if (!placementId.empty() && !isPlacementId(placementId)) {
    error = "--ad-placement expects <15 digits>_<15 digits>";
    return false;
  }
  if (!appKey.empty() && !isAppKey(appKey)) {
    error = "--ad-app-key expects 8 lowercase hexadecimal characters";
    return false;
  }
  if (!moreGamesUrl.empty() && !isOpenableUrl(moreGamesUrl)) {
    error = "--more-games expects an http:// or https:// address";
    return false;
  }
  return true;
}

}  // namespace rwd
