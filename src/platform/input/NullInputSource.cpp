/*
 * Reports the source as still open and supplies no events.
 */
#include "platform/input/NullInputSource.h"

namespace rwd {

bool NullInputSource::pump() { return true; }

}  // namespace rwd
