// Marks touch areas on a picture, for the tools that show the art.
#pragma once

#include <cairo.h>

#include <string>

#include "stage/geometry.h"

namespace tools {

/// Outlines `area`, given in the picture's pixels, and writes `name` in its corner.
void outline(cairo_surface_t* picture, const stage::Rect& area, const std::string& name);

}  // namespace tools
