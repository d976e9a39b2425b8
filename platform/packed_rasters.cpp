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

void Packing::add(const Raster& rows) {
    const stage::Rect& area = packed_.area;
    if (rows.area.x != area.x || rows.area.width != area.width || rows.area.y != nextRow_ ||
        rows.area.bottom() > area.bottom()) {
        throw std::logic_error("rows packed out of turn");
    }
    const std::span<char> pixels = pixelsOf(rows);
    // Room for the worst case, left unwritten, so that a large raster takes memory only as far as its
    // packed bytes reach.
    const int room = LZ4_compressBound(static_cast<int>(pixels.size()));
    const std::unique_ptr<char[]> scratch(new char[static_cast<size_t>(room)]);
    const int size =
        LZ4_compress_default(pixels.data(), scratch.get(), static_cast<int>(pixels.size()), room);
    if (size <= 0) throw std::runtime_error("cannot pack a raster");
    packed_.bytes.insert(packed_.bytes.end(), scratch.get(), scratch.get() + size);
    packed_.runs.push_back({static_cast<int>(rows.area.height), size});
    nextRow_ = rows.area.bottom();
}

PackedRaster Packing::done() && {
    if (nextRow_ != packed_.area.bottom()) throw std::logic_error("rows missing from a packed raster");
    packed_.bytes.shrink_to_fit();
    return std::move(packed_);
}

PackedRaster pack(const Raster& raster) {
    Packing packing(raster.area);
    packing.add(raster);
    return std::move(packing).done();
}

Raster unpack(const PackedRaster& packed) {
    Raster raster = blankRaster(packed.area);
    const std::span<char> pixels = pixelsOf(raster);
    const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(raster.surface.get()));
    size_t from = 0;
    size_t to = 0;
    for (const PackedRaster::Run& run : packed.runs) {
        const size_t size = static_cast<size_t>(run.rows) * stride;
        if (run.rows < 0 || run.bytes < 0 || from + static_cast<size_t>(run.bytes) > packed.bytes.size() ||
            to + size > pixels.size() ||
            LZ4_decompress_safe(packed.bytes.data() + from, pixels.data() + to, run.bytes,
                                static_cast<int>(size)) != static_cast<int>(size)) {
            throw std::runtime_error("a packed raster is damaged");
        }
        from += static_cast<size_t>(run.bytes);
        to += size;
    }
    if (from != packed.bytes.size() || to != pixels.size())
        throw std::runtime_error("a packed raster is damaged");
    cairo_surface_mark_dirty(raster.surface.get());
    return raster;
}

}  // namespace platform
