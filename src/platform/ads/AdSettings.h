#pragma once
#include <string>
#include <string_view>

namespace rwd {

// The identifiers the advertising services are set up with and the store page of the
// more-games button. Nothing is built in: each is empty until the command line sets it, and an
// empty identifier leaves its network asking with an empty one (stand-ins do not mind).
struct AdSettings {
  std::string adUnitId;      // network A: "ca-app-pub-" + 16 digits + "/" + 10 digits
  std::string placementId;   // network B: 15 digits + "_" + 15 digits
  std::string appKey;        // network C: 8 lowercase hexadecimal characters
  std::string moreGamesUrl;  // the maker's page in the store, an http(s) address

  static bool isAdUnitId(std::string_view s);
  static bool isPlacementId(std::string_view s);
  static bool isAppKey(std::string_view s);
  // False with `error` naming the first value that is set but not in its form.
  bool validate(std::string& error) const;
};

}  // namespace rwd
