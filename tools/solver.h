// Knows the answers of the locks, for the tools that play the game.
#pragma once

#include <string>
#include <vector>

#include "scene/level.h"

namespace tools {

/// Whether the clip is a puzzle, or a prop with a press order, in the place where it is worked.
bool isLock(const stage::Clip& clip, const scene::Level& level);

/// The names of the pieces to tap, in order, to open a lock from the frames that it shows now, provided that
/// its gate is open and no tile waits for the second tap of a pair. A lock that shows its answer already
/// gets taps that make it test again. Empty if there is no answer yet, or the clip is no lock.
std::vector<std::string> answerTo(const stage::Clip& puzzle, const scene::Level& level);

}  // namespace tools
