/*
 * Loads sound clips by name on first request and shares them from a cache afterwards. A name is
 * checked before it becomes part of a path, and failures are logged.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/SoundRecipe.h"
#include "platform/log/Log.h"

namespace rwd {

SoundBank::SoundBank(std::string assetsDir) : dir_(std::move(assetsDir)) {}

bool SoundBank::validName(std::string_view name) {
  // Slashes are outside the accepted set and a leading dot is refused, so "../x" fails while "a.b"
  // passes.
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<const SoundClip> SoundBank::get(std::string_view name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<SoundClip> clip;
  if (!validName(name)) {
    // A clip name comes from scene data; it must never reach outside the sounds folder.
    Log::error("sound recipe: clip name \"" + std::string(name) + "\" is not a plain file name");
  } else {
    std::string error;
    clip = SoundRecipe::load(dir_ + "/sounds/" + std::string(name) + ".json", error);
    if (clip) {
      clip->name = std::string(name);
    } else {
      Log::error("sound recipe " + error);
    }
  }
  // A failed clip is stored as null too, so it is tried and logged only once.
  clips_.emplace(std::string(name), clip);
  return clip;
}

}  // namespace rwd
