/*
 * Matches fog mode names exactly, case included, and leaves the caller's value as it was when the
 * name is unknown.
 */
#include "platform/render/Environment.h"

namespace rwd {

bool Environment::fogByName(const std::string& name, FogMode& out) {
  if (name == "None")
    out = FogMode::None;
  else if (name == "Linear")
    out = FogMode::Linear;
  else if (name == "Exponential")
    out = FogMode::Exponential;
  else if (name == "ExponentialSquared")
    out = FogMode::ExponentialSquared;
  else
    return false;
  return true;
}

}  // namespace rwd
