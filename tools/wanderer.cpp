// Of all that it could do where it stands, the wanderer does what it has left undone the longest. Going back
// is one such thing, so it works through a page, leaves, and comes round to every page in turn. A thing
// counts as new on each frame of its prop, which carries it along chains of taps. Between these moves come
// its whims.
#include "tools/wanderer.h"

#include <algorithm>
#include <random>
#include <unordered_map>

#include "tools/finger.h"
#include "tools/hash.h"
#include "tools/solver.h"
#include "tools/text.h"

namespace tools {
namespace {

using scene::ItemId;
using stage::Clip;
using std::chrono::milliseconds;

/// So many moves without progress are a dead end.
constexpr long patience = 20'000;
/// Long enough for a panel to slide in or out.
constexpr milliseconds slideTime(500);

struct Move {
    enum class Kind { tap, leave, use, examine, answer };

    Kind kind;
    std::uint64_t key;  ///< Under which it is remembered.
    ClipId clip{};
    ItemId item{};
};

const Clip* lockRound(const Clip& piece, const scene::Level& level) {
    for (const Clip* clip = piece.parent(); clip != &level.clip(); clip = clip->parent()) {
        if (isLock(*clip, level)) return clip;
    }
    return nullptr;
}

bool isTarget(const Clip& clip, const scene::Level& level) {
    return std::ranges::any_of(level.script().rules, [&](const scene::Rule& rule) {
        return clip.answersTo(rule.target) && scene::includes(rule.places, level.placeOf(clip));
    });
}

std::string deadEnd(const scene::Level& level) {
    std::vector<std::string> unused;
    for (const scene::Rule& rule : level.script().rules) {
        if (rule.onceFlag && !rule.spent(level)) unused.push_back(rule.target);
    }
    return "a dead end on " + level.pages().current() + " with the bar [" +
           joined(level.bar().items(), ",", [](ItemId item) { return item.number; }) +
           "] and these targets unused: [" + joined(unused, ",") + ']';
}

class Wanderer {
public:
    Wanderer(Finger& finger, std::uint64_t seed) : finger_(finger), random_(seed) {}

    void play() {
        while (const scene::Level* level = finger_.level()) {
            ++now_;
            const bool progressed = takeStock(*level);
            if (now_ - lastProgress_ > patience) throw PlayError(deadEnd(*level));

            // Progress often sets a run going, and that is when restlessness does harm.
            if (oneIn(progressed ? 3 : 40)) {
                fidget();
                continue;
            }
            pause();
            if (!finger_.level()) break;
            if (oneIn(16)) {
                tapAnything();
            } else if (const std::optional<Move> move = choose(*finger_.level())) {
                make(*move);
            }
        }
    }

private:
    /// A count of moves. Two values lie before the first move.
    using Moment = long;
    static constexpr Moment never = 0;
    static constexpr Moment longAgo = 1;

    size_t below(size_t bound) { return random_() % bound; }
    bool oneIn(size_t odds) { return below(odds) == 0; }

    /// Notes where it is, and says whether the level has come on.
    bool takeStock(const scene::Level& level) {
        const std::uint64_t place = hashOf(level.clip().frame(), level.panels().panelvar1());
        const bool progressed = extent_ != level.progress().extent();
        if (progressed) {
            extent_ = level.progress().extent();
            lastProgress_ = now_;
            progressAt_[place] = now_;
        }
        if (std::exchange(place_, place) != place) arrival_ = now_;
        return progressed;
    }

    // Whims.

    /// Spells of no pause at all, of short ones and of seconds follow each other.
    void pause() {
        constexpr int longestPauses[] = {0, 300, 1500, 6000, 6000};
        if (oneIn(12)) longestPause_ = longestPauses[below(std::size(longestPauses))];
        finger_.wait(milliseconds(below(longestPause_ + 1)));
    }

    void tapAnything() {
        const std::vector<Reach>& within = finger_.within();
        if (!within.empty()) finger_.tap(within[below(within.size())]);
    }

