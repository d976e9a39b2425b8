#include "platform/packed_rasters.h"

#include <lz4.h>

#include <memory>
#include <span>
#include <stdexcept>

namespace platform {
namespace {

/// The rows of a raster lie one after the other without a gap, as an ARGB32 surface's always do.
std::span<char> pixelsOf(const Raster& raster) {
    cairo_surface_t* const surface = raster.surface.get();
    cairo_surface_flush(surface);
    const auto size = static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                      static_cast<size_t>(cairo_image_surface_get_height(surface));
    return {reinterpret_cast<char*>(cairo_image_surface_get_data(surface)), size};
}

}  // namespace

PackedRaster pack(const Raster& raster) {
    const std::span<char> pixels = pixelsOf(raster);
    // Room for the worst case, left unwritten, so that a large raster takes memory only as far as its
    // packed bytes reach.
    const int room = LZ4_compressBound(static_cast<int>(pixels.size()));
    const std::unique_ptr<char[]> scratch(new char[static_cast<size_t>(room)]);
    const int size =
        LZ4_compress_default(pixels.data(), scratch.get(), static_cast<int>(pixels.size()), room);
    if (size <= 0) throw std::runtime_error("cannot pack a raster");
    return {std::vector<char>(scratch.get(), scratch.get() + size), raster.area};
}

Raster unpack(const PackedRaster& packed) {
    Raster raster = blankRaster(packed.area);
    const std::span<char> pixels = pixelsOf(raster);
    const int size =
        LZ4_decompress_safe(packed.bytes.data(), pixels.data(), static_cast<int>(packed.bytes.size()),
                            static_cast<int>(pixels.size()));
    if (size != static_cast<int>(pixels.size())) throw std::runtime_error("a packed raster is damaged");
    cairo_surface_mark_dirty(raster.surface.get());
    return raster;
}

}  // namespace platform
