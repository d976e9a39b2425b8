// Paints the stage's sprites on a canvas. Each picture is drawn once at the canvas's resolution and kept
// in a bounded cache, and only what has changed is painted again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/rasterizer.h"
#include "stage/art.h"

namespace platform {

class Painter {
public:
    /// How many screenfuls of pixels the cache holds, unless more are on the canvas at once.
    static constexpr int cachedScreens = 5;

    /// The stage is stretched to `width` by `height` pixels. Pictures are known by their addresses, so the
    /// art that a painter has seen must last as long as the painter is used.
    Painter(int width, int height);
    /// The same on a given image surface in cairo's RGB24, which nothing else may change.
    explicit Painter(Surface canvas);

    /// Brings the canvas up to date and returns the pixels that changed. Throws stage::ArtError, after which
    /// the painter is of no more use.
    stage::Rect paint(const std::vector<stage::Sprite>& sprites);

    /// Measures all of the art's pictures ahead of time. That saves about a third of a page's first painting,
    /// and takes next to no memory. Throws stage::ArtError.
    void prepare(const stage::Art& art);

    /// An image surface in cairo's RGB24.
    cairo_surface_t* canvas() const { return canvas_.get(); }
    bool writePng(const std::filesystem::path& file) const;

    size_t cachedBytes() const;

private:
    /// All that a raster's pixels depend on.
    struct Key {
        const stage::Picture* picture;
        stage::Matrix matrix;
        std::string text;
        std::optional<stage::Glow> glow;
        bool whole;  ///< The screen's edge does not cut it.

        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        Raster raster;  ///< Without a surface until it is drawn.
        std::uint64_t lastUsed = 0;
    };

    using Cache = std::map<Key, Entry>;

    /// A sprite that is in sight, and the shift that sets its raster down on the canvas.
    struct Layer {
        stage::Sprite sprite;
        Cache::iterator cached;
        stage::Matrix shift;

        const Raster& raster() const { return cached->second.raster; }
        stage::Rect area() const { return shift * raster().area; }
    };

    std::optional<Layer> layerFor(const stage::Sprite& sprite);
    Cache::iterator reserve(const Key& key, const stage::Rect& area);
    void trimCache();
    void drawMissing();
    void compose(const stage::Rect& area);

    stage::Rect screen_;
    stage::Matrix stretch_;
    Surface canvas_;
    std::vector<stage::Sprite> sprites_;
    std::vector<Layer> layers_;
    std::uint64_t paintings_ = 0;
    Cache cache_;
    Rasterizer rasterizer_;
};

}  // namespace platform
