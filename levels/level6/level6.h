// Level 6: the manor yard by moonlight. Five jewels open the casket that holds the key of the iron gate.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level6();

}  // namespace levels
