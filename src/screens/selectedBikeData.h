#pragma once
// The aircraft selection's values are read by the level scenes (the picked aircraft), which
// include them from here; the screen itself lives with the other aircraft-selection behaviours.
#include "screens/aircraft/selectedBikeData.h"
