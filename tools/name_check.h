// Holds a level's script against its art, without playing it.
#pragma once

#include <string>
#include <vector>

#include "scene/script.h"
#include "stage/art.h"

namespace tools {

/// The pages, clips and frames that the script names and the art lacks, and the pages that only the art has.
/// What effects name is found out by running them.
std::vector<std::string> checkNames(const scene::Script& script, const stage::Symbol& art);

}  // namespace tools
