// Pixels: a picture drawn by librsvg, and the glow round it.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "stage/picture.h"

namespace platform {

struct CairoRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, CairoRelease>;
using Context = std::unique_ptr<cairo_t, CairoRelease>;

/// Premultiplied ARGB pixels and the whole-numbered area that they cover.
struct Raster {
    Surface surface;
    stage::Rect area;
};

Raster blankRaster(const stage::Rect& area);

/// The smallest area of whole pixels that holds `area`.
stage::Rect wholePixels(const stage::Rect& area);

/// Where SVG content puts ink, in its own coordinates. Throws stage::ArtError.
stage::Rect measureSvg(const std::string& content);

/// Draws as much of SVG content as `matrix` brings into `band`, some whole rows of the raster. Threads may
/// draw different bands at once. Throws stage::ArtError.
void drawSvg(const std::string& content, const stage::Matrix& matrix, const Raster& raster,
             const stage::Rect& band);

/// Lets go of the fonts and the shaped words that this thread has kept from drawing words. A thread keeps
/// its own, and they grow with every size of words that it draws, by megabytes over a few levels, so a
/// thread that draws words lets go of them whenever it comes to rest. The next words drawn on it load
/// their fonts afresh, a few milliseconds' work.
void forgetFonts();

/// How many pixels a glow reaches beyond the ink.
int glowReach(const stage::Glow& glow, double pixelsPerUnit);

/// Replaces a drawing, which has that much room round it, by its glow.
void turnIntoGlow(const Raster& raster, const stage::Glow& glow, double pixelsPerUnit);

}  // namespace platform
