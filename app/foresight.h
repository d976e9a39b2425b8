// Guesses what the next tap can show in a level. It tries every tap within reach on a copy of the level,
// made afresh from the level's progress, and gives the sprites that each would show. The copies share only
// the library with the game, so the guessing can go on on a thread of its own while the game is played.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "stage/picture.h"

namespace app {

/// Each call gives the sprites of one outcome, and nothing once all have been given.
using Outcomes = std::function<std::optional<std::vector<stage::Sprite>>()>;

class Foresight {
public:
    /// Both must outlive the foresight and the outcomes that it gives.
    Foresight(Library& library, Game& game) : library_(library), game_(game) {}

    /// The outcomes of the taps that can be made now, the tap under the finger first: a new set if the level
    /// has changed since the last call, or if a finger is down; otherwise nothing. On the level select, the
    /// starts of the levels that can be chosen: the last first, then those whose buttons are in sight.
    /// Nothing is foreseen while a close-up panel is open.
    Outcomes next(std::optional<stage::Point> finger);

private:
    Outcomes levelStart();

    Library& library_;
    Game& game_;
    std::string lastSeen_;  ///< What the level was like at the last call.
};

}  // namespace app
