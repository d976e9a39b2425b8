// Level 1: the walled garden. Four balls in their sockets open the door in the wall.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level1();

}  // namespace levels
