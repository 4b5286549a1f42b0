/*
 * Fills empty references by object name, keeping any the scene set.
 */
#include "foundation/xmlloading.h"

#include "platform/scene/Scenes.h"

namespace game {

void xmlloading::onStart() {
  if (!loadingtext) loadingtext = scenes().findIncludingHidden("loadText");
  if (!bgtexture) bgtexture = scenes().findIncludingHidden("wheel");
  // Comes last so the base layout sees both references.
  Spinner::onStart();
}

}  // namespace game
