#include "platform/painter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/workers.h"

namespace platform {
namespace {

using stage::Matrix;
using stage::Rect;
using stage::Sprite;

/// Drawing ahead cuts a picture into the same bands, so that it comes out the same to the last bit. It stops
/// for the player between bands.
constexpr int bandsPerScreen = 6;
/// How many screenfuls of rasters that have been let go of may wait to be packed, at the least one raster.
/// They are packed at the first quiet moment, so few are waiting at any time.
constexpr double leavingScreens = 0.5;
/// In screenfuls. A larger moving picture is drawn anew wherever it goes.
constexpr int largestWholeRaster = 2;

double pixelsIn(const Rect& area) { return area.width * area.height; }

/// What a raster is reckoned to cost, with its entry in the cache.
size_t bytesFor(const Rect& area) { return static_cast<size_t>(pixelsIn(area)) * 4 + 1024; }

/// The area of all the layers but those that both lists begin and end with.
template <class Layer>
Rect changedArea(const std::vector<Layer>& before, const std::vector<Layer>& after) {
    const auto same = [](const Layer& a, const Layer& b) { return a.sprite == b.sprite; };
    const auto [oldFirst, newFirst] = std::ranges::mismatch(before, after, same);
    const auto [oldLast, newLast] = std::mismatch(before.rbegin(), std::reverse_iterator(oldFirst),
                                                  after.rbegin(), std::reverse_iterator(newFirst), same);
    Rect changed;
    const auto include = [&](const Layer& layer) { changed = changed.hull(layer.area()); };
    std::for_each(oldFirst, oldLast.base(), include);
    std::for_each(newFirst, newLast.base(), include);
    return changed;
}

void collectPictures(const stage::Symbol& symbol, std::set<const stage::Symbol*>& seen,
                     std::vector<Sprite>& out) {
    if (!seen.insert(&symbol).second) return;
    for (const stage::Part& part : symbol.parts) {
        if (part.symbol) collectPictures(*part.symbol, seen, out);
        if (part.picture) out.push_back({part.picture, {}, 1, symbol.text, std::nullopt, false});
    }
}

}  // namespace

Painter::Painter(int width, int height)
    : Painter(Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height))) {}

Painter::Painter(Surface canvas)
    : screen_{0, 0, static_cast<double>(cairo_image_surface_get_width(canvas.get())),
              static_cast<double>(cairo_image_surface_get_height(canvas.get()))},
      stretch_(
          Matrix::scaling(screen_.width / stage::stageArea.width, screen_.height / stage::stageArea.height)),
      canvas_(std::move(canvas)),
      packed_(static_cast<size_t>(packedScreens * static_cast<double>(bytesFor(screen_)))),
      ahead_([this](std::stop_token stop) { drawAhead(stop); }) {}

Rect Painter::paint(const std::vector<Sprite>& sprites) {
    if (paintings_ > 0 && sprites == sprites_) return {};
    ++paintings_;
    sprites_ = sprites;

    rasterizer_.measure(sprites);
    std::vector<Layer> layers;
    for (const Sprite& sprite : sprites) {
        if (std::optional<Layer> layer = layerFor(sprite)) layers.push_back(std::move(*layer));
    }
    const Rect changed = paintings_ == 1 ? screen_ : changedArea(layers_, layers).intersection(screen_);
    layers_ = std::move(layers);
    if (changed.empty()) return {};

    trimCache();
    drawMissing();
    compose(changed);
    {
        const std::lock_guard lock(aheadMutex_);
        painted_ = true;
    }
    return changed;
}

void Painter::prepare(const stage::Art& art) {
    std::set<const stage::Symbol*> seen;
    std::vector<Sprite> pictures;
    collectPictures(*art.root().symbol, seen, pictures);
    rasterizer_.measure(pictures);
}

std::optional<Painter::Layer> Painter::layerFor(const Sprite& sprite) {
    const std::optional<Placing> placing = placingOf(sprite, rasterizer_.boundsOf(sprite));
    if (!placing) return std::nullopt;
    return Layer{sprite, reserve(placing->key, placing->area), placing->shift};
}

