#include "platform/painter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using stage::Matrix;
using stage::Rect;
using stage::Sprite;

/// How many screenfuls of pixels the cache holds, and what an entry is reckoned to cost beside its pixels.
constexpr double cachedScreens = 7;
constexpr size_t entryBytes = 4096;

}  // namespace

Painter::Painter(int width, int height)
    : screen_{0, 0, static_cast<double>(width), static_cast<double>(height)},
      stretch_(Matrix::scaling(width / stage::stageArea.width, height / stage::stageArea.height)),
      canvas_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {}

Rect Painter::paint(const std::vector<Sprite>& sprites) {
    if (paintings_ > 0 && std::ranges::equal(sprites, layers_, {}, {}, &Layer::sprite)) return {};

    ++paintings_;
    std::vector<Layer> layers;
    for (const Sprite& sprite : sprites) layers.push_back(layerFor(sprite));

    const Rect changed = paintings_ == 1 ? screen_ : changedArea(layers).intersection(screen_);
    layers_ = std::move(layers);
    if (!changed.empty()) compose(changed);
    trimCache();
    return changed;
}

Painter::Layer Painter::layerFor(const Sprite& sprite) {
    // What moves is drawn whole about its origin, and that one raster is set down wherever it goes.
    Matrix matrix = stretch_ * sprite.matrix;
    Matrix shift;
    if (sprite.mobile) {
        shift = Matrix::translation(std::round(matrix.e), std::round(matrix.f));
        matrix.e = matrix.f = 0;
    }
    const Raster& raster = rasterFor(sprite, matrix);
    return {sprite, raster.surface.get(), shift * raster.area};
}

const Raster& Painter::rasterFor(const Sprite& sprite, const Matrix& matrix) {
    const Key key{sprite.picture, matrix, sprite.text, sprite.glow, sprite.mobile};
    auto entry = cache_.find(key);
    if (entry == cache_.end()) entry = cache_.emplace(key, Entry{draw(sprite, matrix)}).first;
    entry->second.lastUsed = paintings_;
    return entry->second.raster;
}

Raster Painter::draw(const Sprite& sprite, const Matrix& matrix) {
    if (sprite.glow) {
        Sprite plain = sprite;
        plain.glow.reset();
        return glowRound(rasterFor(plain, matrix), *sprite.glow, stretch_.d);
    }

    const auto content = [&] { return sprite.picture->content(sprite.text); };
    auto bounds = bounds_.find({sprite.picture, sprite.text});
    if (bounds == bounds_.end() && sprite.mobile) {
        bounds = bounds_.insert({{sprite.picture, sprite.text}, measureSvg(content())}).first;
    }
    if (bounds != bounds_.end()) {
        Rect area = wholePixels((matrix * bounds->second).grown(1));
        if (!sprite.mobile) area = area.intersection(screen_);
        return area.empty() ? Raster{} : drawSvg(content(), matrix, area);
    }
    return drawSvg(content(), matrix, screen_);
}

/// Leaves out what the old and the new list begin and end with in common.
Rect Painter::changedArea(const std::vector<Layer>& layers) const {
    const auto same = [](const Layer& a, const Layer& b) { return a.sprite == b.sprite; };
    const auto [oldFirst, newFirst] = std::ranges::mismatch(layers_, layers, same);
    const auto [oldLast, newLast] = std::mismatch(layers_.rbegin(), std::reverse_iterator(oldFirst),
                                                  layers.rbegin(), std::reverse_iterator(newFirst), same);
    Rect changed;
    const auto include = [&](const Layer& layer) { changed = changed.hull(layer.area); };
    std::for_each(oldFirst, oldLast.base(), include);
    std::for_each(newFirst, newLast.base(), include);
    return changed;
}

void Painter::compose(const Rect& area) {
    const Context context(cairo_create(canvas_.get()));
    cairo_t* const cr = context.get();
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_paint(cr);
    for (const Layer& layer : layers_) {
        if (layer.area.intersection(area).empty()) continue;
        cairo_set_source_surface(cr, layer.surface, layer.area.x, layer.area.y);
        cairo_paint_with_alpha(cr, layer.sprite.alpha);
    }
    cairo_surface_flush(canvas_.get());
}

/// Drops the rasters that have gone unused longest, but never one that is on the canvas.
void Painter::trimCache() {
    std::vector<decltype(cache_)::iterator> entries;
    size_t total = 0;
    for (auto entry = cache_.begin(); entry != cache_.end(); ++entry) {
        total += entryBytes + entry->second.raster.bytes();
        if (entry->second.lastUsed < paintings_) entries.push_back(entry);
    }
    std::ranges::sort(entries, {}, [](const auto& entry) { return entry->second.lastUsed; });

    const auto budget = static_cast<size_t>(cachedScreens * screen_.width * screen_.height * 4);
    for (auto entry = entries.begin(); entry != entries.end() && total > budget; ++entry) {
        total -= entryBytes + (*entry)->second.raster.bytes();
        cache_.erase(*entry);
    }
}

bool Painter::writePng(const std::filesystem::path& file) const {
    return cairo_surface_write_to_png(canvas_.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
