#include "platform/raster.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <sstream>
#include <vector>

#include "stage/art.h"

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

Handle parse(const std::string& content, const Matrix& m, const Rect& area) {
    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    svg.precision(9);
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << area.width << R"(" height=")"
        << area.height << R"("><g transform="matrix()" << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' '
        << m.e - area.x << ' ' << m.f - area.y << ")\">" << content << "</g></svg>";

    const std::string_view text = svg.view();
    GError* error = nullptr;
    Handle handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
        g_object_unref);
    if (!handle) fail(error);
    return handle;
}

Raster blank(const Rect& area) {
    return {Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(area.width),
                                               static_cast<int>(area.height))),
            area};
}

std::span<std::uint32_t> rowOf(const Raster& raster, int y) {
    cairo_surface_t* const surface = raster.surface.get();
    unsigned char* const row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return {reinterpret_cast<std::uint32_t*>(row), static_cast<size_t>(raster.area.width)};
}

Raster croppedToInk(Raster raster) {
    const auto inked = [](std::uint32_t pixel) { return pixel != 0; };
    Rect ink;
    for (int y = 0; y < raster.area.height; ++y) {
        const auto row = rowOf(raster, y);
        const auto first = std::ranges::find_if(row, inked);
        if (first == row.end()) continue;
        const auto end = std::find_if(row.rbegin(), row.rend(), inked).base();
        ink = ink.hull({raster.area.x + static_cast<double>(first - row.begin()), raster.area.y + y,
                        static_cast<double>(end - first), 1});
    }
    if (ink.empty()) return {};
    if (ink == raster.area) return raster;

    Raster cropped = blank(ink);
    const Context context(cairo_create(cropped.surface.get()));
    cairo_set_source_surface(context.get(), raster.surface.get(), raster.area.x - ink.x,
                             raster.area.y - ink.y);
    cairo_paint(context.get());
    return cropped;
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

Rect wholePixels(const Rect& area) {
    const double left = std::floor(area.x);
    const double top = std::floor(area.y);
    return {left, top, std::ceil(area.right()) - left, std::ceil(area.bottom()) - top};
}

Rect measureSvg(const std::string& content) {
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    GError* error = nullptr;
    const Handle handle = parse(content, {}, {0, 0, 1, 1});
    if (!rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &viewport, &ink, nullptr, &error))
        fail(error);
    return {ink.x, ink.y, ink.width, ink.height};
}

Raster drawSvg(const std::string& content, const Matrix& matrix, const Rect& area) {
    Raster raster = blank(area);
    const Context context(cairo_create(raster.surface.get()));
    const RsvgRectangle viewport{0, 0, area.width, area.height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(parse(content, matrix, area).get(), context.get(), &viewport, &error)) {
        fail(error);
    }
    cairo_surface_flush(raster.surface.get());
    return croppedToInk(std::move(raster));
}

Raster glowRound(const Raster& raster, const stage::Glow& glow, double pixelsPerUnit) {
    if (!raster.surface) return {};
    const int radius = std::max(1, static_cast<int>(glow.blur * pixelsPerUnit / 2));
    const int margin = radius * glow.quality;
    Raster result = blank(raster.area.grown(margin));
    const int width = static_cast<int>(result.area.width);
    const int height = static_cast<int>(result.area.height);

    std::vector<float> cover(width * height);
    for (int y = 0; y < raster.area.height; ++y) {
        std::ranges::transform(rowOf(raster, y), &cover[(y + margin) * width + margin],
                               [](std::uint32_t pixel) { return static_cast<float>(pixel >> 24); });
    }
    for (int pass = 0; pass < glow.quality; ++pass) {
        cover = blurredAndTransposed(blurredAndTransposed(cover, width, radius), height, radius);
    }
    for (int y = 0; y < height; ++y) {
        std::transform(&cover[y * width], &cover[y * width] + width, rowOf(result, y).begin(),
                       [&](float value) {
                           return static_cast<std::uint32_t>(std::clamp(value * glow.strength, 0.f, 255.f)) *
                                  0x01010101u;
                       });
    }
    cairo_surface_mark_dirty(result.surface.get());
    return result;
}

}  // namespace platform
