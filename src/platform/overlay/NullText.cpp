/*
 * Answers every text request with null, so callers draw no text.
 */
#include "platform/overlay/NullText.h"

namespace rwd {

const Text::Entry* NullText::get(std::string_view text, std::string_view font, int sizePt) { return nullptr; }

void NullText::endFrame() {}

}  // namespace rwd
