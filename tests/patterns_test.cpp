// A shape filled with a pattern is drawn as the pattern's tile, repeated and clipped, and must look as
// librsvg draws the pattern itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/raster.h"
#include "stage/art.h"

namespace {

using stage::Matrix;
using stage::Rect;

// The size in pixels of both drawings. differenceOf loops over these numbers and not over the
// rasters' own areas, so drawn has to make its rasters exactly this large.
constexpr int width = 240;
constexpr int height = 180;

/// Where the drawing is seen from: off the whole pixels. (librsvg misplaces a pattern's tiles under a
/// stretch.)
constexpr Matrix camera{1, 0, 0, 1, 11.3, 7.6};

// The defaults are the result for two equal drawings: no channel differs, and the ratio is
// infinite, which passes whatever lower bound a test sets.
struct Difference {
    int greatest = 0;
    double psnr = INFINITY;
};

// Compares two drawings channel by channel. The greatest difference catches a single pixel that is
// far off, and the ratio, in decibels, catches a small error spread over the whole.
Difference differenceOf(const platform::Raster& a, const platform::Raster& b) {
    Difference found;
    double squares = 0;
    const auto channels = [](const platform::Raster& r, int x, int y) {
        // A cairo row may be padded beyond its pixels, so a row is found by the stride and not by
        // four times the width.
        const unsigned char* row = cairo_image_surface_get_data(r.surface.get()) +
                                   y * cairo_image_surface_get_stride(r.surface.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (const int shift : {0, 8, 16, 24}) {
                // Both channels become int before the subtraction; as unsigned numbers, 10 - 20
                // would wrap round to a huge value.
                const int d = std::abs(static_cast<int>(channels(a, x, y) >> shift & 255) -
                                       static_cast<int>(channels(b, x, y) >> shift & 255));
                found.greatest = std::max(found.greatest, d);
                squares += d * d;
            }
        }
    }
    // The peak, 255 squared, over the mean square, where 4 * 240 * 180 = 172800 channels are
    // counted. If each is off by 1, squares is 172800 and the ratio about 48.1. With no difference
    // the division would be by zero, so the default stays.
    if (squares > 0) found.psnr = 10 * std::log10(255.0 * 255 * 4 * width * height / squares);
    return found;
}

platform::Raster drawn(const std::string& content) {
    platform::Raster raster = platform::blankRaster({0, 0, width, height});
    // The grey ground lies beneath the content, so translucent paint has something to blend with.
    // Moved by the camera, it ends near x = 191 and y = 148, which leaves a blank strip at the
    // right and the bottom.
    platform::drawSvg(R"svg(<rect x="-20" y="-20" width="200" height="160" fill="#ddd"/>)svg" + content,
                      camera, raster, raster.area);
    return raster;
}

struct Case {
    const char* name;
    const char* definitions;
    const char* subject;
    // Says whether the converted picture should hold Picture::unmeasured: tiled cases must, and
    // the other two must not. The test treats unpainted and kept alike.
    enum { tiled, unpainted, kept } form = tiled;
};

// A tile whose shapes fill it, lie inside it, cross its edge, and cross it to go on in the next tile.
constexpr const char* tile = R"svg(<pattern id="p" width="20" height="16" patternUnits="userSpaceOnUse">
  <rect width="20" height="16" fill="#246"/><circle cx="1" cy="8" r="5" fill="#fc3"/><circle cx="21" cy="8" r="5" fill="#fc3"/><circle cx="12" cy="16" r="2" fill="#3cf"/>
  <path d="M4 12l12-6" stroke="#fff" stroke-width="1.5" stroke-linecap="round"/><rect x="8" y="9" width="6" height="5" fill="#e55" fill-opacity=".6"/></pattern>)svg";