    /// Looks into a close-up or the options and out again, or not even that, and then tries to get away.
    void fidget() {
        if (oneIn(2)) finger_.wait(milliseconds(below(1500)));
        if (!finger_.level()) return;
        std::vector<ItemId> items = examinable(*finger_.level());
        if (oneIn(5)) {
            finger_.tap("options");
            hurryTo("closeOp");
        } else if (!items.empty() && !oneIn(3)) {
            if (select(items[below(items.size())])) closePanel();
        }
        if (oneIn(2)) finger_.tap("back_btn");
        for (size_t taps = below(4); taps > 0; --taps) {
            finger_.wait(milliseconds(oneIn(2) ? 0 : below(400)));
            tapOnPage();
        }
    }

    void tapOnPage() {
        std::vector<Reach> within = finger_.within();
        std::erase_if(within, [this](const Reach& reach) {
            return !isWithin(*reach.clip, finger_.level()->clip()) || !finger_.level()->isOnPage(*reach.clip);
        });
        if (!within.empty()) finger_.tap(within[below(within.size())]);
    }

    /// Taps a button that is sliding in, as soon as it can.
    void hurryTo(std::string_view button) {
        constexpr milliseconds glance(100);
        for (milliseconds waited{}; !finger_.tap(button) && waited < slideTime; waited += glance) {
            finger_.wait(glance);
        }
    }

    // Choosing.

    static std::vector<ItemId> examinable(const scene::Level& level) {
        std::vector<ItemId> items;
        for (const scene::CloseUp& closeUp : level.script().closeUps) {
            if (level.bar().holds(closeUp.item) && !level.panels().panelvar1()) items.push_back(closeUp.item);
        }
        return items;
    }

    std::vector<Move> movesIn(const scene::Level& level) {
        using enum Move::Kind;
        std::vector<Move> moves;
        const Clip* lastLock = nullptr;
        for (const Reach& reach : finger_.within()) {
            const Clip& clip = *reach.clip;
            if (clip.name() == "closeOp") return {{leave, 0, idOf(clip)}};
            if (!isWithin(clip, level.clip()) || level.placeOf(clip) == "inventory") continue;

            const ClipId id = idOf(clip);
            const std::uint64_t key = hashOf(id, level.isOnPage(clip) ? level.clip().frame() : 0);
            if (const Clip* lock = lockRound(clip, level)) {
                // Its pieces are fiddled with on any frame alike, and it is answered on every visit.
                moves.push_back({tap, key, id});
                if (std::exchange(lastLock, lock) != lock)
                    moves.push_back({answer, hashOf(idOf(*lock), arrival_), id});
            } else if (isTarget(clip, level)) {
                const std::uint64_t target =
                    hashOf(key, clip.parent()->frame(), clip.frame(), progressAt_[place_]);
                moves.push_back({use, target, id, stalestItem(target, level)});
            } else if (clip.name() == "back_btn" || scene::numberIn(clip.name(), "close")) {
                moves.push_back({leave, key, id});
            } else {
                moves.push_back({tap, hashOf(key, framesRound(clip, level)), id});
            }
        }
        for (const ItemId item : examinable(level)) moves.push_back({examine, hashOf(item.number), {}, item});
        return moves;
    }

    static std::uint64_t framesRound(const Clip& clip, const scene::Level& level) {
        return &clip == &level.clip() ? 0 : hashOf(framesRound(*clip.parent(), level), clip.frame());
    }

    /// The item that has gone longest without being tried on a target; the bare finger counts as one.
    ItemId stalestItem(std::uint64_t target, const scene::Level& level) {
        ItemId stalest;
        for (const ItemId item : level.bar().items()) {
            if (lastDone(hashOf(target, item.number)) <= lastDone(hashOf(target, stalest.number)))
                stalest = item;
        }
        return stalest;
    }

    Moment lastDone(std::uint64_t key) const {
        const auto found = done_.find(key);
        return found == done_.end() ? never : found->second;
    }

    Moment lastMade(const Move& move) const {
        if (move.kind == Move::Kind::use && lastDone(hashOf(move.key, move.item.number)) == never)
            return never;
        // It looks round before it leaves.
        return std::max(lastDone(move.key), move.kind == Move::Kind::leave ? longAgo : never);
    }

