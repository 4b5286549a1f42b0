#include "foundation/FoundationClasses.h"

#include "foundation/ControlsActivate.h"
#include "foundation/SceneAutoLoad.h"
#include "foundation/fittext.h"
#include "foundation/setupscript.h"
#include "foundation/xmlloading.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

// The behaviours of this folder that scenes name, with their scene values and frame orders.
// Loading holds shared values only and joins once the loading screen is built.
void registerFoundationClasses(ClassRegistry& registry) {
  registry.add<fittext>("fittext");
  registry.add<ControlsActivate>("ControlsActivate", [](ClassBuilder<ControlsActivate>& c) {
    c.field("controlbtn", &ControlsActivate::controlbtn);
  });
  registry.add<SceneAutoLoad>("SceneAutoLoad", [](ClassBuilder<SceneAutoLoad>& c) {
    c.field("scene", &SceneAutoLoad::scene).field("delay", &SceneAutoLoad::delay);
  });
  registry.add<xmlloading>("xmlloading", [](ClassBuilder<xmlloading>& c) {
    c.field("loadingtext", &xmlloading::loadingtext)
        .field("bgtexture", &xmlloading::bgtexture)
        .field("wheelTexture", &xmlloading::wheelTexture)
        .field("angle", &xmlloading::angle);
  });
  registry.add<setupscript>("setupscript", [](ClassBuilder<setupscript>& c) {
    c.handler("screenname", [](setupscript& s, const std::any& a) {
      const auto* name = std::any_cast<std::string>(&a);
      s.screenname(name ? *name : std::string());
    });
  });
}

}  // namespace rwd
