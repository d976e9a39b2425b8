// Views of a level's art frame by frame. No script runs, so every frame holds still to be looked at.
#pragma once

#include <vector>

#include "scene/script.h"
#include "tools/contact_sheet.h"

namespace tools {

/// Every frame of every clip that has several: where the script brings it to life, or else where most of it
/// shows. Clips that share a drawing and a place are shown once.
std::vector<View> propViews(const stage::Art& art, const scene::Script& script);

/// Every icon in a slot, on each of its frames that differs from the one before.
std::vector<View> iconViews(const stage::Art& art);

}  // namespace tools
