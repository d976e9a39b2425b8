// Swap puzzles: rows of tiles, of which any two in a row change places when pressed one after the other.
#include <utility>

#include "puzzles/mechanism.h"
#include "scene/level.h"

namespace puzzles {
namespace {

class Swaps : public Mechanism {
public:
    Swaps(const SwapTiles& tiles, const scene::Cue& cue)
        : tiles_(tiles),
          host_(cue.level.host()),
          rowLength_(static_cast<int>(tiles.rows.front().target.size())),
          pending_(tiles.rows.size()) {
        for (const SwapTiles::Row& row : tiles.rows) addPieces(cue.clip, row.prefix, rowLength_, rowLength_);
    }

    void startfun() override {
        const Arrangement start = tiles_.start.empty() ? host_.generateRandom(1, rowLength_) : tiles_.start;
        for (int row = 0; row < std::ssize(tiles_.rows); ++row) arrange(start, row * rowLength_);
    }

    bool click_fun(int index) override {
        stage::Clip& tile = piece(index);
        stage::Clip*& pending = pending_[index / rowLength_];
        if (stage::Clip* const first = std::exchange(pending, nullptr)) {
            const int firstFrame = first->frame();
            first->showFrame(tile.frame());
            tile.showFrame(firstFrame);
        } else {
            pending = &tile;
        }
        return true;
    }

    bool success() const override {
        for (int row = 0; row < std::ssize(tiles_.rows); ++row) {
            if (!shows(tiles_.rows[row].target, row * rowLength_)) return false;
        }
        return true;
    }

private:
    const SwapTiles& tiles_;
    scene::Host& host_;
    int rowLength_;
    std::vector<stage::Clip*> pending_;  ///< For each row, the tile that waits for a second.
};

}  // namespace

std::unique_ptr<Mechanism> makeMechanism(const SwapTiles& tiles, const scene::Cue& cue) {
    return std::make_unique<Swaps>(tiles, cue);
}

}  // namespace puzzles
