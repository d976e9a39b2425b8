#include "platform/raster.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <sstream>
#include <vector>

#include "stage/art.h"

#ifdef __SANITIZE_ADDRESS__
// Not our leaks: fontconfig holds its memory by offsets, which LeakSanitizer cannot follow, and D-Bus keeps
// a buffer after SDL has let go of it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace platform {
namespace {

using stage::Matrix;
using stage::Rect;
using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

[[noreturn]] void fail(GError* error) {
    std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw stage::ArtError("cannot draw a picture: " + message.substr(0, message.find('\n')));
}

/// `forBounds` leaves out what adds nothing to the bounds but would be measured larger than it draws.
Handle parse(const std::string& content, const Matrix& m, const Rect& area, bool forBounds = false) {
    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    svg.precision(9);
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << area.width << R"(" height=")"
        << area.height << R"(">)";
    if (forBounds) svg << "<style>." << stage::Picture::unmeasured << "{display:none}</style>";
    svg << R"(<g transform="matrix()" << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' ' << m.e - area.x
        << ' ' << m.f - area.y << ")\">" << content << "</g></svg>";

    const std::string_view text = svg.view();
    GError* error = nullptr;
    Handle handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
        g_object_unref);
    if (!handle) fail(error);
    return handle;
}

std::span<std::uint32_t> rowOf(const Raster& raster, int y) {
    cairo_surface_t* const surface = raster.surface.get();
    unsigned char* const row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return {reinterpret_cast<std::uint32_t*>(row), static_cast<size_t>(raster.area.width)};
}

int blurRadius(const stage::Glow& glow, double pixelsPerUnit) {
    return std::max(1, static_cast<int>(glow.blur * pixelsPerUnit / 2));
}

/// Blurs each row of a `width`-wide image by a box, and returns the image turned on its side.
std::vector<float> blurredAndTransposed(const std::vector<float>& image, int width, int radius) {
    const int height = static_cast<int>(image.size()) / width;
    std::vector<float> result(image.size());
    for (int y = 0; y < height; ++y) {
        const float* const row = &image[y * width];
        float sum = 0;
        for (int x = -radius; x < width; ++x) {
            if (x + radius < width) sum += row[x + radius];
            if (x > radius) sum -= row[x - radius - 1];
            if (x >= 0) result[x * height + y] = sum / static_cast<float>(2 * radius + 1);
        }
    }
    return result;
}

}  // namespace

Raster blankRaster(const Rect& area) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(area.width),
                                               static_cast<int>(area.height)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
    // Its pixels will be written directly; cairo would go on taking it for empty.
    cairo_surface_mark_dirty(surface.get());
    return {std::move(surface), area};
}

Rect wholePixels(const Rect& area) {
    const double left = std::floor(area.x);
    const double top = std::floor(area.y);
    return {left, top, std::ceil(area.right()) - left, std::ceil(area.bottom()) - top};
}

Rect measureSvg(const std::string& content) {
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    GError* error = nullptr;
    const Handle handle = parse(content, {}, {0, 0, 1, 1}, true);
    if (!rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &viewport, &ink, nullptr, &error))
        fail(error);
    // librsvg measures curves only to within a unit.
    const Rect bounds{ink.x, ink.y, ink.width, ink.height};
    return bounds == Rect{} ? bounds : bounds.grown(1);
}

void drawSvg(const std::string& content, const Matrix& matrix, const Raster& raster, const Rect& band) {
    // A surface of its own over the band's rows, since threads cannot share one.
    const auto firstRow = rowOf(raster, static_cast<int>(band.y - raster.area.y));
    const Surface rows(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(firstRow.data()), CAIRO_FORMAT_ARGB32, static_cast<int>(band.width),
        static_cast<int>(band.height), cairo_image_surface_get_stride(raster.surface.get())));

    // librsvg misplaces centred words under a stretch, so the surface does the stretching.
    const double stretch = std::hypot(matrix.a, matrix.c) / std::hypot(matrix.b, matrix.d);
    cairo_surface_set_device_scale(rows.get(), stretch, 1);
    const Matrix unstretch = Matrix::scaling(1 / stretch, 1);
    const Rect view = unstretch * band;

    const Context context(cairo_create(rows.get()));
    const RsvgRectangle viewport{0, 0, view.width, view.height};
    const Handle handle = parse(content, unstretch * matrix, view);
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        fail(error);
    }
}

// librsvg draws words through the thread's own default font map, and the next one is made when needed.
void forgetFonts() { pango_cairo_font_map_set_default(nullptr); }

int glowReach(const stage::Glow& glow, double pixelsPerUnit) {
    return blurRadius(glow, pixelsPerUnit) * glow.quality;
}

void turnIntoGlow(const Raster& raster, const stage::Glow& glow, double pixelsPerUnit) {
    const int radius = blurRadius(glow, pixelsPerUnit);
    const int width = static_cast<int>(raster.area.width);
    const int height = static_cast<int>(raster.area.height);

    std::vector<float> cover(width * height);
    for (int y = 0; y < height; ++y) {
        std::ranges::transform(rowOf(raster, y), &cover[y * width],
                               [](std::uint32_t pixel) { return static_cast<float>(pixel >> 24); });
    }
    for (int pass = 0; pass < glow.quality; ++pass) {
        cover = blurredAndTransposed(blurredAndTransposed(cover, width, radius), height, radius);
    }
    for (int y = 0; y < height; ++y) {
        std::transform(&cover[y * width], &cover[y * width] + width, rowOf(raster, y).begin(),
                       [&](float value) {
                           return static_cast<std::uint32_t>(std::clamp(value * glow.strength, 0.f, 255.f)) *
                                  0x01010101u;
                       });
    }
}

}  // namespace platform