std::optional<Painter::Placing> Painter::placingOf(const Sprite& sprite, const Rect& bounds) const {
    Key key{sprite.picture, stretch_ * sprite.matrix, sprite.text, std::nullopt, false};
    Rect area = wholePixels(key.matrix * bounds);
    if (bounds.empty() || area.intersection(screen_).empty()) return std::nullopt;

    // What moves is drawn whole about its origin, and that one raster is set down wherever it goes.
    Matrix shift;
    key.whole = sprite.mobile && pixelsIn(area) <= largestWholeRaster * pixelsIn(screen_);
    if (key.whole) {
        shift = Matrix::translation(std::round(key.matrix.e), std::round(key.matrix.f));
        key.matrix.e = key.matrix.f = 0;
    }
    area = key.whole ? wholePixels(key.matrix * bounds) : area.intersection(screen_);
    if (area.empty()) return std::nullopt;

    if (sprite.glow) area = area.grown(glowReach(*sprite.glow, stretch_.d));
    key.glow = sprite.glow;
    return Placing{std::move(key), area, shift};
}

/// Makes sure of a place in the cache for this painting.
Painter::Cache::iterator Painter::reserve(const Key& key, const Rect& area) {
    const std::lock_guard lock(cacheMutex_);
    const auto entry = cache_.try_emplace(key, Entry{{nullptr, area}}).first;
    entry->second.lastUsed = paintings_;
    return entry;
}

size_t Painter::cachedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : cache_) bytes += bytesFor(entry.raster.area);
    return bytes;
}

/// Drops the rasters that have gone unused longest, but never one that this painting needs.
void Painter::trimCache() {
    const auto screen = static_cast<double>(bytesFor(screen_));
    const size_t budget = cachedScreens * bytesFor(screen_);
    size_t total = cachedBytes();
    std::vector<std::pair<Key, Raster>> leaving;
    if (total > budget) {
        std::vector<Cache::iterator> unused;
        for (auto entry = cache_.begin(); entry != cache_.end(); ++entry) {
            if (entry->second.lastUsed < paintings_) unused.push_back(entry);
        }
        // Of one age, the small go first: a backdrop takes the longest to draw again.
        std::ranges::sort(unused, {}, [](Cache::iterator entry) {
            return std::pair(entry->second.lastUsed, pixelsIn(entry->second.raster.area));
        });
        const std::lock_guard lock(cacheMutex_);
        for (auto entry = unused.begin(); entry != unused.end() && total > budget; ++entry) {
            total -= bytesFor((*entry)->second.raster.area);
            if ((*entry)->second.raster.surface) {
                leaving.emplace_back((*entry)->first, std::move((*entry)->second.raster));
            }
            cache_.erase(*entry);
        }
    }

    // The thread that draws ahead packs them when the game is still. Those that waited longest go first.
    // What waits comes on top of what this painting needs, so while that is more than the budget, what has
    // no room to wait is packed now, quickly.
    std::vector<std::pair<Key, Raster>> packing;
    {
        const std::lock_guard lock(aheadMutex_);
        for (auto& [key, raster] : leaving) {
            if (!packed_.contains(key)) leaving_.emplace_back(std::move(key), std::move(raster));
        }
        // One that this painting needs is taken back before long.
        const auto needed = [this](const std::pair<Key, Raster>& waiting) {
            return cache_.contains(waiting.first);
        };
        double waiting = 0;
        for (const auto& entry : leaving_) {
            if (!needed(entry)) waiting += static_cast<double>(bytesFor(entry.second.area));
        }
        const double room =
            std::max(0., (cachedScreens + leavingScreens) * screen - static_cast<double>(total));
        for (auto entry = leaving_.begin(); entry != leaving_.end();) {
            const bool over = waiting > leavingScreens * screen && leaving_.size() > 1;
            if (needed(*entry) || !(over || waiting > room)) {
                ++entry;
                continue;
            }
            waiting -= static_cast<double>(bytesFor(entry->second.area));
            if (!over) packing.push_back(std::move(*entry));
            entry = leaving_.erase(entry);
        }
    }
    std::vector<Workers::Task> tasks;
    for (auto& [key, raster] : packing) {
        tasks.emplace_back([this, &key, &raster] {
            if (!packed_.contains(key)) packed_.put(key, pack(raster, Packing::quick));
        });
    }
    rasterizer_.share(std::move(tasks));
}

