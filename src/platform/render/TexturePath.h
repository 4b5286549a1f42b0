#pragma once
#include <string>
#include <string_view>

namespace rwd {

// Turns a texture name the game uses ("pause1", "colors/f11") into its file in the built
// assets (<assets>/ui/<name>.png). Names come from scene files and downloads, so anything that
// could step out of the ui folder is refused.
class TexturePath {
 public:
  // The PNG path of a name; false with `error` set when the name is unsafe or empty.
  static bool resolve(const std::string& assetsDir, std::string_view name, std::string& path, std::string& error);
};

}  // namespace rwd
