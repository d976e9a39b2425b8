// Level 4: the rose square. The key in the fountain opens the great door in the town wall.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level4();

}  // namespace levels
