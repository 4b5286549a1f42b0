#include "app/AssetsDir.h"

#include <SDL.h>

#include <filesystem>

namespace rwd {

#ifndef RWD_INSTALL_BINDIR
#define RWD_INSTALL_BINDIR "bin"
#endif
#ifndef RWD_INSTALL_ASSETSDIR
#define RWD_INSTALL_ASSETSDIR "share/runwaydock"
#endif

std::string installedAssetsDir(const std::string& binDir, const std::string& relBin, const std::string& relData) {
  namespace fs = std::filesystem;
  if (binDir.empty()) return {};
  fs::path prefix = fs::path(binDir);
  if (!prefix.has_filename()) prefix = prefix.parent_path();  // "…/bin/" names the folder "…/bin"
  // Climb one folder for each part of the bin folder ("bin", "games/bin", …).
  for (const auto& part : fs::path(relBin)) {
    if (part.empty() || part == ".") continue;
    prefix = prefix.parent_path();
  }
  const fs::path data = prefix / relData;
  std::error_code ec;
  if (!fs::is_directory(data / "scenes", ec)) return {};
  return data.lexically_normal().string();
}

std::string defaultAssetsDir() {
  if (char* base = SDL_GetBasePath()) {
    const std::string bin = base;
    SDL_free(base);
    // The layout it was built for first; a copy moved between games/ and bin/ finds its data too.
    for (const char* relBin : {RWD_INSTALL_BINDIR, "games", "bin"}) {
      std::string installed = installedAssetsDir(bin, relBin, RWD_INSTALL_ASSETSDIR);
      if (!installed.empty()) return installed;
    }
  }
  return RWD_DEFAULT_ASSETS;
}

}  // namespace rwd
