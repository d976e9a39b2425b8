/*
 * Strokes a magenta box and writes the name in white with a black edge, through a cairo context of
 * its own.
 */
#include "tools/outline.h"

#include "platform/raster.h"

namespace tools {

void outline(cairo_surface_t* picture, const stage::Rect& area, const std::string& name) {
    const platform::Context context(cairo_create(picture));
    cairo_t* const cr = context.get();
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_stroke(cr);

    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, area.x + 4, area.y + 15);
    cairo_text_path(cr, name.c_str());
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Keeps the path for the fill, which then covers the inner half of the black stroke and leaves
    // an edge around the letters.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace tools