    std::optional<Move> choose(const scene::Level& level) {
        std::optional<Move> chosen;
        std::pair<Moment, std::uint64_t> least;
        for (const Move& move : movesIn(level)) {
            const std::pair<Moment, std::uint64_t> rank{lastMade(move), random_()};
            if (chosen && rank > least) continue;
            chosen = move;
            least = rank;
        }
        return chosen;
    }

    // Doing.

    void make(const Move& move) {
        // The longer it has been stuck, the more items it tries again on a target before it moves on.
        const bool persists = move.kind == Move::Kind::use && !oneIn(1 + (now_ - lastProgress_) / 300);
        if (!persists) done_[move.key] = now_;

        switch (move.kind) {
            case Move::Kind::tap:
            case Move::Kind::leave:
                finger_.tap(move.clip);
                break;
            case Move::Kind::use: {
                // A try that came to nothing is the first to be made again.
                Moment& tried = done_[hashOf(move.key, move.item.number)];
                tried = use(move.item, move.clip) || tried != never ? now_ : longAgo;
                break;
            }
            case Move::Kind::examine:
                if (select(move.item)) finger_.wait(slideTime);
                break;
            case Move::Kind::answer:
                answer(move.clip);
                break;
        }
    }

    /// Pages the bar to the item and taps it.
    bool select(ItemId item) {
        for (int turns = 0; finger_.level() && turns < finger_.level()->profile().barPages; ++turns) {
            const scene::Bar& bar = finger_.level()->bar();
            const auto page =
                (std::ranges::find(bar.items(), item) - bar.items().begin()) / scene::Bar::slotsPerPage;
            if (page == bar.scount1()) return finger_.tap(idOf(bar.icon(item)));
            if (!finger_.tap(page > bar.scount1() ? "next_inv" : "prev_inv")) break;
        }
        return false;
    }

    bool panelIsOpen() { return finger_.level() && finger_.level()->panels().panelvar1(); }

    void closePanel() {
        constexpr milliseconds glance(100);
        for (milliseconds waited{}; panelIsOpen() && waited <= slideTime; waited += glance) {
            finger_.wait(glance);
            const std::vector<Reach>& within = finger_.within();
            const auto close = std::ranges::find_if(
                within, [](const Reach& reach) { return scene::numberIn(reach.clip->name(), "close") > 0; });
            if (close != within.end()) finger_.tap(*close);
        }
    }

    bool use(ItemId item, ClipId target) {
        if (item) {
            const bool inPanel = panelIsOpen();
            if (!select(item)) return false;
            if (!inPanel && panelIsOpen()) {
                closePanel();
                finger_.wait(slideTime);
            }
        } else if (finger_.level()->dummy()) {
            finger_.tap(target);  // To be rid of the selection.
        }
        return finger_.tap(target);
    }

    void answer(ClipId piece) {
        const scene::Level& level = *finger_.level();
        const auto reach =
            std::ranges::find(finger_.within(), piece, [](const Reach& r) { return idOf(*r.clip); });
        const Clip& lock = *lockRound(*reach->clip, level);
        std::vector<ClipId> pieces;
        for (const std::string& name : answerTo(lock, level)) pieces.push_back(idOf(lock.child(name)));
        for (const ClipId next : pieces) {
            if (!finger_.tap(next)) return;
        }
    }

    Finger& finger_;
    std::mt19937_64 random_;
    int longestPause_ = 0;  ///< In milliseconds, for the present spell.

    Moment now_ = longAgo;
    std::unordered_map<std::uint64_t, Moment> done_;
    size_t extent_ = 0;
    Moment lastProgress_ = never;
    std::uint64_t place_ = 0;  ///< The page, or a panel over it.
    Moment arrival_ = never;
    std::unordered_map<std::uint64_t, Moment> progressAt_;  ///< When each place last saw progress.
};

}  // namespace

Wandering wander(app::Library& library, int level, std::uint64_t seed, Check& check, std::ostream* replay) {
    Finger finger(library, seed, check, replay);
    try {
        finger.enterLevel(level);
        Wanderer(finger, seed).play();
        // Whatever the level has left behind would show by now.
        finger.wait(std::chrono::seconds(10));
    } catch (const std::exception& error) {
        return {finger.taps(), error.what()};
    }
    return {finger.taps()};
}

}  // namespace tools
