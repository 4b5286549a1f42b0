#pragma once
#include <nlohmann/json.hpp>

namespace rwd {

class ClassRegistry;

// Shared game state is the static members of the game's classes: they live for the whole process
// and keep their values across scene changes. Each value is declared once, in its class, and
// joins the state where that class registers (c.shared("currentlevel",
// &JControlledCar::currentlevel) in the folder's registration, or registry.addValues<T> for a
// class that holds values only); its initial value is the one it holds when it first registers,
// at start-up. The two functions below walk the values a registry holds.

// Puts every shared value back to its initial value; the app calls it when a run starts, tests
// between cases.
void resetSharedState(const ClassRegistry& registry);

// Every shared value keyed "Class.field": vectors and rotations as arrays ([x, y, z] and
// [x, y, z, w]), object references as the object's name or null, instance pointers as true or
// null, missing texts and pictures as null; the --state-out option writes it.
nlohmann::json sharedStateJson(const ClassRegistry& registry);

}  // namespace rwd
