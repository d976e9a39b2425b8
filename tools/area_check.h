// Sees to it that everything a player has to touch leaves room for a finger.
#pragma once

#include <string>
#include <vector>

#include "scene/level.h"

namespace tools {

/// The side of the square that a finger needs.
inline constexpr int fingerRoom = 80;

/// The level's clips that take touches now but have no such square to themselves: on the stage, under no
/// other touch area and clear of the banner advert, the bar and the buttons. Those that lie wholly under a
/// blocker, and targets on which nothing can be used, need none.
std::vector<std::string> checkAreas(const scene::Level& level);

}  // namespace tools
