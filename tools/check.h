// The check of names and touch areas, which runs over a level as it is played.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>

#include "app/game.h"

namespace tools {

/// It remembers what it has looked at, so it is cheap to call often and says each thing once. One check may
/// see many games of one library.
class Check {
public:
    /// Reports what is wrong with the level being played, as it stands now, as faults of its stage.
    void inspect(app::Game& game);

private:
    bool isNewState(const scene::Level& level);

    std::set<const scene::Script*> scriptsSeen_;
    std::unordered_set<std::uint64_t> statesSeen_;
    std::set<std::string> reported_;
};

}  // namespace tools
