/*
 * Describes the level-play classes to the registry, so that scene files can create them by name.
 * Each entry pairs a class name with a builder function that lists scene values, required objects,
 * shared values, message handlers and, where it matters, a place in the frame order. The strings
 * are the outside names and the member pointers the inside ones, so a C++ member can be renamed
 * freely while a changed string no longer matches existing scenes. The classes work together
 * through static values, chiefly those of the level controller, which the follow camera reads
 * every frame.
 */
#include "foundation/Content.h"
#include "level/LevelClasses.h"

#include <any>
#include <cmath>
#include <string>
#include <vector>
#include <glm/vec2.hpp>

#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/controls/multitouch.h"
#include "level/controls/multitouch1.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/dynamics/player.h"
#include "level/cameras/smooth.h"
#include "level/controls/steerworking.h"
#include "level/props/Rotate.h"
#include "level/props/arrowrotate.h"
#include "level/parking/backcheck.h"
#include "level/props/carRevolveAnim.h"
#include "level/parking/descarrowcolor.h"
#include "level/parking/destcolor.h"
#include "level/props/direction.h"
#include "level/props/crashfire.h"
#include "level/props/fan.h"
#include "level/parking/frontcheck.h"
#include "level/sound/landing.h"
#include "level/sound/standby.h"
#include "level/dynamics/spark.h"
#include "level/guidance/clearance.h"
#include "level/guidance/standguide.h"
#include "level/intro/waypoints.h"
#include "level/obstacles/wpobstacle.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

using namespace rwd;

