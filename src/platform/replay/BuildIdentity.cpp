/*
 * Hands out two identity strings fixed when the program is compiled.
 */
#include "platform/replay/BuildIdentity.h"

namespace rwd {

std::string BuildIdentity::id() { return RWD_BUILD_ID; }
std::string BuildIdentity::version() { return RWD_VERSION; }

}  // namespace rwd
