#include "platform/rasterizer.h"

#include <cmath>

namespace platform {

using stage::Picture;
using stage::Rect;
using stage::Sprite;

void Rasterizer::measure(std::span<const Sprite> sprites) {
    std::vector<Workers::Task> tasks;
    for (const Sprite& sprite : sprites) {
        const auto [entry, isNew] = pieces_.try_emplace({sprite.picture, sprite.text});
        if (!isNew) continue;

        std::vector<Piece>& pieces = entry->second;
        for (const Picture* piece : sprite.picture->pieces) pieces.push_back({piece, {}});
        if (pieces.empty()) pieces.push_back({sprite.picture, {}});
        for (Piece& piece : pieces) {
            tasks.emplace_back([&] { piece.bounds = measureSvg(piece.picture->content(sprite.text)); });
        }
    }
    workers_.run(std::move(tasks));
}

Rect Rasterizer::boundsOf(const Sprite& sprite) const {
    Rect bounds;
    for (const Piece& piece : pieces_.at({sprite.picture, sprite.text})) bounds = bounds.hull(piece.bounds);
    return bounds;
}

void Rasterizer::draw(std::span<const Order> orders, double bandPixels) {
    std::vector<Workers::Task> tasks;
    for (const Order& order : orders) {
        const Rect& area = order.raster->area;
        const double bands = std::ceil(area.width * area.height / bandPixels);
        const double height = std::ceil(area.height / bands);
        for (Rect band{area.x, area.y, area.width, height}; band.y < area.bottom(); band.y += height) {
            tasks.emplace_back([this, &order, rows = band.intersection(area)] { drawBand(order, rows); });
        }
    }
    workers_.run(std::move(tasks));
}

void Rasterizer::drawBand(const Order& order, const Rect& band) const {
    const Sprite& sprite = *order.sprite;
    std::vector<const Picture*> inSight;
    for (const Piece& piece : pieces_.at({sprite.picture, sprite.text})) {
        if (!(order.matrix * piece.bounds).intersection(band).empty()) inSight.push_back(piece.picture);
    }
    if (!inSight.empty()) drawSvg(contentOf(inSight, sprite.text), order.matrix, *order.raster, band);
}

}  // namespace platform
