#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/SoundClip.h"

namespace rwd {

// Renders sound recipes from <assets>/sounds/<name>.json on first use and keeps them. A
// missing or broken recipe is logged once, naming the file and field, and stays silent.
class SoundBank {
 public:
  explicit SoundBank(std::string assetsDir);

  // The rendered clip of that name; null (logged on the first request only) when it fails.
  std::shared_ptr<const SoundClip> get(std::string_view name);
  // Clip names are plain file names: letters, digits, '_', '-' and '.', no leading dot.
  static bool validName(std::string_view name);

 private:
  std::string dir_;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;  // null: failed
};

}  // namespace rwd
