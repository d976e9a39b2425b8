/*
 * Measuring comes first: it fills a cache, keyed by picture and text, with the pieces of each
 * sprite's picture and the bounds of their ink. Drawing looks the pieces up there and takes only
 * those whose bounds meet the band. Both build two lists of tasks: one for any thread, and one,
 * for whatever holds words, that the calling thread runs itself. Looking up a sprite that was not
 * measured throws, except in measuredBounds, which returns nothing.
 */
#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform {

using stage::Picture;
using stage::Rect;
using stage::Sprite;

void Rasterizer::measure(std::span<const Sprite> sprites) {
    // Held until the workers are done, so that another thread in measuredBounds or drawAlone waits
    // instead of reading bounds that are still being written. The tasks themselves do not take it.
    const std::lock_guard lock(piecesMutex_);
    std::vector<Workers::Task> tasks;
    std::vector<Workers::Task> mine;
    std::vector<Piece*> measured;
    std::map<const Picture*, Rect> clips;
    for (const Sprite& sprite : sprites) {
        const auto [entry, isNew] = pieces_.try_emplace({sprite.picture, sprite.text});
        if (!isNew) continue;

        std::vector<Piece>& pieces = entry->second;
        for (const Picture* piece : sprite.picture->pieces) pieces.push_back({piece, {}});
        if (pieces.empty()) pieces.push_back({sprite.picture, {}});
        // The tasks keep references to these pieces, so the vector must be complete before the
        // first task is made. Adding further sprites moves nothing, since a std::map leaves its
        // entries in place.
        for (Piece& piece : pieces) {
            piece.words = piece.picture->holdsWords();
            (piece.words ? mine : tasks).emplace_back([&] {
                piece.bounds = measureSvg(piece.picture->content(sprite.text));
            });
            measured.push_back(&piece);
            for (const Picture* clip : piece.picture->clips) clips.try_emplace(clip);
        }
    }
    for (auto& [clip, bounds] : clips) {
        (clip->holdsWords() ? mine : tasks).emplace_back([clip, &bounds] {
            bounds = measureSvg(clip->content());
        });
    }
    workers_.run(std::move(tasks), std::move(mine));

    // Nothing shows beyond a clip.
    for (Piece* piece : measured) {
        for (const Picture* clip : piece->picture->clips) {
            piece->bounds = piece->bounds.intersection(clips.at(clip));
            if (piece->bounds.empty()) piece->bounds = {};
        }
    }
}

// Takes no lock, since only measure changes the map; it belongs on the thread that measures.
Rect Rasterizer::boundsOf(const Sprite& sprite) const {
    Rect bounds;
    for (const Piece& piece : pieces_.at({sprite.picture, sprite.text})) bounds = bounds.hull(piece.bounds);
    return bounds;
}

void Rasterizer::draw(std::span<const Order> orders, double bandPixels) {
    std::vector<Workers::Task> tasks;
    std::vector<Workers::Task> mine;
    for (const Order& order : orders) {
        const std::vector<Piece>& pieces = pieces_.at({order.sprite->picture, order.sprite->text});
        // Each task copies its band, because this list is gone before the tasks run. Bands of one
        // raster share no rows, so several threads can fill them at once.
        for (const Rect& band : bandsOf(order.raster->area, bandPixels)) {
            const bool words = std::ranges::any_of(pieces, [&](const Piece& piece) {
                return piece.words && !(order.matrix * piece.bounds).intersection(band).empty();
            });
            (words ? mine : tasks).emplace_back([&order, &pieces, band] { drawBand(order, pieces, band); });
        }
    }
    workers_.run(std::move(tasks), std::move(mine));
}

// Several threads may call take at once, and bands may arrive out of order, so it must go by the
// two indices.
void Rasterizer::drawBanded(std::span<const BandedOrder> orders, double bandPixels, const TakeBand& take) {
    std::vector<Workers::Task> tasks;
    std::vector<Workers::Task> mine;
    for (size_t index = 0; index < orders.size(); ++index) {
        const BandedOrder& order = orders[index];
        const std::vector<Piece>& pieces = pieces_.at({order.sprite->picture, order.sprite->text});
        const std::vector<Rect> bands = bandsOf(order.area, bandPixels);
        for (size_t number = 0; number < bands.size(); ++number) {
            const Rect& band = bands[number];
            const bool words = std::ranges::any_of(pieces, [&](const Piece& piece) {
                return piece.words && !(order.matrix * piece.bounds).intersection(band).empty();
            });
            (words ? mine : tasks).emplace_back([&order, &pieces, &take, index, number, band] {
                Raster rows = blankRaster(band);
                drawBand({order.sprite, order.matrix, &rows}, pieces, band);
                take(index, number, std::move(rows));
            });
        }
    }
    workers_.run(std::move(tasks), std::move(mine));
}

std::optional<Rect> Rasterizer::measuredBounds(const Sprite& sprite) const {
    const std::lock_guard lock(piecesMutex_);
    const auto pieces = pieces_.find({sprite.picture, sprite.text});
    if (pieces == pieces_.end()) return std::nullopt;
    Rect bounds;
    for (const Piece& piece : pieces->second) bounds = bounds.hull(piece.bounds);
    return bounds;
}

void Rasterizer::drawAlone(const Order& order, const Rect& band) const {
    std::vector<Piece> pieces;
    {
        const std::lock_guard lock(piecesMutex_);
        // Copied, so that the drawing itself does not hold the lock and keep measure waiting.
        pieces = pieces_.at({order.sprite->picture, order.sprite->text});
    }
    drawBand(order, pieces, band);
}

std::vector<Rect> Rasterizer::bandsOf(const Rect& area, double bandPixels) {
    // Both the count and the height are rounded up. An area 100 wide and 70 high with bandPixels
    // at 2000 gives 3.5, so 4 bands, and 17.5 rows, so 18 each. They start 0, 18, 36 and 54 rows
    // down, and the last is cut to the 16 rows left. Whole heights matter because drawSvg finds a
    // band in the raster by its row.
    const double bands = std::ceil(area.width * area.height / bandPixels);
    const double height = std::ceil(area.height / bands);
    std::vector<Rect> out;
    for (Rect band{area.x, area.y, area.width, height}; band.y < area.bottom(); band.y += height) {
        out.push_back(band.intersection(area));
    }
    return out;
}

void Rasterizer::drawBand(const Order& order, const std::vector<Piece>& pieces, const Rect& band) {
    std::vector<const Picture*> inSight;
    for (const Piece& piece : pieces) {
        if (!(order.matrix * piece.bounds).intersection(band).empty()) inSight.push_back(piece.picture);
    }
    if (!inSight.empty()) drawSvg(contentOf(inSight, order.sprite->text), order.matrix, *order.raster, band);
}

}  // namespace platform
