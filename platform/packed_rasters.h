// Rasters packed small, for the pictures that are not on the screen but may soon be again: those that the
// painter has let go of, and those drawn ahead of a tap. Unpacking one takes a few milliseconds, where
// drawing it again can take hundreds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/raster.h"

namespace platform {

struct PackedRaster {
    /// Runs of whole rows, top first, each packed by itself.
    std::vector<char> bytes;
    struct Run {
        int rows;
        int bytes;
    };
    std::vector<Run> runs;
    stage::Rect area;
};

/// Packs a raster a few rows at a time, so that no more than those rows need be unpacked at once, and
/// several threads can share the unpacking.
class Packing {
public:
    /// A run holds this many bytes of pixels at most, and one row at the least.
    static constexpr size_t runBytes = 256 * 1024;
    /// A quick packing is for the player's time. A thorough one takes about six times as long and leaves a
    /// fifth fewer bytes to keep, and unpacks as quickly; it is for quiet moments.
    enum Effort { quick, thorough };

    explicit Packing(const stage::Rect& area, Effort effort = thorough)
        : packed_{{}, {}, area}, effort_(effort), nextRow_(area.y) {}

    /// The next rows of the raster, which cover its whole width. Throws std::logic_error if they are not
    /// those.
    void add(const Raster& rows);
    /// The same, packed already.
    void add(const PackedRaster& rows);
    /// Throws std::logic_error if rows are missing.
    PackedRaster done() &&;

private:
    PackedRaster packed_;
    Effort effort_;
    double nextRow_;
};

/// Unpacks a raster run by run. Different runs may be unpacked on different threads at once.
class Unpacking {
public:
    /// Throws std::runtime_error if the runs do not fit the area and the bytes.
    explicit Unpacking(std::shared_ptr<const PackedRaster> packed);
    /// Only the runs that hold some of the rows from `top` down to `bottom`, and the raster covers only
    /// theirs. Throws std::runtime_error as above.
    Unpacking(std::shared_ptr<const PackedRaster> packed, double top, double bottom);

    size_t runs() const { return starts_.size(); }
    /// Throws std::runtime_error if the run's bytes are damaged.
    void unpack(size_t run) const;
    /// Once all runs are unpacked.
    Raster done() &&;

private:
    struct Start {
        size_t run;
        size_t bytes;   ///< Where it begins in the packed bytes,
        size_t pixels;  ///< and in the raster's.
    };

    std::shared_ptr<const PackedRaster> packed_;
    Raster raster_;
    std::vector<Start> starts_;
};

PackedRaster pack(const Raster& raster, Packing::Effort effort = Packing::thorough);
/// Throws std::runtime_error if the bytes are not a packed raster of that area.
Raster unpack(const PackedRaster& packed);

/// A bounded store of packed rasters by key, which several threads may share. What has gone unused longest
/// goes first.
template <class Key>
class PackedRasters {
public:
    explicit PackedRasters(size_t budget) : budget_(budget) {}

    bool contains(const Key& key) const {
        const std::lock_guard lock(mutex_);
        return entries_.contains(key);
    }

    void put(const Key& key, PackedRaster packed) {
        put(key, std::make_shared<const PackedRaster>(std::move(packed)));
    }

    /// The same, shared with others that hold it.
    void put(const Key& key, const std::shared_ptr<const PackedRaster>& shared) {
        const std::lock_guard lock(mutex_);
        if (shared->bytes.size() > budget_) return;
        if (const auto old = entries_.find(key); old != entries_.end()) drop(old);
        bytes_ += shared->bytes.size();
        entries_.insert_or_assign(key, Entry{shared, ++uses_});
        while (bytes_ > budget_) {
            drop(std::ranges::min_element(entries_, {},
                                          [](const auto& entry) { return entry.second.lastUsed; }));
        }
    }

    /// The packed raster, which stays in the store, or null.
    std::shared_ptr<const PackedRaster> find(const Key& key) {
        const std::lock_guard lock(mutex_);
        const auto entry = entries_.find(key);
        if (entry == entries_.end()) return nullptr;
        entry->second.lastUsed = ++uses_;
        return entry->second.packed;
    }

    /// The raster, unpacked. It stays in the store.
    std::optional<Raster> unpacked(const Key& key) {
        const std::shared_ptr<const PackedRaster> packed = find(key);
        if (!packed) return std::nullopt;
        return unpack(*packed);
    }

    size_t bytes() const {
        const std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    struct Entry {
        std::shared_ptr<const PackedRaster> packed;
        std::uint64_t lastUsed;
    };
    using Entries = std::map<Key, Entry>;

    void drop(typename Entries::iterator entry) {
        bytes_ -= entry->second.packed->bytes.size();
        entries_.erase(entry);
    }

    const size_t budget_;
    mutable std::mutex mutex_;
    Entries entries_;
    size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace platform
