/*
 * Compresses rasters with LZ4 in runs of whole rows, and restores them. Packing takes rows
 * strictly from the top down and records the row count and packed size of each run. From that
 * table Unpacking works out where each wanted run begins, both in the packed bytes and in a blank
 * raster, and then fills the raster one run at a time. The functions pack and unpack do the whole
 * round for a single raster.
 */
#include "platform/packed_rasters.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>

namespace platform {
namespace {

/// The rows of a raster lie one after the other without a gap, as an ARGB32 surface's always do.
std::span<char> pixelsOf(const Raster& raster) {
    cairo_surface_t* const surface = raster.surface.get();
    // Cairo must finish any pending drawing before the pixels are read straight from memory.
    cairo_surface_flush(surface);
    const auto size = static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                      static_cast<size_t>(cairo_image_surface_get_height(surface));
    return {reinterpret_cast<char*>(cairo_image_surface_get_data(surface)), size};
}

/// Packs a run of pixels into `out`, which has room for the worst case, and returns the packed size.
int packRun(const char* pixels, int size, char* out, int room, Packing::Effort effort) {
    if (effort == Packing::quick) return LZ4_compress_default(pixels, out, size, room);
    // Levels above this take much longer for little more.
    constexpr int level = 4;
    // The compressor's working state is allocated once for each thread and used again by later
    // runs.
    thread_local const std::unique_ptr<char[]> state(new char[static_cast<size_t>(LZ4_sizeofStateHC())]);
    return LZ4_compress_HC_extStateHC(state.get(), pixels, out, size, room, level);
}

}  // namespace

void Packing::add(const Raster& rows) {
    const stage::Rect& area = packed_.area;
    if (rows.area.x != area.x || rows.area.width != area.width || rows.area.y != nextRow_ ||
        rows.area.bottom() > area.bottom()) {
        throw std::logic_error("rows packed out of turn");
    }
    const std::span<char> pixels = pixelsOf(rows);
    const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(rows.surface.get()));
    // With a stride of 4000 bytes a run holds 262144 / 4000 = 65 rows, so 100 rows make runs of 65
    // and 35. A stride above runBytes still gets one row, and the inner maximum avoids dividing by
    // zero when the raster has no width.
    const size_t rowsPerRun = std::max<size_t>(1, runBytes / std::max<size_t>(1, stride));
    // Room for the worst case, left unwritten, so that a large raster takes memory only as far as its
    // packed bytes reach.
    const int room = LZ4_compressBound(static_cast<int>(std::min(pixels.size(), rowsPerRun * stride)));
    const std::unique_ptr<char[]> scratch(new char[static_cast<size_t>(room)]);
    for (size_t from = 0; from < pixels.size(); from += rowsPerRun * stride) {
        const size_t size = std::min(rowsPerRun * stride, pixels.size() - from);
        const int packed =
            packRun(pixels.data() + from, static_cast<int>(size), scratch.get(), room, effort_);
        // LZ4 reports failure as zero.
        if (packed <= 0) throw std::runtime_error("cannot pack a raster");
        packed_.bytes.insert(packed_.bytes.end(), scratch.get(), scratch.get() + packed);
        packed_.runs.push_back({static_cast<int>(size / stride), packed});
    }
    nextRow_ = rows.area.bottom();
}

void Packing::add(const PackedRaster& rows) {
    const stage::Rect& area = packed_.area;
    if (rows.area.x != area.x || rows.area.width != area.width || rows.area.y != nextRow_ ||
        rows.area.bottom() > area.bottom()) {
        throw std::logic_error("rows packed out of turn");
    }
    // Each run was compressed by itself, so the runs can be joined as they are, without unpacking.
    packed_.bytes.insert(packed_.bytes.end(), rows.bytes.begin(), rows.bytes.end());
    packed_.runs.insert(packed_.runs.end(), rows.runs.begin(), rows.runs.end());
    nextRow_ = rows.area.bottom();
}

PackedRaster Packing::done() && {
    if (nextRow_ != packed_.area.bottom()) throw std::logic_error("rows missing from a packed raster");
    packed_.bytes.shrink_to_fit();
    return std::move(packed_);
}

Unpacking::Unpacking(std::shared_ptr<const PackedRaster> packed)
    : Unpacking(packed, packed->area.y, packed->area.bottom()) {}

Unpacking::Unpacking(std::shared_ptr<const PackedRaster> packed, double top, double bottom)
    : packed_(std::move(packed)) {
    const stage::Rect& area = packed_->area;
    size_t from = 0;
    double row = area.y;
    stage::Rect rows{area.x, area.y, area.width, 0};
    // Finds the runs that overlap the wanted rows. With runs of 65, 65 and 20 rows from row 0, a
    // top of 70 and a bottom of 100, only the second is kept, and the raster covers rows 65 to
    // 130.
    for (size_t run = 0; run < packed_->runs.size(); ++run) {
        const PackedRaster::Run& sizes = packed_->runs[run];
        if (sizes.rows < 0 || sizes.bytes < 0) throw std::runtime_error("a packed raster is damaged");
        if (sizes.rows > 0 && row < bottom && row + sizes.rows > top) {
            if (starts_.empty()) rows.y = row;
            // The last number counts rows for now. It becomes bytes below, once the raster exists
            // and its stride is known.
            starts_.push_back({run, from, static_cast<size_t>(row - rows.y)});
            rows.height = row + sizes.rows - rows.y;
        }
        from += static_cast<size_t>(sizes.bytes);
        row += sizes.rows;
    }
    // The totals take in the skipped runs too. As no size is negative, a match means that every
    // run lies within the packed bytes.
    if (from != packed_->bytes.size() || row != area.bottom()) {
        throw std::runtime_error("a packed raster is damaged");
    }
    raster_ = blankRaster(rows);
    const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(raster_.surface.get()));
    for (Start& start : starts_) start.pixels *= stride;
}

// `run` counts from the first run that was kept, not from the top of the packed raster. Each run
// writes only its own rows, which is what lets threads share the work.
void Unpacking::unpack(size_t run) const {
    const Start& start = starts_.at(run);
    const PackedRaster::Run& sizes = packed_->runs[start.run];
    const int size = sizes.rows * cairo_image_surface_get_stride(raster_.surface.get());
    char* const pixels = reinterpret_cast<char*>(cairo_image_surface_get_data(raster_.surface.get()));
    // A damaged run gives a negative result or a wrong length, so anything but the exact size of
    // its rows is refused.
    if (LZ4_decompress_safe(packed_->bytes.data() + start.bytes, pixels + start.pixels, sizes.bytes, size) !=
        size) {
        throw std::runtime_error("a packed raster is damaged");
    }
}

Raster Unpacking::done() && {
    // The pixels were written behind cairo's back, so it must be told before the surface is drawn
    // from.
    cairo_surface_mark_dirty(raster_.surface.get());
    return std::move(raster_);
}

PackedRaster pack(const Raster& raster, Packing::Effort effort) {
    Packing packing(raster.area, effort);
    packing.add(raster);
    return std::move(packing).done();
}

Raster unpack(const PackedRaster& packed) {
    // It is only read here, and outlives this.
    Unpacking unpacking(std::shared_ptr<const PackedRaster>(&packed, [](const PackedRaster*) {}));
    for (size_t run = 0; run < unpacking.runs(); ++run) unpacking.unpack(run);
    return std::move(unpacking).done();
}

}  // namespace platform
