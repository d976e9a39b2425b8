// Pattern fills in a cheaper form of the same picture. librsvg draws a pattern into a tile of pixels and
// samples that tile for every pixel of the fill through a filter, which costs many times what drawing the
// tile's shapes does. So a shape filled with a pattern is rewritten, as the art is read, into the tile's
// shapes repeated over the shape's bounds and clipped to the shape, which looks the same.
#pragma once

#include <deque>
#include <pugixml.hpp>

namespace stage {

/// Rewrites the pattern fills of all shapes in `files`. The definitions that the rewritten shapes refer to
/// go into `generated`, which must hold an empty root element. A fill that cannot be rewritten faithfully is
/// left as drawn: a pattern with a viewBox or in the units of the shape's bounds, a shape marked with `data-`
/// attributes or styled by a style sheet, text, and any pattern on a stroke.
void unfoldPatternFills(std::deque<pugi::xml_document>& files, pugi::xml_document& generated);

}  // namespace stage
