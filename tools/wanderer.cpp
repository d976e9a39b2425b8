#include "tools/wanderer.h"

#include <algorithm>
#include <random>
#include <utility>

#include "tools/curiosity.h"
#include "tools/finger.h"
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
/// Long enough for a prop's run to end.
constexpr milliseconds longestRun(8000);
/// How often it looks for a button that is sliding in.
constexpr milliseconds glance(100);

std::string deadEnd(const scene::Level& level) {
    std::vector<std::string> unused;
    for (const scene::Rule& rule : level.script().rules) {
        if (rule.onceFlag && !rule.spent(level)) unused.push_back(rule.target);
    }
    return "a dead end on " + level.pages().current() + " with the bar [" +
           joined(level.bar().items(), ",", [](ItemId item) { return item.number; }) +
           "] and these targets unused: [" + joined(unused, ",") + ']';
}

/// Follows its curiosity, with whims in between.
class Wanderer {
public:
    Wanderer(Finger& finger, std::uint64_t seed) : finger_(finger), random_(seed) {}

    void play() {
        while (const scene::Level* level = finger_.level()) {
            const bool progressed = curiosity_.takeStock(*level);
            if (curiosity_.movesInVain() > patience) throw PlayError(deadEnd(*level));

            // Progress often sets a run going, and that is when restlessness does harm.
            if (oneIn(progressed ? 3 : 40)) {
                fidget();
                continue;
            }
            pause();
            if (!finger_.level()) break;
            if (oneIn(16)) {
                tapAnything();
            } else {
                followCuriosity();
            }
        }
    }

private:
    size_t below(size_t bound) { return random_() % bound; }
    bool oneIn(size_t odds) { return below(odds) == 0; }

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
        for (milliseconds waited{}; !finger_.tap(button) && waited < slideTime; waited += glance) {
            finger_.wait(glance);
        }
    }

    // Moves.

    void followCuriosity() {
        const std::optional<Move> move = curiosity_.choose(*finger_.level(), finger_.within());
        if (!move) return;
        // Before it leaves, it mostly stays to see what comes of the things it has done.
        const bool leaves = move->kind == Move::Kind::leave;
        if (std::exchange(wasBusy_, !leaves) && leaves && !oneIn(5)) return finger_.wait(longestRun);
        curiosity_.note(*move, make(*move));
    }

    /// Says whether the move could be carried through.
    bool make(const Move& move) {
        switch (move.kind) {
            case Move::Kind::use:
                return use(move.item, move.clip);
            case Move::Kind::examine:
                return examine(move.item);
            case Move::Kind::answer:
                return answer(move.clip);
            default:
                return finger_.tap(move.clip);
        }
    }

    bool examine(ItemId item) {
        if (!select(item)) return false;
        finger_.wait(slideTime);
        return true;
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

    bool answer(ClipId piece) {
        const scene::Level& level = *finger_.level();
        const auto reach =
            std::ranges::find(finger_.within(), piece, [](const Reach& r) { return idOf(*r.clip); });
        const Clip& lock = *lockRound(*reach->clip, level);
        std::vector<ClipId> pieces;
        for (const std::string& name : answerTo(lock, level)) pieces.push_back(idOf(lock.child(name)));
        return std::ranges::all_of(pieces, [this](ClipId next) { return finger_.tap(next); });
    }

    Finger& finger_;
    std::mt19937_64 random_;
    Curiosity curiosity_{random_};
    bool wasBusy_ = false;
    int longestPause_ = 0;  ///< In milliseconds, for the present spell.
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
