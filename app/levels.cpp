#include "app/levels.h"

#include "levels/level1/level1.h"

namespace app {

LevelTable allLevels() {
    return {
        {"level1", levels::level1},
    };
}

}  // namespace app
