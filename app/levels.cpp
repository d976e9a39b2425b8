#include "app/levels.h"

namespace app {

LevelTable allLevels() { return {}; }

}  // namespace app
