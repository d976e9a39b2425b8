// What the wanderer does next: of all that it could do where it stands, what it has left undone the longest.
// Going back is one such thing, so it works through a page, leaves, and comes round to every page in turn. A
// tap counts as new on each frame of its prop, which carries it along chains of taps, and an item on a target
// counts as new after any progress in that place.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <unordered_map>
#include <vector>

#include "tools/finger.h"

namespace tools {

struct Move {
    enum class Kind {
        tap,
        leave,    ///< A tap that goes back, or closes a panel.
        use,      ///< The item, or the bare finger, on the clip.
        examine,  ///< Opens the item's close-up.
        answer,   ///< Opens the lock that the clip is a piece of.
    };

    Kind kind;
    std::uint64_t key;  ///< Under which it is remembered.
    ClipId clip{};
    scene::ItemId item{};
};

/// The lock that a clip of the level is a piece of, if any.
const stage::Clip* lockRound(const stage::Clip& piece, const scene::Level& level);
/// The items whose close-ups could be opened now.
std::vector<scene::ItemId> examinable(const scene::Level& level);

class Curiosity {
public:
    explicit Curiosity(std::mt19937_64& random) : random_(random) {}

    /// Begins a move, and says whether the level has come on since the last.
    bool takeStock(const scene::Level& level);
    /// How many moves have gone by without progress.
    long movesInVain() const { return now_ - lastProgress_; }

    std::optional<Move> choose(const scene::Level& level, std::span<const Reach> within);
    void note(const Move& move, bool carriedThrough);

private:
    /// A count of moves. Two values lie before the first move.
    using Moment = long;
    static constexpr Moment never = 0;
    static constexpr Moment longAgo = 1;

    std::vector<Move> movesIn(const scene::Level& level, std::span<const Reach> within);
    scene::ItemId stalestItem(std::uint64_t target, const scene::Level& level) const;
    Moment lastDone(std::uint64_t key) const;
    Moment lastMade(const Move& move) const;

    std::mt19937_64& random_;
    Moment now_ = longAgo;
    std::unordered_map<std::uint64_t, Moment> done_;

    size_t extent_ = 0;
    Moment lastProgress_ = never;
    std::uint64_t place_ = 0;  ///< The page, or a panel over it.
    Moment arrival_ = never;
    std::unordered_map<std::uint64_t, Moment> progressAt_;  ///< When each place last saw progress.
};

}  // namespace tools
