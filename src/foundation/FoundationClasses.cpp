/*
 * Binds the foundation behaviours to the names scenes use. In each block, field binds a member
 * that every object has for itself, shared binds a static member held once for the class, and
 * handler binds a function called by name. The strings are the contract with the scene data, so
 * renaming a C++ member must leave them alone.
 */
#include "foundation/FoundationClasses.h"

#include "foundation/ControlsActivate.h"
#include "foundation/Loading.h"
#include "foundation/SceneAutoLoad.h"
#include "foundation/fittext.h"
#include "foundation/setupscript.h"
#include "foundation/xmlloading.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

using namespace rwd;

// The behaviours of this folder that scenes name, with their scene values and frame orders.
void registerFoundationClasses(ClassRegistry& registry) {
  registry.add<fittext>("fittext", [](ClassBuilder<fittext>& c) {
    c.shared("xval", &fittext::xval);
    c.shared("xdashval", &fittext::xdashval);
    c.shared("ydashval", &fittext::ydashval);
    c.shared("zval", &fittext::zval);
  });
  registry.add<ControlsActivate>("ControlsActivate", [](ClassBuilder<ControlsActivate>& c) {
    c.field("controlbtn", &ControlsActivate::controlbtn);
    c.shared("instance", &ControlsActivate::instance);
  });
  registry.add<Loading>("Loading", [](ClassBuilder<Loading>& c) {
    // field() returns the builder, which allows the chained calls.
    c.field("loadingtext", &Loading::loadingtext)
        .field("bgtexture", &Loading::bgtexture)
        .field("wheelbase", &Loading::wheelbase)
        .field("wheelTexture", &Loading::wheelTexture);
    // Static, so the next scene's name can be set before any Loading object exists.
    c.shared("levelName", &Loading::levelName);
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
      // The pointer form of any_cast gives null on a type mismatch instead of throwing. An
      // argument that is not exactly a std::string therefore reaches screenname() as an empty
      // name.
      const auto* name = std::any_cast<std::string>(&a);
      s.screenname(name ? *name : std::string());
    });
  });
}

}  // namespace game
