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

    chooseBanded();
    trimCache();
    drawMissing();
    compose(changed);
    paintedSinceRest_ = true;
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
    const auto entry = cache_.try_emplace(key, Entry{{nullptr, area}, 0, false, nullptr}).first;
    entry->second.lastUsed = paintings_;
    return entry;
}

size_t Painter::cachedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : cache_) {
        if (!entry.banded) bytes += bytesFor(entry.raster.area);
    }
    return bytes;
}

/// Keeps what this painting needs whole within the cache's budget. Beyond it, the largest of the pictures
/// that are not at hand are banded, so that as few as may be are unpacked anew wherever something changes.
void Painter::chooseBanded() {
    size_t total = 0;
    std::vector<Cache::iterator> missing;
    std::set<const Key*> seen;
    for (const Layer& layer : layers_) {
        if (!seen.insert(&layer.cached->first).second) continue;
        Entry& entry = layer.cached->second;
        if (!entry.raster.surface) {
            if (std::optional<Raster> waiting = reclaim(layer.cached->first);
                waiting && waiting->area == entry.raster.area) {
                const std::lock_guard lock(cacheMutex_);
                entry.raster = std::move(*waiting);
            }
        }
        total += bytesFor(entry.raster.area);
        // A glow is made from the whole drawing.
        if (!entry.raster.surface && !layer.sprite.glow) {
            missing.push_back(layer.cached);
        } else {
            entry.banded = false;
            entry.packed.reset();
        }
    }
    std::ranges::sort(missing, std::ranges::greater{},
                      [](Cache::iterator entry) { return pixelsIn(entry->second.raster.area); });
    const size_t budget = cachedScreens * bytesFor(screen_);
    for (const Cache::iterator entry : missing) {
        // One banded before keeps what it was set down from.
        entry->second.banded = total > budget;
        if (entry->second.banded) {
            total -= bytesFor(entry->second.raster.area);
        } else {
            entry->second.packed.reset();
        }
    }
}

/// Drops the rasters that have gone unused longest, but never one that this painting needs.
void Painter::trimCache() {
    const auto screen = static_cast<double>(bytesFor(screen_));
    const size_t budget = cachedScreens * bytesFor(screen_);
    {
        // A banded picture that is no longer needed holds nothing that the packed cache does not.
        const std::lock_guard lock(cacheMutex_);
        std::erase_if(cache_, [this](const auto& entry) {
            return entry.second.banded && entry.second.lastUsed < paintings_;
        });
    }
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
        // A painting that bands its pictures is as large as the cache already.
        const bool banding =
            std::ranges::any_of(cache_, [](const auto& entry) { return entry.second.banded; });
        const double room = std::max(
            0., (cachedScreens + (banding ? 0 : leavingScreens)) * screen - static_cast<double>(total));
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
    // What was packed is unpacked by all threads at once, a few rows each, and the rest is drawn. A banded
    // picture stays packed.
    std::vector<std::pair<Raster*, Unpacking>> unpacking;
    std::vector<Rasterizer::Order> orders;
    std::vector<Rasterizer::BandedOrder> banded;
    std::vector<Cache::iterator> bandedEntries;
    for (const Layer& layer : layers_) {
        Entry& entry = layer.cached->second;
        Raster& raster = entry.raster;
        if (raster.surface || (entry.banded && entry.packed)) continue;
        std::shared_ptr<const PackedRaster> packed = packed_.find(layer.cached->first);
        if (packed && packed->area != raster.area) packed.reset();
        if (entry.banded) {
            if (packed) {
                entry.packed = std::move(packed);
            } else if (std::ranges::find(bandedEntries, layer.cached) == bandedEntries.end()) {
                banded.push_back({&layer.sprite, layer.cached->first.matrix, raster.area});
                bandedEntries.push_back(layer.cached);
            }
        } else if (packed) {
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

    const double bandPixels = pixelsIn(screen_) / bandsPerScreen;
    rasterizer_.draw(orders, bandPixels);
    for (const Rasterizer::Order& order : orders) {
        if (order.sprite->glow) turnIntoGlow(*order.raster, *order.sprite->glow, stretch_.d);
    }

    // Each band of a banded picture is packed as soon as it is drawn, quickly, for this is the player's time.
    std::vector<std::vector<PackedRaster>> bands(banded.size());
    for (size_t order = 0; order < banded.size(); ++order) {
        bands[order].resize(Rasterizer::bandsOf(banded[order].area, bandPixels).size());
    }
    rasterizer_.drawBanded(banded, bandPixels, [&bands](size_t order, size_t band, Raster rows) {
        bands[order][band] = pack(rows, Packing::quick);
    });
    for (size_t order = 0; order < banded.size(); ++order) {
        Packing packing(banded[order].area);
        for (const PackedRaster& band : bands[order]) packing.add(band);
        auto packed = std::make_shared<const PackedRaster>(std::move(packing).done());
        packed_.put(bandedEntries[order]->first, packed);
        bandedEntries[order]->second.packed = std::move(packed);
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
    const auto banded = [&](const Layer& layer, const Rect& band) {
        return layer.cached->second.banded && !layer.area().intersection(band).empty();
    };
    // The banded pictures are unpacked a band of the canvas at a time, by all threads at once, and let go of
    // once set down, so that none lies whole in memory.
    const bool inBands =
        std::ranges::any_of(layers_, [&](const Layer& layer) { return banded(layer, area); });
    for (const Rect& band :
         inBands ? Rasterizer::bandsOf(area, pixelsIn(screen_) / bandsPerScreen) : std::vector{area}) {
        std::vector<std::optional<Unpacking>> unpacking(layers_.size());
        std::vector<Workers::Task> tasks;
        for (size_t index = 0; index < layers_.size(); ++index) {
            const Layer& layer = layers_[index];
            if (!banded(layer, band)) continue;
            const Rect rows = layer.area().intersection(band);
            unpacking[index].emplace(layer.cached->second.packed, rows.y - layer.shift.f,
                                     rows.bottom() - layer.shift.f);
            for (size_t run = 0; run < unpacking[index]->runs(); ++run) {
                tasks.emplace_back([&runs = *unpacking[index], run] { runs.unpack(run); });
            }
        }
        rasterizer_.share(std::move(tasks));
        std::vector<Raster> unpacked(layers_.size());
        for (size_t index = 0; index < layers_.size(); ++index) {
            if (unpacking[index]) unpacked[index] = std::move(*unpacking[index]).done();
        }

        cairo_save(cr);
        cairo_rectangle(cr, band.x, band.y, band.width, band.height);
        cairo_clip(cr);
        cairo_paint(cr);
        for (size_t index = 0; index < layers_.size(); ++index) {
            const Layer& layer = layers_[index];
            if (layer.area().intersection(band).empty()) continue;
            const Raster& raster = unpacking[index] ? unpacked[index] : layer.raster();
            const Rect place = layer.shift * raster.area;
            cairo_set_source_surface(cr, raster.surface.get(), place.x, place.y);
            cairo_paint_with_alpha(cr, layer.sprite.alpha);
        }
        cairo_restore(cr);
    }
    cairo_surface_flush(canvas_.get());
}

void Painter::foresee(Foresight foresight) {
    // The game has come to rest after a painting: what this thread kept for its words may go.
    if (std::exchange(paintedSinceRest_, false)) forgetFonts();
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
        // All is drawn ahead that can be.
        if (finished) forgetFonts();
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