void Painter::drawMissing() {
    // What was packed is unpacked by all threads at once, a few rows each, and the rest is drawn.
    std::vector<std::pair<Raster*, Unpacking>> unpacking;
    std::vector<Rasterizer::Order> orders;
    for (const Layer& layer : layers_) {
        Raster& raster = layer.cached->second.raster;
        if (raster.surface) continue;
        if (std::optional<Raster> waiting = reclaim(layer.cached->first);
            waiting && waiting->area == raster.area) {
            const std::lock_guard lock(cacheMutex_);
            raster = std::move(*waiting);
        } else if (std::shared_ptr<const PackedRaster> packed = packed_.find(layer.cached->first);
                   packed && packed->area == raster.area) {
            unpacking.emplace_back(&raster, Unpacking(std::move(packed)));
        } else {
            const std::lock_guard lock(cacheMutex_);
            raster = blankRaster(raster.area);
            orders.push_back({&layer.sprite, layer.cached->first.matrix, &raster});
        }
    }
    std::vector<Workers::Task> tasks;
    for (const auto& [raster, runs] : unpacking) {
        for (size_t run = 0; run < runs.runs(); ++run) tasks.emplace_back([&runs, run] { runs.unpack(run); });
    }
    rasterizer_.share(std::move(tasks));
    for (auto& [raster, runs] : unpacking) {
        Raster unpacked = std::move(runs).done();
        const std::lock_guard lock(cacheMutex_);
        *raster = std::move(unpacked);
    }

    rasterizer_.draw(orders, pixelsIn(screen_) / bandsPerScreen);
    for (const Rasterizer::Order& order : orders) {
        if (order.sprite->glow) turnIntoGlow(*order.raster, *order.sprite->glow, stretch_.d);
    }
}

/// A raster that was let go of and is still waiting to be packed.
std::optional<Raster> Painter::reclaim(const Key& key) {
    const std::lock_guard lock(aheadMutex_);
    const auto waiting = std::ranges::find(leaving_, key, &std::pair<Key, Raster>::first);
    if (waiting == leaving_.end()) return std::nullopt;
    Raster raster = std::move(waiting->second);
    leaving_.erase(waiting);
    return raster;
}

void Painter::compose(const Rect& area) {
    const Context context(cairo_create(canvas_.get()));
    cairo_t* const cr = context.get();
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_paint(cr);
    for (const Layer& layer : layers_) {
        const Rect place = layer.area();
        if (place.intersection(area).empty()) continue;
        cairo_set_source_surface(cr, layer.raster().surface.get(), place.x, place.y);
        cairo_paint_with_alpha(cr, layer.sprite.alpha);
    }
    cairo_surface_flush(canvas_.get());
}

void Painter::foresee(Foresight foresight) {
    const std::lock_guard lock(aheadMutex_);
    if (foresight) {
        foresight_ = std::move(foresight);
        ++round_;
    }
    paused_ = false;
    aheadWaiting_.notify_all();
}

void Painter::pauseForesight() {
    const std::lock_guard lock(aheadMutex_);
    paused_ = true;
    ++round_;
}

bool Painter::waitForForesight(stage::Duration limit) {
    std::unique_lock lock(aheadMutex_);
    return aheadDone_.wait_for(lock, limit,
                               [this] { return !busy_ && (paused_ || (!foresight_ && leaving_.empty())); });
}

