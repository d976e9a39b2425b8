// Paints the stage's sprites on a canvas. Each picture is drawn once at the canvas's resolution and kept
// in a bounded cache, and only what has changed is painted again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "platform/raster.h"

namespace platform {

class Painter {
public:
    /// The stage is stretched to `width` by `height` pixels. Pictures are known by their addresses, so the
    /// art that a painter has seen must last as long as the painter is used.
    Painter(int width, int height);

    /// Brings the canvas up to date and returns the pixels that changed. Throws stage::ArtError.
    stage::Rect paint(const std::vector<stage::Sprite>& sprites);

    /// An image surface in cairo's RGB24.
    cairo_surface_t* canvas() const { return canvas_.get(); }
    bool writePng(const std::filesystem::path& file) const;

private:
    using Key =
        std::tuple<const stage::Picture*, stage::Matrix, std::string, std::optional<stage::Glow>, bool>;

    struct Entry {
        Raster raster;
        std::uint64_t lastUsed = 0;
    };

    /// A sprite and the pixels it covers.
    struct Layer {
        stage::Sprite sprite;
        cairo_surface_t* surface;
        stage::Rect area;
    };

    Layer layerFor(const stage::Sprite& sprite);
    const Raster& rasterFor(const stage::Sprite& sprite, const stage::Matrix& matrix);
    Raster draw(const stage::Sprite& sprite, const stage::Matrix& matrix);
    stage::Rect changedArea(const std::vector<Layer>& layers) const;
    void compose(const stage::Rect& area);
    void trimCache();

    stage::Rect screen_;
    stage::Matrix stretch_;
    Surface canvas_;
    std::vector<Layer> layers_;
    std::uint64_t paintings_ = 0;
    std::map<Key, Entry> cache_;
    /// Where pictures have ink, in their own coordinates, as far as that is known.
    std::map<std::pair<const stage::Picture*, std::string>, stage::Rect> bounds_;
};

}  // namespace platform
