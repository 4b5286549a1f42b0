#pragma once
#include <string>

namespace rwd {

// Where the game data is read from when no --assets is given: the installed copy beside an
// installed binary (<prefix>/share/runwaydock for <prefix>/bin/runwaydock), else the build
// tree's assets folder the binary was built with.
std::string defaultAssetsDir();

// The data folder of an installed binary in `binDir` (with or without a trailing slash), given
// the install's bin and data folders relative to the prefix; empty when it has no scenes folder.
std::string installedAssetsDir(const std::string& binDir, const std::string& relBin, const std::string& relData);

}  // namespace rwd
