#pragma once
#include "platform/overlay/Text.h"

namespace rwd {

// The text service of headless runs: renders no text.
class NullText : public Text {
 public:
  const Entry* get(std::string_view text, std::string_view font, int sizePt) override;
  void endFrame() override;
};

}  // namespace rwd