void Painter::drawAhead(std::stop_token stop) {
    // It works only while the player does nothing, and then the player's own drawing comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(19, getpriority(PRIO_PROCESS, 0) + 5));

    std::unique_lock lock(aheadMutex_);
    for (;;) {
        busy_ = false;
        aheadDone_.notify_all();
        aheadWaiting_.wait(lock, stop, [this] { return !paused_ && (foresight_ || !leaving_.empty()); });
        if (stop.stop_requested()) return;
        busy_ = true;
        // What a painting drew with is free now, but the heaps keep it. The first quiet moment after one
        // hands it back, before anything is drawn ahead; else the heaps would grow from tap to tap.
        if (std::exchange(painted_, false)) {
            lock.unlock();
            giveBackFreeMemory();
            lock.lock();
            continue;
        }
        const std::uint64_t round = round_;
        const auto goOn = [this, round, &stop] { return round_ == round && !stop.stop_requested(); };

        if (!leaving_.empty()) {
            auto [key, raster] = std::move(leaving_.front());
            leaving_.pop_front();
            lock.unlock();
            if (!packed_.contains(key)) packed_.put(key, pack(raster));
            lock.lock();
            continue;
        }

        Foresight foresight = std::exchange(foresight_, nullptr);
        lock.unlock();
        std::optional<std::vector<Sprite>> sprites;
        bool finished = false;
        try {
            while (goOn() && !finished) {
                sprites = foresight();
                finished = !sprites;
                if (sprites && drawAhead(*sprites, goOn)) sprites.reset();
            }
        } catch (const std::exception&) {
            // It was only a guess. Whatever cannot be drawn fails when it is shown.
            finished = true;
        }
        lock.lock();
        // Held up by the player, it takes up again from the outcome that it was drawing, unless a new one
        // has come.
        if (!finished && !foresight_) {
            foresight_ = [first = std::move(sprites), rest = std::move(foresight)]() mutable {
                return first ? std::exchange(first, std::nullopt) : rest();
            };
        }
    }
}

bool Painter::drawAhead(const std::vector<Sprite>& sprites, const std::function<bool()>& goOn) {
    for (const Sprite& sprite : sprites) {
        if (!goOn()) return false;
        const std::optional<Rect> bounds = rasterizer_.measuredBounds(sprite);
        if (!bounds) continue;
        const std::optional<Placing> placing = placingOf(sprite, *bounds);
        if (!placing || packed_.contains(placing->key)) continue;
        {
            const std::lock_guard lock(cacheMutex_);
            const auto cached = cache_.find(placing->key);
            if (cached != cache_.end() && cached->second.raster.surface) continue;
        }
        // Each band is packed as soon as it is drawn, so that the whole picture never lies here unpacked. A
        // glow needs the whole drawing.
        const std::optional<Raster> whole =
            sprite.glow ? std::optional(blankRaster(placing->area)) : std::nullopt;
        Packing packing(placing->area);
        for (const Rect& band : Rasterizer::bandsOf(placing->area, pixelsIn(screen_) / bandsPerScreen)) {
            if (!goOn()) return false;
            if (whole) {
                rasterizer_.drawAlone({&sprite, placing->key.matrix, &*whole}, band);
                continue;
            }
            const Raster rows = blankRaster(band);
            rasterizer_.drawAlone({&sprite, placing->key.matrix, &rows}, band);
            packing.add(rows);
        }
        if (whole) {
            turnIntoGlow(*whole, *sprite.glow, stretch_.d);
            packing.add(*whole);
        }
        packed_.put(placing->key, std::move(packing).done());
        ++foreseen_;
        // Drawing a large picture leaves much free memory in this thread's heap, which would still be held
        // when the player's next painting needs its own.
        if (pixelsIn(placing->area) >= pixelsIn(screen_) / bandsPerScreen) giveBackFreeMemory();
    }
    return true;
}

bool Painter::writePng(const std::filesystem::path& file) const {
    return cairo_surface_write_to_png(canvas_.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
