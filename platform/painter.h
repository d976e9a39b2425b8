// Paints the stage's sprites on a canvas. Each picture is drawn once at the canvas's resolution and kept
// in a bounded cache, and only what has changed is painted again. What leaves that cache is packed into a
// second one. A painting that needs more than the first holds keeps the rest packed, and sets it down a
// band at a time. While the game is still, a thread of its own draws ahead what the next tap may show, into
// the packed cache.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/packed_rasters.h"
#include "platform/rasterizer.h"
#include "stage/art.h"
#include "stage/clock.h"

namespace platform {

/// What the next tap may show: each call gives the sprites of one outcome, the likeliest first, and nothing
/// once there are no more. It is called on the painter's own thread, so it must not touch the game.
using Foresight = std::function<std::optional<std::vector<stage::Sprite>>()>;

class Painter {
public:
    /// How many screenfuls of pixels the cache holds, unless more are on the canvas at once: a page and the
    /// better part of the one before. Beyond that, unpacking what was packed costs a return a millisecond or
    /// two a screenful, and each screenful more costs 4 MB at 1280x720.
    static constexpr int cachedScreens = 3;
    /// How many screenfuls of bytes the packed cache holds. Pictures pack about ten times and whole views
    /// two to four times, so that is room for some tens of pictures: the next taps' and the last pages'.
    static constexpr double packedScreens = 2.5;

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
    size_t packedBytes() const { return packed_.bytes(); }

    // Drawing ahead.

    /// Drops what was being drawn ahead and begins to draw what `foresight` expects, if it is not in a cache.
    /// The game is at rest, so the fonts that this thread kept for the words of its last paintings go too,
    /// as do those of the thread that draws ahead once it has drawn all.
    void foresee(Foresight foresight);
    /// Stops drawing ahead at once, for the player; nothing half drawn is kept. `foresee` goes on.
    void pauseForesight();
    /// Waits until there is nothing more to draw ahead, or for `limit`, and returns whether there is
    /// nothing.
    bool waitForForesight(stage::Duration limit);
    /// How many pictures have been drawn ahead, for the benchmark.
    int picturesForeseen() const { return foreseen_; }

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
        Raster raster;  ///< Without a surface until it is drawn, and while it is banded.
        std::uint64_t lastUsed = 0;
        /// Beyond the budget of a painting that needs more than the cache holds: it is kept packed, and set
        /// down from its packed rows a band of the canvas at a time.
        bool banded = false;
        std::shared_ptr<const PackedRaster> packed;  ///< Once a banded one is drawn.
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

    /// How a sprite's picture is to be drawn and set down.
    struct Placing {
        Key key;
        stage::Rect area;
        stage::Matrix shift;
    };

    std::optional<Placing> placingOf(const stage::Sprite& sprite, const stage::Rect& bounds) const;
    std::optional<Layer> layerFor(const stage::Sprite& sprite);
    Cache::iterator reserve(const Key& key, const stage::Rect& area);
    void chooseBanded();
    void trimCache();
    void drawMissing();
    std::optional<Raster> reclaim(const Key& key);
    void compose(const stage::Rect& area);

    /// The thread that draws ahead.
    void drawAhead(std::stop_token stop);
    /// Draws one outcome's missing pictures into the packed cache while `goOn` says so, and returns whether
    /// all are done.
    bool drawAhead(const std::vector<stage::Sprite>& sprites, const std::function<bool()>& goOn);

    stage::Rect screen_;
    stage::Matrix stretch_;
    Surface canvas_;
    std::vector<stage::Sprite> sprites_;
    std::vector<Layer> layers_;
    std::uint64_t paintings_ = 0;
    bool paintedSinceRest_ = false;  ///< Since `foresee` last let go of this thread's fonts.
    Cache cache_;
    Rasterizer rasterizer_;
    /// Held while this thread changes `cache_`, and by the thread that draws ahead while it reads it.
    mutable std::mutex cacheMutex_;
    PackedRasters<Key> packed_;

    // What the thread that draws ahead has to do, under `aheadMutex_`.
    std::mutex aheadMutex_;
    std::condition_variable_any aheadWaiting_;
    std::condition_variable_any aheadDone_;
    Foresight foresight_;
    std::deque<std::pair<Key, Raster>> leaving_;  ///< Rasters let go of, to be packed.
    bool paused_ = true;
    bool busy_ = false;
    bool painted_ = false;                  ///< Since the heaps last gave back their free memory.
    std::atomic<std::uint64_t> round_ = 0;  ///< Grows whenever the work in hand is to be dropped.
    std::atomic<int> foreseen_ = 0;
    std::jthread ahead_;  ///< Last, so that it ends first.
};

}  // namespace platform