// Each behaviour of this folder joins here with its scene values, handlers, frame order and
// shared values: registry.add<T>("T", [](ClassBuilder<T>& c) { ... });
void registerLevelClasses(ClassRegistry& registry) {
  // Level controller, parking checks, markers, props, waypoint flight and moving obstacles.
  registry.add<JControlledCar>("JControlledCar", [](ClassBuilder<JControlledCar>& c) {
    // The constants come from the class itself, so the declared need and the class share one
    // spelling. The third argument names the component wanted on the object; the crash fire is
    // declared without one.
    c.needs(JControlledCar::kTapName, "the skip widget of the landing intro", "ScreenWidget")
        .needs(JControlledCar::kPauseName, "the pause button", "ScreenWidget")
        .needs(JControlledCar::kPanelName, "the pause panel", "ScreenWidget")
        .needs(JControlledCar::kFireName, "the crash fire");
    c.field("showStart", &JControlledCar::showStart);
    c.shared("currentlevel", &JControlledCar::currentlevel);
    c.shared("levelcomplete", &JControlledCar::levelcomplete);
    c.shared("levelfail", &JControlledCar::levelfail);
    c.shared("lvlcomplete", &JControlledCar::lvlcomplete);
    // A pulse that lasts one frame: the follow camera answers it by showing the controls,
    // restarting the clock and asking for view 4.
    c.shared("skip", &JControlledCar::skip);
    c.shared("gamepause", &JControlledCar::gamepause);
    c.shared("disableLoadDrag", &JControlledCar::disableLoadDrag);
    // Counts downwards from zero: after 42 s of play it reads -42, and the ratedTime hook turns
    // that into 42.
    c.shared("timeseconds", &JControlledCar::timeseconds);
    // A reference and not a raw pointer, because the static outlives the scene that holds the
    // panel. The follow camera resolves it anew at each use and carries on without a panel when it
    // gets null.
    c.shared("HelpPop", &JControlledCar::HelpPop);
    // The follow camera copies this at the start of its frame step, before a skip sets it to 4, so
    // the view itself changes one frame later.
    c.shared("camview", &JControlledCar::camview);
    c.shared("drivepos", &JControlledCar::drivepos);
    c.shared("driverrotation", &JControlledCar::driverrotation);
    c.handler("LevelFail", &JControlledCar::LevelFail);
    // The pointer form of any_cast gives null when the payload is not exactly a glm::vec2, so a
    // message with another type is ignored and does not throw.
    c.handler("MovementControl", [](JControlledCar& j, const std::any& a) {
      if (const auto* p = std::any_cast<glm::vec2>(&a)) j.MovementControl(*p);
    });
    // The controller clears the skip pulse, so its place relative to the classes that read the
    // pulse decides whether they see it at all.
    c.order(order::kLevelController);
  });
  registry.add<standguide>("standguide", [](ClassBuilder<standguide>& c) {
    // Each call returns the builder, which is what lets the fields be chained.
    c.field("board", &standguide::board).field("beyond", &standguide::beyond).field("scale", &standguide::scale);
  });
  registry.add<clearance>("clearance", [](ClassBuilder<clearance>& c) {
    c.field("beep", &clearance::beep).field("sideImage", &clearance::sideImage).field("endImage", &clearance::endImage);
  });
  registry.add<frontcheck>("frontcheck", [](ClassBuilder<frontcheck>& c) { c.shared("isfront", &frontcheck::isfront); });
  registry.add<backcheck>("backcheck", [](ClassBuilder<backcheck>& c) { c.shared("isback", &backcheck::isback); });
  // Added by name alone: a class without a builder function declares no scene values, needs,
  // handlers or frame order here.
  registry.add<destcolor>("destcolor");
  registry.add<descarrowcolor>("descarrowcolor");
  registry.add<direction>("direction", [](ClassBuilder<direction>& c) { c.handler("SmoothLookAt", &direction::SmoothLookAt); });
  registry.add<arrowrotate>("arrowrotate");
  registry.add<Rotate>("Rotate");
  registry.add<fan>("fan");
  registry.add<crashfire>("crashfire");
  registry.add<carRevolveAnim>("carRevolveAnim", [](ClassBuilder<carRevolveAnim>& c) {
    c.field("z", &carRevolveAnim::z);
    c.field("y", &carRevolveAnim::y);
  });
  // Shares one place in the frame order with standby, so a change to that constant moves both.
  registry.add<landing>("landing", [](ClassBuilder<landing>& c) { c.order(order::kSkipConsumer); });
  registry.add<standby>("standby", [](ClassBuilder<standby>& c) { c.order(order::kSkipConsumer); });
  registry.add<spark>("spark");
  registry.add<waypoints>("waypoints", [](ClassBuilder<waypoints>& c) {
    // Declares every name in the class's own list as a need, so a point added to kPoints is
    // required here without another edit.
    for (const char* point : waypoints::kPoints) c.needs(point, "waypoint of the landing approach");
    c.field("waypoints1", &waypoints::waypoints1);
    c.field("waypointRadius", &waypoints::waypointRadius);
    // Gates the on-screen clock: the follow camera draws no time until this is true, and sets it
    // itself when the intro is skipped.
    c.shared("islanded", &waypoints::islanded);
    // While this is false the intro camera only turns towards the aircraft; once true it also
    // moves towards it.
    c.shared("camerachange", &waypoints::camerachange);
    c.shared("cam8", &waypoints::cam8);
    c.shared("tyrestraight", &waypoints::tyrestraight);
    c.order(order::kWaypointFlight);
  });
  registry.add<wpobstacle>("wpobstacle", [](ClassBuilder<wpobstacle>& c) {
    // The key "waypoints" is this obstacle's own scene value and is separate from the class
    // registered under the same name above.
    c.field("waypoints", &wpobstacle::waypoints);
    c.field("waypointRadius", &wpobstacle::waypointRadius);
    c.field("loop", &wpobstacle::loop);
    c.field("speed", &wpobstacle::speed);
  });
  // End of the level-controller block.

  // Ground dynamics, driving controls and cameras.
  registry.add<player>("player", [](ClassBuilder<player>& c) {
    c.field("frontleft", &player::frontleft);
    c.field("frontright", &player::frontright);
    c.field("rearleft", &player::rearleft);
    c.field("rearright", &player::rearright);
    // The torque is divided by the ratio, so the table must hold at least one gear and no 0.
    c.custom("gearratio", [](player& p, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
      // Reads into a local vector first, so a rejected table leaves the component's present ratios
      // untouched.
      std::vector<float> v;
      if (!FieldCodec<std::vector<float>>::read(j, v, ctx, err)) return false;
      // The comma expression stores the message and then yields false, which reports the failure
      // in one statement.
      if (v.empty()) return err = "expected at least one gear ratio", false;
      // One bad entry rejects the whole table: 3, 0, 1.5 fails at its second value. Negative
      // ratios pass, since only 0 and non-finite values are refused.
      for (float r : v) {
        if (r == 0.f || !std::isfinite(r)) return err = "gear ratios must be finite and not 0", false;
      }
      p.gearratio = std::move(v);
      return true;
    });
    c.field("currentgear", &player::currentgear);
    c.field("engtorque", &player::engtorque);
    c.field("maxengrpm", &player::maxengrpm);
    c.field("minengrpm", &player::minengrpm);
    c.field("steerstrength", &player::steerstrength);
    c.field("braketorque", &player::braketorque);
    c.field("topspeed", &player::topspeed);
    c.field("maximumAngle", &player::maximumAngle);
    c.field("camsymbol", &player::camsymbol);
    // This name and the three after it also appear under JControlledCar, so a key must be read
    // together with its class.
    c.shared("camview", &player::camview);
    c.shared("drivepos", &player::drivepos);
    c.shared("driverrotation", &player::driverrotation);
    c.shared("currentlevel", &player::currentlevel);
    c.handler("shiftgears", &player::shiftgears);
    // Four classes here take a handler of this name with the same glm::vec2 payload. Change the
    // payload type in all four together, or the ones left behind will silently ignore the message.
    c.handler("MovementControl", [](player& p, const std::any& a) {
      if (const auto* v = std::any_cast<glm::vec2>(&a)) p.MovementControl(*v);
    });
  });
  registry.add<multitouch>("multitouch", [](ClassBuilder<multitouch>& c) {
    c.needs(multitouch::kControlsName, "the group of the driving controls");
    c.field("GDrivee", &multitouch::GDrivee);
    c.field("Gbrake", &multitouch::Gbrake);
    c.shared("accelG", &multitouch::accelG);
    c.shared("deAccelG", &multitouch::deAccelG);
    c.shared("gearG", &multitouch::gearG);
    c.shared("controls", &multitouch::controls);
    c.handler("MovementControl", [](multitouch& m, const std::any& a) {
      if (const auto* v = std::any_cast<glm::vec2>(&a)) m.MovementControl(*v);
    });
  });
  registry.add<steerworking>("steerworking", [](ClassBuilder<steerworking>& c) {
    c.field("maximumAngle", &steerworking::maximumAngle);
    c.field("wheelFreeSpeed", &steerworking::wheelFreeSpeed);
    c.field("keyTurnSpeed", &steerworking::keyTurnSpeed);
    c.field("scrollStep", &steerworking::scrollStep);
    c.field("deltaPivot", &steerworking::deltaPivot);
    c.field("wheelTexture", &steerworking::wheelTexture);
    c.shared("wheelAngle", &steerworking::wheelAngle);
    // The introEnded hook returns this value, so it also tells the engine when the intro is over.
    c.shared("Shownow", &steerworking::Shownow);
  });
  registry.add<changetexture>("changetexture", [](ClassBuilder<changetexture>& c) {
    c.field("gear", &changetexture::gear);
    c.field("gearset", &changetexture::gearset);
    c.shared("swipegear", &changetexture::swipegear);
    c.shared("park", &changetexture::park);
  });
  registry.add<multitouch1>("multitouch1", [](ClassBuilder<multitouch1>& c) {
    c.field("GDrivee", &multitouch1::GDrivee);
    c.field("Gbrake", &multitouch1::Gbrake);
    c.field("Ggear", &multitouch1::Ggear);
    c.field("size", &multitouch1::size);
    // These three names match those of multitouch but are registered through this class's own
    // members.
    c.shared("accelG", &multitouch1::accelG);
    c.shared("deAccelG", &multitouch1::deAccelG);
    c.shared("gearG", &multitouch1::gearG);
    c.shared("angle", &multitouch1::angle);
    c.handler("UpdateSettings", &multitouch1::UpdateSettings);
    c.handler("MovementControl", [](multitouch1& m, const std::any& a) {
      if (const auto* v = std::any_cast<glm::vec2>(&a)) m.MovementControl(*v);
    });
  });
  registry.add<newsmoothfollow>("newsmoothfollow", [](ClassBuilder<newsmoothfollow>& c) {
    // Without the spawn point the aircraft starts at the origin, unturned. The cockpit picture is
    // stretched to the whole screen on creation and shown only in view 2.
    c.needs(newsmoothfollow::kSpawnName, "where the aircraft starts").needs(newsmoothfollow::kCockpitName, "the cockpit picture", "ScreenWidget");
    c.field("distance", &newsmoothfollow::distance);
    // The frame step sets this to 25 in view 4 and to 13 in the other follow views, so a scene's
    // value holds only until the first follow step.
    c.field("height", &newsmoothfollow::height);
    c.field("heightDamping", &newsmoothfollow::heightDamping);
    c.field("rotationDamping", &newsmoothfollow::rotationDamping);
    // Set anew every frame: 6 in the frame of a skip, the intro look speed otherwise. Multiplied
    // by the frame time it gives the share of the turn made, so 6 at 0.02 s covers 12 percent.
    c.field("smooth1", &newsmoothfollow::smooth1);
    c.field("relCameraPos", &newsmoothfollow::relCameraPos);
    // The clock shows this minus the elapsed time, rounded up. With 60, after 64.5 s the rest is
    // -4.5, which rounds to -4 and shows as "+00:04". With 0 the clock counts up and is not marked
    // as overtime.
    c.field("countDownSeconds", &newsmoothfollow::countDownSeconds);
    c.shared("angle", &newsmoothfollow::angle);
    c.shared("showbtns", &newsmoothfollow::showbtns);
    // Taken on creation and again on a skip, so time spent in a skipped intro does not count.
    c.shared("startTime", &newsmoothfollow::startTime);
    c.shared("restSeconds", &newsmoothfollow::restSeconds);
    c.shared("roundedRestSeconds", &newsmoothfollow::roundedRestSeconds);
    // Every level needs an aircraft to fly; the default one stands in for a broken pick.
    c.requiresPrefab(Content::current().defaultAircraft);
    c.handler("ResetTimer", &newsmoothfollow::ResetTimer);
    // Makes one full follow step using the current frame time, so a message sent in a follow view
    // moves the camera a second time in that frame. Does nothing without an aircraft to follow.
    c.handler("Cam", &newsmoothfollow::Cam);
    c.handler("SmoothLookAt", &newsmoothfollow::SmoothLookAt);
    // The camera reads the controller's view and skip values and the waypoint flags, so this place
    // decides whether it sees them from this frame or the last.
    c.order(order::kFollowCamera);
  });
  registry.add<smooth>("smooth", [](ClassBuilder<smooth>& c) {
    // The key names a member called player, not the class registered above.
    c.field("player", &smooth::player);
    c.field("relCameraPos", &smooth::relCameraPos);
    c.field("countDownSeconds", &smooth::countDownSeconds);
    c.field("myFont", &smooth::myFont);
    // This timer has the same three names as the follow camera's, but is registered through
    // smooth, so the class tells the two apart.
    c.shared("startTime", &smooth::startTime);
    c.shared("restSeconds", &smooth::restSeconds);
    c.shared("roundedRestSeconds", &smooth::roundedRestSeconds);
    c.handler("ResetTimer", &smooth::ResetTimer);
    c.handler("SmoothLookAt", &smooth::SmoothLookAt);
  });
  // End of the driving block.
}

}  // namespace game
