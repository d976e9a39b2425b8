/*
 * Remembers under hashed keys when each move was last made, and picks from the moves open now the
 * one with the oldest moment, with chance deciding ties. takeStock must come before choose, as it
 * advances the clock and sets the place, arrival and progress that movesIn mixes into the keys.
 * When one of those changes, the key changes too, so a move becomes new without anything being
 * erased. note then writes the moment that later choices compare.
 */
#include "tools/curiosity.h"

#include <algorithm>
#include <utility>

#include "tools/hash.h"
#include "tools/solver.h"

namespace tools {
namespace {

using scene::ItemId;
using stage::Clip;

bool isTarget(const Clip& clip, const scene::Level& level) {
    return std::ranges::any_of(level.script().rules, [&](const scene::Rule& rule) {
        return clip.answersTo(rule.target) && scene::includes(rule.places, level.placeOf(clip));
    });
}

// Hashes the frames of the clip and of those round it, up to the level's clip, which counts as 0.
// The clip must lie within the level, or the recursion has no end to reach.
std::uint64_t framesRound(const Clip& clip, const scene::Level& level) {
    return &clip == &level.clip() ? 0 : hashOf(framesRound(*clip.parent(), level), clip.frame());
}

}  // namespace

const Clip* lockRound(const Clip& piece, const scene::Level& level) {
    // Starts at the parent, so a lock is not taken for a piece of itself, and the innermost lock
    // wins.
    for (const Clip* clip = piece.parent(); clip != &level.clip(); clip = clip->parent()) {
        if (isLock(*clip, level)) return clip;
    }
    return nullptr;
}

std::vector<ItemId> examinable(const scene::Level& level) {
    std::vector<ItemId> items;
    for (const scene::CloseUp& closeUp : level.script().closeUps) {
        if (level.bar().holds(closeUp.item) && !level.panels().panelvar1()) items.push_back(closeUp.item);
    }
    return items;
}

bool Curiosity::takeStock(const scene::Level& level) {
    // The clock starts at longAgo, so the first move has moment 2, and 0 and 1 keep their special
    // meanings.
    ++now_;
    const std::uint64_t place = hashOf(level.clip().frame(), level.panels().panelvar1());
    // The arrival stays the same for as long as the place does; only a change of place starts a
    // new visit.
    if (std::exchange(place_, place) != place) arrival_ = now_;
    if (extent_ == level.progress().extent()) return false;

    extent_ = level.progress().extent();
    lastProgress_ = progressAt_[place] = now_;
    return true;
}

std::vector<Move> Curiosity::movesIn(const scene::Level& level, std::span<const Reach> within) {
    using enum Move::Kind;
    std::vector<Move> moves;
    const Clip* lastLock = nullptr;
    for (const Reach& reach : within) {
        const Clip& clip = *reach.clip;
        // Discards the moves gathered so far: while this clip is within reach, tapping it is the
        // only choice.
        if (clip.name() == "closeOp") return {{leave, 0, idOf(clip)}};
        if (!isWithin(clip, level.clip()) || level.placeOf(clip) == "inventory") continue;

        const ClipId id = idOf(clip);
        // On a page the level's frame is part of the key, so the same clip counts anew on each
        // page. Elsewhere it is one clip wherever it is met.
        const std::uint64_t key = hashOf(id, level.isOnPage(clip) ? level.clip().frame() : 0);
        if (isTarget(clip, level)) {
            // Progress in this place at move 57 after some at move 40 changes the last part of the
            // hash, and every item is untried on the target again.
            const std::uint64_t target =
                hashOf(key, clip.parent()->frame(), clip.frame(), progressAt_[place_]);
            moves.push_back({use, target, id, stalestItem(target, level)});
        } else if (const Clip* lock = lockRound(clip, level)) {
            // Its pieces are fiddled with whatever they show, and it is answered on every visit.
            moves.push_back({tap, hashOf(key, lock->frame()), id});
            // Neighbouring pieces of one lock offer a single answer between them. The arrival in
            // its key makes it new on the next visit.
            if (std::exchange(lastLock, lock) != lock)
                moves.push_back({answer, hashOf(idOf(*lock), arrival_), id});
        } else if (clip.name() == "back_btn" || scene::numberIn(clip.name(), "close")) {
            moves.push_back({leave, key, id});
        } else {
            moves.push_back({tap, hashOf(key, framesRound(clip, level)), id});
        }
    }
    for (const ItemId item : examinable(level)) moves.push_back({examine, hashOf(item.number), {}, item});
    return moves;
}

/// The item that has gone longest without being tried on a target; the bare finger counts as one.
ItemId Curiosity::stalestItem(std::uint64_t target, const scene::Level& level) const {
    ItemId stalest;
    for (const ItemId item : level.bar().items()) {
        // Ties go to the later item: with the bare finger tried at 30 and two items both at 12,
        // the second item is taken. An untried item also goes before an untried finger.
        if (lastDone(hashOf(target, item.number)) <= lastDone(hashOf(target, stalest.number))) stalest = item;
    }
    return stalest;
}

Curiosity::Moment Curiosity::lastDone(std::uint64_t key) const {
    const auto found = done_.find(key);
    return found == done_.end() ? never : found->second;
}

// An untried move ranks 0, an untried leave 1 and a move already made 2 or more. Leaving therefore
// waits for all that is untried, but comes before repeating things.
Curiosity::Moment Curiosity::lastMade(const Move& move) const {
    if (move.kind == Move::Kind::use && lastDone(hashOf(move.key, move.item.number)) == never) return never;
    // It looks round before it leaves.
    return std::max(lastDone(move.key), move.kind == Move::Kind::leave ? longAgo : never);
}

std::optional<Move> Curiosity::choose(const scene::Level& level, std::span<const Reach> within) {
    std::optional<Move> chosen;
    std::pair<Moment, std::uint64_t> least;
    for (const Move& move : movesIn(level, within)) {
        const std::pair<Moment, std::uint64_t> rank{lastMade(move), random_()};
        if (chosen && rank > least) continue;
        chosen = move;
        least = rank;
    }
    return chosen;
}

void Curiosity::note(const Move& move, bool carriedThrough) {
    if (move.kind == Move::Kind::use) {
        // A first try that came to nothing is the first to be made again.
        Moment& tried = done_[hashOf(move.key, move.item.number)];
        tried = carriedThrough || tried != never ? now_ : longAgo;

        // The longer it has been stuck, the more items it tries again on a target before it moves on.
        constexpr long movesPerRetry = 600;
        // Under 600 vain moves the divisor is 1 and the target is always marked as done. At 1300
        // it is 3, so two times in three the target keeps its old moment and soon comes up again
        // with another item.
        if (random_() % (1 + movesInVain() / movesPerRetry) != 0) return;
    }
    done_[move.key] = now_;
}

}  // namespace tools
