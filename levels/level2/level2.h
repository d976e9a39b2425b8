// Level 2: the farm by the stream. Beyond the broken bridge a tree has grown up in the gateway.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level2();

}  // namespace levels