const Case cases[] = {
    {"curves in user space", tile,
     R"svg(<rect width="160" height="120" fill="#8a8"/><path d="M10 20c30-30 80 0 110 10s-10 60-40 70q-40 10-60-20a20 30 15 0 1-10-60z" fill="url(#p)"/>)svg"},
    {"a transformed pattern",
     R"svg(<pattern id="p" width="20" height="16" patternUnits="userSpaceOnUse"><rect width="20" height="16" fill="#246"/><circle cx="10" cy="8" r="9" fill="#fc3"/></pattern>
        <pattern id="q" href="#p" patternTransform="translate(3 5) rotate(30) scale(1.5 .8)"/>)svg",
     R"svg(<ellipse cx="70" cy="55" rx="60" ry="45" fill="url(#q)"/>)svg"},
    {"in the units of the shape's bounds, left as it is",
     R"svg(<pattern id="p" x=".1" y="5%" width=".25" height=".2"><rect width="9" height="7" fill="#c36"/><circle cx="10" cy="9" r="5" fill="#36c"/></pattern>)svg",
     R"svg(<rect x="12" y="8" width="120" height="90" fill="url(#p)" transform="skewX(10)"/>)svg",
     Case::kept},
    {"through uses, with leaves used in the tile",
     R"svg(<pattern id="p" width="14" height="12" patternUnits="userSpaceOnUse" fill="#2a6"><use href="#sprig" x="3" y="3"/><use href="#sprig" transform="translate(10 8) rotate(-50)"/></pattern>
        <path id="leaf" d="M0 0q4-6 8 0-4 6-8 0z"/><g id="sprig"><use href="#leaf" transform="rotate(30)"/><use href="#leaf" x="3" y="4" fill="#9d5"/></g>
        <g id="blob"><path d="M0 0h60v50H0z"/><path d="M70 0h30v50H70z" fill="#935"/></g>)svg",
     R"svg(<use href="#blob" fill="url(#p)" transform="translate(10 20) scale(1.3)"/><use href="#blob" x="30" y="60" fill="#468"/>)svg"},
    {"inherited from a group, even-odd", tile,
     R"svg(<g fill="url(#p)" fill-rule="evenodd" transform="translate(5 5)"><path d="M0 0h120v100H0zM30 30h50v40H30z"/></g>)svg"},
    {"stroked, and a pattern on a stroke", tile,
     R"svg(<rect x="10" y="10" width="90" height="60" rx="8" fill="url(#p)" stroke="#036" stroke-width="5"/><circle cx="110" cy="80" r="30" fill="#fc0" stroke="url(#p)" stroke-width="12"/>)svg"},
    {"translucent", tile,
     R"svg(<rect width="150" height="110" fill="#c33"/><circle cx="70" cy="55" r="50" fill="url(#p)" fill-opacity=".5"/><circle cx="100" cy="70" r="30" fill="url(#p)" opacity=".7"/>)svg"},
    {"a pattern of no tile, and one of nothing",
     R"svg(<pattern id="none" width="0" height="10" patternUnits="userSpaceOnUse"><rect width="10" height="10"/></pattern><pattern id="empty" width="10" height="10"/>)svg",
     R"svg(<rect width="150" height="110" fill="#3a3"/><rect x="10" y="10" width="60" height="60" fill="url(#none)" stroke="#000"/><circle cx="100" cy="50" r="30" fill="url(#empty)"/>)svg",
     Case::unpainted},
    {"a pattern with a viewBox is left as it is",
     R"svg(<pattern id="p" width="20" height="20" patternUnits="userSpaceOnUse" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#a3c"/></pattern>)svg",
     R"svg(<rect width="150" height="110" fill="url(#p)"/>)svg", Case::kept},
};

// Reads each case twice: through stage::Art, whose picture holds the converted content, and as
// plain SVG that leaves the pattern to librsvg. The two must agree in their measure and, within
// limits, in their pixels.
TEST(PatternFills, LookAsThePatternsDo) {
    for (const Case& c : cases) {
        const std::string definitions = std::string("<defs>") + c.definitions + "</defs>";
        const std::vector<stage::SvgFile> files{
            {"art.svg", "<svg>" + definitions + "<defs><g id='subject'>" + c.subject + "</g></defs></svg>"}};
        const stage::Art art(files, "subject");
        const stage::Picture& picture = *art.root().symbol->parts.at(0).picture;
        const std::string pattern = definitions + "<g>" + c.subject + "</g>";

        const std::string content = picture.content();
        EXPECT_EQ(content.find(stage::Picture::unmeasured) != content.npos, c.form == Case::tiled) << c.name;
        // Tiles can reach past the shape's edge before they are clipped, and must not widen the
        // measured bounds.
        EXPECT_EQ(platform::measureSvg(content), platform::measureSvg(pattern)) << c.name;
        const Difference difference = differenceOf(drawn(content), drawn(pattern));
        // librsvg samples a pattern's tile through a filter, which blurs its edges a little.
        EXPECT_GE(difference.psnr, 33) << c.name;
        // A ratio of 33 allows a typical error of about 6 levels out of 255; this bound lets a
        // lone edge pixel be off by more, but not by over 72.
        EXPECT_LE(difference.greatest, 72) << c.name;
    }
}

}  // namespace
