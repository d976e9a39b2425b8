// The game's levels by name.
#pragma once

#include <map>
#include <string_view>

#include "scene/script.h"

namespace app {

/// For each level, the function that writes its script. Its art lies in the folder of its name.
using LevelTable = std::map<std::string_view, scene::Script (*)()>;

LevelTable allLevels();

}  // namespace app
