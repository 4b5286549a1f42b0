#include "level/LevelClasses.h"

#include <any>
#include <glm/vec2.hpp>

#include "level/JControlledCar.h"
#include "level/Rotate.h"
#include "level/arrowrotate.h"
#include "level/backcheck.h"
#include "level/carRevolveAnim.h"
#include "level/descarrowcolor.h"
#include "level/destcolor.h"
#include "level/direction.h"
#include "level/fan.h"
#include "level/frontcheck.h"
#include "level/landing.h"
#include "level/spark.h"
#include "level/waypoints.h"
#include "level/wpobstacle.h"
#include "platform/scene/ClassRegistry.h"

namespace rwd {

// Each behaviour of this folder joins here once it has behaviour of its own:
// registry.add<T>("T", [](ClassBuilder<T>& c) { ... });
void registerLevelClasses(ClassRegistry& registry) {
  // Level controller, parking checks, markers, props, waypoint flight and moving obstacles.
  registry.add<JControlledCar>("JControlledCar", [](ClassBuilder<JControlledCar>& c) {
    c.field("showStart", &JControlledCar::showStart);
    c.handler("LevelFail", &JControlledCar::LevelFail);
    c.handler("MovementControl", [](JControlledCar& j, const std::any& a) {
      if (const auto* p = std::any_cast<glm::vec2>(&a)) j.MovementControl(*p);
    });
    c.order(order::kLevelController);
  });
  registry.add<frontcheck>("frontcheck");
  registry.add<backcheck>("backcheck");
  registry.add<destcolor>("destcolor");
  registry.add<descarrowcolor>("descarrowcolor");
  registry.add<direction>("direction", [](ClassBuilder<direction>& c) { c.handler("SmoothLookAt", &direction::SmoothLookAt); });
  registry.add<arrowrotate>("arrowrotate");
  registry.add<Rotate>("Rotate");
  registry.add<fan>("fan");
  registry.add<carRevolveAnim>("carRevolveAnim", [](ClassBuilder<carRevolveAnim>& c) {
    c.field("z", &carRevolveAnim::z);
    c.field("y", &carRevolveAnim::y);
  });
  registry.add<landing>("landing", [](ClassBuilder<landing>& c) { c.order(order::kSkipConsumer); });
  registry.add<spark>("spark");
  registry.add<waypoints>("waypoints", [](ClassBuilder<waypoints>& c) {
    c.field("waypoints1", &waypoints::waypoints1);
    c.field("waypointRadius", &waypoints::waypointRadius);
    c.order(order::kWaypointFlight);
  });
  registry.add<wpobstacle>("wpobstacle", [](ClassBuilder<wpobstacle>& c) {
    c.field("waypoints", &wpobstacle::waypoints);
    c.field("waypointRadius", &wpobstacle::waypointRadius);
    c.field("loop", &wpobstacle::loop);
    c.field("speed", &wpobstacle::speed);
  });
  // End of the level-controller block.
}

}  // namespace rwd
