// The game's puzzles, each with all that can be said of it without knowing its level's flags and items.
#pragma once

#include <optional>
#include <string_view>

#include "puzzles/families.h"
#include "scene/effects.h"

namespace puzzles {

struct Instance {
    enum class Advert {
        atSolve,    ///< With the solving press.
        inHandler,  ///< After the solve delay, when all else has happened.
    };

    std::string_view name;  ///< Of its clip.
    Family family;
    stage::Gesture gesture;
    std::string_view place;  ///< A page or a panel; see scene::Places.
    /// From the making of the clip until its pieces take presses; without one they do so at once.
    std::optional<stage::Duration> installDelay;
    stage::Duration solveDelay;
    Advert advert;
    /// Returns to a page, or sends what the puzzle guards to a frame.
    scene::Effect opens;
};

const Instance* findInstance(std::string_view name);

}  // namespace puzzles
