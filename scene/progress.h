// All that a level remembers of what the player has done. Pages and props are rebuilt from this.
#pragma once

#include <bitset>
#include <set>
#include <utility>
#include <vector>

#include "scene/terms.h"

namespace scene {

class Progress {
public:
    bool has(FlagId flag) const { return flags_.test(flag.index); }
    void set(FlagId flag) { flags_.set(flag.index); }

    /// The taken flags. An item that comes in pieces counts as taken with its first.
    bool taken(ItemId item) const { return taken_.test(item.number); }
    bool taken(ItemId item, int piece) const { return pieces_.contains({item.number, piece}); }
    void take(ItemId item) { taken_.set(item.number); }
    void take(ItemId item, int piece) {
        take(item);
        pieces_.emplace(item.number, piece);
    }

    /// How many pieces of an item were ever taken.
    int gtcout(ItemId item) const {
        return static_cast<int>(std::ranges::count(pieces_, item.number, &std::pair<int, int>::first));
    }
    /// How many pieces of the level's stack item are held now.
    int gcout(ItemId item) const { return gtcout(item) - piecesSpent_; }
    void spendPiece() { ++piecesSpent_; }

    /// The numbers found as clues, each once, in the order of finding.
    const std::vector<int>& pusharray() const { return pusharray_; }
    void noteClue(int number) {
        if (std::ranges::find(pusharray_, number) == pusharray_.end()) pusharray_.push_back(number);
    }

    /// Grows with everything that is remembered here.
    size_t extent() const {
        return flags_.count() + taken_.count() + pieces_.size() + piecesSpent_ + pusharray_.size();
    }

private:
    std::bitset<128> flags_;
    std::bitset<64> taken_;
    std::set<std::pair<int, int>> pieces_;
    int piecesSpent_ = 0;
    std::vector<int> pusharray_;
};

}  // namespace scene
