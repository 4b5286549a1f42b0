#pragma once
#include "platform/input/InputSource.h"

namespace rwd {

// The input source of headless runs: no window, no events, never closed.
class NullInputSource : public InputSource {
 public:
  bool pump() override;
};

}  // namespace rwd
