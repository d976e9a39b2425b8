// Level 7: the harbour at dawn. The wolf's key opens the sea gate, and the journey is over.
#pragma once

#include "scene/script.h"

namespace levels {

scene::Script level7();

}  // namespace levels
