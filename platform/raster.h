// Pixels: a picture drawn by librsvg, cropped to its ink, and the glow round it.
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

/// Premultiplied ARGB pixels and the whole-numbered area that they cover. Without ink there is no surface.
struct Raster {
    Surface surface;
    stage::Rect area;

    size_t bytes() const { return surface ? static_cast<size_t>(area.width * area.height) * 4 : 0; }
};

/// The smallest area of whole pixels that holds `area`.
stage::Rect wholePixels(const stage::Rect& area);

/// Where SVG content puts ink, in its own coordinates. Throws stage::ArtError.
stage::Rect measureSvg(const std::string& content);

/// Draws as much of SVG content as `matrix` brings into `area`. Throws stage::ArtError.
Raster drawSvg(const std::string& content, const stage::Matrix& matrix, const stage::Rect& area);

/// The glow round a raster, at `pixelsPerUnit`.
Raster glowRound(const Raster& raster, const stage::Glow& glow, double pixelsPerUnit);

}  // namespace platform
