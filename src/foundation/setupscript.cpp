/*
 * Gives screenname an empty body, so a call changes nothing.
 */
#include "foundation/setupscript.h"

void setupscript::screenname(const std::string& scenename) {}
