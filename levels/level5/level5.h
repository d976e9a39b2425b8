// Level 5: the closed fairground. An apple sends the watchman to sleep, and his key opens the gate.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level5();

}  // namespace levels
