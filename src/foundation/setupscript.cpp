/*
 * Gives scenes a component whose one method ignores its argument.
 */
#include "foundation/setupscript.h"

namespace game {

void setupscript::screenname(const std::string& scenename) {}

}  // namespace game
