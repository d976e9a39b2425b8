// Turns pictures into pixels quickly. It remembers where each piece of a picture has ink, draws only the
// pieces that are in sight, and shares the work among threads: by pictures, and a large picture by bands.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/raster.h"
#include "platform/workers.h"

namespace platform {

class Rasterizer {
public:
    /// A blank raster, to be filled with a sprite's picture as `matrix` places it.
    struct Order {
        const stage::Sprite* sprite;
        stage::Matrix matrix;
        const Raster* raster;
    };

    /// Learns the bounds of those of the sprites' pictures that are new. Throws stage::ArtError.
    void measure(std::span<const stage::Sprite> sprites);

    /// Where a measured sprite's picture has ink, in its own coordinates.
    stage::Rect boundsOf(const stage::Sprite& sprite) const;

    /// Draws measured sprites, in bands of about `bandPixels`. Throws stage::ArtError.
    void draw(std::span<const Order> orders, double bandPixels);

    /// A sprite's picture to be drawn over `area` as `matrix` places it, a band at a time.
    struct BandedOrder {
        const stage::Sprite* sprite;
        stage::Matrix matrix;
        stage::Rect area;
    };
    /// Is given each band as soon as it is drawn, on the thread that drew it, with the order's index and the
    /// band's among those of `bandsOf`.
    using TakeBand = std::function<void(size_t order, size_t band, Raster rows)>;
    /// Draws measured sprites in the bands of `draw`, so that each band comes out the same, but each band
    /// into a raster of its own rows, which `take` is given and which is let go of after. So a large
    /// picture never lies whole in memory. Throws stage::ArtError.
    void drawBanded(std::span<const BandedOrder> orders, double bandPixels, const TakeBand& take);

    // For another thread than the one that measures and draws the rest, which may go on meanwhile.

    /// The same as `boundsOf`, or nothing if the sprite's picture has not been measured.
    std::optional<stage::Rect> measuredBounds(const stage::Sprite& sprite) const;
    /// Draws one band of a measured sprite on this thread, into an order's raster that holds at least the
    /// band's rows. Throws stage::ArtError.
    void drawAlone(const Order& order, const stage::Rect& band) const;

    /// Lends the threads that draw to other work. Returns when all tasks are done; if any threw, throws the
    /// same.
    void share(std::vector<Workers::Task> tasks) { workers_.run(std::move(tasks)); }

    /// The bands that `draw` cuts an area into.
    static std::vector<stage::Rect> bandsOf(const stage::Rect& area, double bandPixels);

private:
    struct Piece {
        const stage::Picture* picture;
        stage::Rect bounds;
        /// Each thread that draws words keeps fonts and shaped words of its own, several megabytes, so
        /// words are drawn only on the thread that asks for a drawing.
        bool words = false;
    };

    static void drawBand(const Order& order, const std::vector<Piece>& pieces, const stage::Rect& band);

    /// By picture and text. A picture that was not cut is its own one piece.
    std::map<std::pair<const stage::Picture*, std::string>, std::vector<Piece>> pieces_;
    /// Held while `measure` adds pieces, and by other threads while they read them.
    mutable std::mutex piecesMutex_;
    Workers workers_;
};

}  // namespace platform
