// Level 3: the autumn wood. The cuckoo keeps the key of the gate that leads out to the town.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level3();

}  // namespace levels
