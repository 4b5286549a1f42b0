/*
 * Lists static members of the behaviour classes in one table and works on them through it. Each
 * row pairs a "Class.field" name with two closures, one that puts back the value copied at
 * start-up and one that turns the present value into JSON through the toJson overloads.
 * resetSharedState and sharedStateJson just walk the rows, so a static without a row is neither
 * reset nor dumped.
 */
#include "foundation/SharedState.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "events/CustomEvents.h"
#include "events/EventManager.h"
#include "foundation/ControlsActivate.h"
#include "foundation/Loading.h"
#include "foundation/fittext.h"
#include "level/controller/JControlledCar.h"
#include "level/parking/backcheck.h"
#include "level/controls/changetexture.h"
#include "level/parking/frontcheck.h"
#include "level/controls/multitouch.h"
#include "level/controls/multitouch1.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/dynamics/player.h"
#include "level/cameras/smooth.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "platform/render/Textures.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"
#include "remote/GameConfigs.h"
#include "remote/LoadXML.h"
#include "screens/Levelcomplete.h"
#include "screens/Levelselection.h"
#include "screens/SelectCar.h"
#include "screens/flightselection.h"
#include "screens/menu.h"
#include "screens/mute.h"
#include "screens/selectedBikeData.h"

namespace {

using nlohmann::json;

// Fallback for types that the JSON library converts itself, such as bool, int, float and
// std::string; the overloads below win for their own types. They must stay above shared(), which
// finds them by ordinary lookup at its definition: argument-dependent lookup would search glm, std
// or rwd, but not this unnamed namespace.
template <class T>
json toJson(const T& v) {
  return v;
}
json toJson(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }
// The identity rotation comes out as [0, 0, 0, 1].
json toJson(const glm::quat& q) { return json::array({q.x, q.y, q.z, q.w}); }
json toJson(const rwd::ObjectRef& r) {
  // Resolved on every dump, so a reference that no longer yields an object is written as null.
  rwd::SceneObject* o = r.get();
  return o ? json(o->name()) : json(nullptr);
}
// A raw instance pointer is not followed: the state dump must not depend on its target being
// alive.
template <class T>
json toJson(T* const& p) {
  return p ? json(true) : json(nullptr);
}
// An absent text gives null while a present but empty one gives "", so the two stay distinct.
json toJson(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
json toJson(const rwd::ImageData& img) {
  // Both sides must be positive for a picture to count as present. The pixels stay out, so a 64 by
  // 32 picture gives {"width": 64, "height": 32}.
  return img.width > 0 && img.height > 0 ? json{{"width", img.width}, {"height", img.height}} : json(nullptr);
}

struct SharedValue {
  // Points at a string literal made by RWD_SHARED, so it needs no owner.
  const char* name;
  std::function<void()> reset;
  std::function<json()> get;
};

// The initial value is copied when this table is built, so each value is written down once, in
// its class header.
template <class T>
SharedValue shared(const char* name, T& value) {
  // reset holds its own copy and get holds only a reference: with an initial 0 and a current 7,
  // get gives 7, and after reset it gives 0. The reference stays valid because the values passed
  // in are static members; a local would dangle.
  return SharedValue{name, [&value, initial = value] { value = initial; }, [&value] { return toJson(value); }};
}

// RWD_SHARED(menu, showedtimes) becomes shared("menu.showedtimes", menu::showedtimes), so the key
// cannot drift from the member it names.
#define RWD_SHARED(Class, field) shared(#Class "." #field, Class::field)

// Built during static initialisation: the headers above define the inline members before this
// table in this file, so they are already at their initial values when it copies them, and no
// game code has run yet. A value added to a class joins here, once.
const std::vector<SharedValue> kSharedValues = {
    RWD_SHARED(JControlledCar, currentlevel),
    RWD_SHARED(JControlledCar, levelcomplete),
    RWD_SHARED(JControlledCar, levelfail),
    RWD_SHARED(JControlledCar, lvlcomplete),
    RWD_SHARED(JControlledCar, skip),
    RWD_SHARED(JControlledCar, gamepause),
    RWD_SHARED(JControlledCar, disableLoadDrag),
    RWD_SHARED(JControlledCar, timeseconds),
    RWD_SHARED(JControlledCar, HelpPop),
    RWD_SHARED(JControlledCar, camview),
    RWD_SHARED(JControlledCar, drivepos),
    RWD_SHARED(JControlledCar, driverrotation),
    RWD_SHARED(waypoints, islanded),
    RWD_SHARED(waypoints, camerachange),
    RWD_SHARED(waypoints, cam8),
    RWD_SHARED(waypoints, tyrestraight),
    RWD_SHARED(frontcheck, isfront),
    RWD_SHARED(backcheck, isback),
    RWD_SHARED(Levelcomplete, nextlevel),
    RWD_SHARED(Levelcomplete, unlocklevel),
    RWD_SHARED(Levelcomplete, levelcomplete),
    RWD_SHARED(multitouch, accelG),
    RWD_SHARED(multitouch, deAccelG),
    RWD_SHARED(multitouch, gearG),
    RWD_SHARED(multitouch, controls),
    RWD_SHARED(multitouch1, accelG),
    RWD_SHARED(multitouch1, deAccelG),
    RWD_SHARED(multitouch1, gearG),
    RWD_SHARED(multitouch1, angle),
    RWD_SHARED(steerworking, wheelAngle),
    RWD_SHARED(steerworking, Shownow),
    RWD_SHARED(changetexture, swipegear),
    RWD_SHARED(changetexture, park),
    RWD_SHARED(newsmoothfollow, angle),
    RWD_SHARED(newsmoothfollow, showbtns),
    RWD_SHARED(newsmoothfollow, startTime),
    RWD_SHARED(newsmoothfollow, restSeconds),
    RWD_SHARED(newsmoothfollow, roundedRestSeconds),
    RWD_SHARED(smooth, startTime),
    RWD_SHARED(smooth, restSeconds),
    RWD_SHARED(smooth, roundedRestSeconds),
    RWD_SHARED(player, camview),
    RWD_SHARED(player, drivepos),
    RWD_SHARED(player, driverrotation),
    RWD_SHARED(player, currentlevel),
    RWD_SHARED(Loading, levelName),
    RWD_SHARED(selectedBikeData, selectedbike),
    RWD_SHARED(selectedBikeData, cameFromLevelCompeter),
    RWD_SHARED(Levelselection, selectedbike),
    RWD_SHARED(SelectCar, clickCount),
    RWD_SHARED(flightselection, selectedflight),
    RWD_SHARED(menu, showedtimes),
    RWD_SHARED(mute, mute1),
    RWD_SHARED(ControlsActivate, instance),
    RWD_SHARED(GameConfigs, mee),
    RWD_SHARED(EventManager, instance),
    RWD_SHARED(EventManager, _created),
    RWD_SHARED(CustomEvents, event01),
    RWD_SHARED(fittext, xval),
    RWD_SHARED(fittext, xdashval),
    RWD_SHARED(fittext, ydashval),
    RWD_SHARED(fittext, zval),
    RWD_SHARED(LoadXML, MENUfs),
    RWD_SHARED(LoadXML, INGAMEfs),
    RWD_SHARED(LoadXML, LEVELCOMPLETEfs),
    RWD_SHARED(LoadXML, LEVELFAILfs),
    RWD_SHARED(LoadXML, MENU_page),
    RWD_SHARED(LoadXML, INGAME_page),
    RWD_SHARED(LoadXML, LEVELCOMPLETE_page),
    RWD_SHARED(LoadXML, LEVELFAIL_page),
    RWD_SHARED(LoadXML, ADMOB_ID),
    RWD_SHARED(LoadXML, CHARTBOOST_ID),
    RWD_SHARED(LoadXML, CHARTBOOST_ID2),
    RWD_SHARED(LoadXML, ACTION_Admob),
    RWD_SHARED(LoadXML, ACTION_Chart),
    RWD_SHARED(LoadXML, ACTION_Rate),
    RWD_SHARED(LoadXML, ACTION_Promo),
    RWD_SHARED(LoadXML, AdmobTimer),
    RWD_SHARED(LoadXML, AdmobMaxReq),
    RWD_SHARED(LoadXML, imgPath),
    RWD_SHARED(LoadXML, imgLinkTo),
    RWD_SHARED(LoadXML, promoRequire),
    RWD_SHARED(LoadXML, needChartBoost),
    RWD_SHARED(LoadXML, newgamename),
    RWD_SHARED(LoadXML, exitGame),
    RWD_SHARED(LoadXML, promoImage),
};

#undef RWD_SHARED

}  // namespace

void resetSharedState() {
  // These are plain assignments in table order: EventManager::instance goes back to null, for
  // example, while the manager it named is not destroyed.
  for (const SharedValue& v : kSharedValues) v.reset();
}

nlohmann::json sharedStateJson() {
  // Starting from an object makes an empty table give {} and not null. The library sorts the keys,
  // so the output does not follow the table order, and a repeated name would overwrite the earlier
  // entry.
  json out = json::object();
  for (const SharedValue& v : kSharedValues) out[v.name] = v.get();
  return out;
}
