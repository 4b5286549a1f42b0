#pragma once
#include <string>

namespace rwd {
struct Engine;
}

namespace game {

// `name` when the game has an image of that name (or when nothing can tell, as without a
// texture table), else "" with a log line naming `owner`: the parking markers drop a picture
// that is missing rather than draw it as a blank.
std::string knownTexture(rwd::Engine& engine, const std::string& name, const std::string& owner);

}  // namespace game
