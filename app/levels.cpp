/*
 * Maps each level's name to its script function without calling it. The keys view string literals,
 * so copies of the table stay valid for the whole run.
 */
#include "app/levels.h"

#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"
#include "levels/level4/level4.h"
#include "levels/level5/level5.h"
#include "levels/level6/level6.h"
#include "levels/level7/level7.h"

namespace app {

LevelTable allLevels() {
    return {
        {"level1", levels::level1}, {"level2", levels::level2}, {"level3", levels::level3},
        {"level4", levels::level4}, {"level5", levels::level5}, {"level6", levels::level6},
        {"level7", levels::level7},
    };
}

}  // namespace app
