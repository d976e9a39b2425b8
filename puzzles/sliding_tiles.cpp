// The sliding-tile puzzle: eight tiles on nine cells, which are joined by tracks rather than set in a grid.
#include <array>
#include <optional>
#include <utility>

#include "puzzles/mechanism.h"
#include "scene/level.h"

namespace puzzles {
namespace {

/// The cells that are linked to each cell.
constexpr std::array<std::array<int, 4>, SlidingTiles::cells> a{{
    {2, 3, 4},
    {1, 3, 5},
    {1, 2, 9},
    {1, 7, 9},
    {2, 8, 9},
    {7, 8, 9},
    {4, 6, 8},
    {5, 6, 7},
    {3, 4, 5, 6},
}};

class Slides : public Mechanism {
public:
    Slides(const SlidingTiles& tiles, const scene::Cue& cue) : tiles_(tiles), host_(cue.level.host()) {
        addPieces(cue.clip, SlidingTiles::prefix, SlidingTiles::cells, SlidingTiles::cells);
    }

    void startfun() override { arrange(host_.generateRandom(1, SlidingTiles::cells)); }

    bool click_fun(int index) override {
        const std::optional<int> from = std::exchange(pending_, std::nullopt);
        if (!from) {
            pending_ = index;
            return false;
        }
        stage::Clip& to = piece(index);
        if (to.frame() != SlidingTiles::empty || !SlidingTiles::linked(*from + 1, index + 1)) return false;
        to.showFrame(piece(*from).frame());
        piece(*from).showFrame(SlidingTiles::empty);
        return true;
    }

    bool success() const override { return shows(tiles_.target); }
    bool staysLive() const override { return true; }

private:
    const SlidingTiles& tiles_;
    scene::Host& host_;
    std::optional<int> pending_;  ///< The index of the cell pressed first.
};

}  // namespace

bool SlidingTiles::linked(int one, int other) { return std::ranges::count(a[one - 1], other) > 0; }

std::unique_ptr<Mechanism> makeMechanism(const SlidingTiles& tiles, const scene::Cue& cue) {
    return std::make_unique<Slides>(tiles, cue);
}

}  // namespace puzzles
