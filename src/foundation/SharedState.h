#pragma once
#include <nlohmann/json.hpp>

// Puts every shared game-state value (the static members of the behaviour classes) back to its
// initial value; tests call it between cases, the game never does.
void resetSharedState();

// Every shared game-state value keyed "Class.field": vectors and rotations as arrays ([x, y, z]
// and [x, y, z, w]), object references as the object's name or null, instance pointers as true
// or null, missing texts and pictures as null; the --state-out option writes it.
nlohmann::json sharedStateJson();
