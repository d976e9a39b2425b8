/*
 * Works out which pieces to tap to open a lock, from the frames its pieces show now. A clip is
 * first looked up as a puzzle instance, whose family picks the matching overload of `answer`, and
 * then as a prop with a press order. Most overloads read the frames, compare them with the target
 * and play the taps through on a copy, so nothing in the level changes. Sliding tiles instead
 * follow a table of distances that is searched once for each target and then shared by all
 * threads.
 */
#include "tools/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <queue>
#include <tuple>

#include "puzzles/instances.h"

namespace tools {
namespace {

using namespace puzzles;
using scene::numbered;
using stage::Clip;
using Taps = std::vector<std::string>;

// Pieces are numbered from 1 and the result from 0, so the frame of piece 1 is at index 0.
Arrangement framesOf(const Clip& puzzle, std::string_view prefix, size_t count) {
    Arrangement frames;
    for (int number = 1; frames.size() < count; ++number) {
        frames.push_back(puzzle.child(numbered(prefix, number)).frame());
    }
    return frames;
}

/// How often to turn each dial. Dials that are right already are tested by a full turn of the first.
std::vector<int> turnsBetween(const Arrangement& now, const Arrangement& target, int symbols) {
    // Dials only turn forwards and wrap round. With 10 symbols, a dial on 8 that should show 1
    // needs (1 - 8 + 10) % 10 = 3 turns. Adding `symbols` keeps the dividend from going negative
    // while both frames lie between 1 and `symbols`.
    std::vector<int> turns;
    for (size_t dial = 0; dial < now.size(); ++dial)
        turns.push_back((target[dial] - now[dial] + symbols) % symbols);
    if (now == target) turns.front() = symbols;
    return turns;
}

Taps answer(const DialLock& lock, const Clip& puzzle, const scene::Level& level) {
    const Arrangement target = lock.targetGiven(level.progress());
    // Besides meaning that there is no answer yet, an empty target must not reach turnsBetween,
    // which writes to the first element.
    if (target.empty()) return {};

    Taps taps;
    const Arrangement now = framesOf(puzzle, lock.prefix, target.size());
    // The dial number goes up once for each dial, even when `turns` is 0 and nothing is inserted,
    // so names and turns stay in step.
    for (int dial = 1; const int turns : turnsBetween(now, target, lock.symbols)) {
        taps.insert(taps.end(), turns, numbered(lock.prefix, dial++));
    }
    return taps;
}

Taps answer(const SelectLock& lock, const Clip& puzzle, const scene::Level&) {
    const Arrangement now = framesOf(puzzle, SelectLock::prefix, lock.target.size());
    if (now.back() > lock.symbols) return {};  // It is opening.

    Taps taps;
    for (int dial = 1; const int turns : turnsBetween(now, lock.target, lock.symbols)) {
        // A dial is selected only if it has to turn. Turns of 0 and 2 give a tap on dial 2 and
        // then two on the button.
        if (turns > 0) taps.push_back(numbered(SelectLock::prefix, dial));
        taps.insert(taps.end(), turns, std::string(SelectLock::button));
        ++dial;
    }
    return taps;
}

Taps answer(const SwapTiles& tiles, const Clip& puzzle, const scene::Level&) {
    Taps taps;
    for (const SwapTiles::Row& row : tiles.rows) {
        Arrangement now = framesOf(puzzle, row.prefix, row.target.size());
        // Being a permutation also guarantees that the search below finds each wanted tile.
        if (!std::ranges::is_permutation(now, row.target)) return {};  // The tiles have not been set out.
        // Settles the places from left to right, with two taps for each swap. From 3 1 2 to 1 2 3,
        // tapping 1 and 2 gives 1 3 2, and tapping 2 and 3 gives the target.
        for (int place = 0; place < std::ssize(now); ++place) {
            const int from = static_cast<int>(std::ranges::find(now, row.target[place]) - now.begin());
            if (from == place) continue;
            std::swap(now[place], now[from]);
            taps.insert(taps.end(), {numbered(row.prefix, place + 1), numbered(row.prefix, from + 1)});
        }
    }
    // No swap was needed, so a single tap on the first tile makes the lock test again.
    if (taps.empty()) taps.push_back(numbered(tiles.rows.front().prefix, 1));
    return taps;
}

Taps answer(const RowLights& lights, const Clip& puzzle, const scene::Level&) {
    constexpr int length = RowLights::rowLength;
    Taps taps;
    const Arrangement now = framesOf(puzzle, RowLights::prefix, lights.stops.size() * length);
    // `before` counts the lights in the rows above, which turns a place in this row into a light's
    // number.
    for (int before = 0; const int stop : lights.stops) {
        // Finds the last lit light of the row, or 0 if the row is dark.
        int light = length;
        while (light > 0 && now[before + light - 1] != RowLights::lit) --light;
        // Taps each next light, going round at the end of the row, up to the stop. In a row of 5,
        // going from 4 to 2 taps 5, 1 and 2. A stop has to lie between 1 and the row's length, or
        // the loop might not end.
        while (light != stop) {
            light = light % length + 1;
            taps.push_back(numbered(RowLights::prefix, before + light));
        }
        before += length;
    }
    if (taps.empty()) taps.push_back(numbered(RowLights::prefix, lights.stops.front()));
    return taps;
}

/// How many slides every arrangement of the sliding tiles is away from one target.
class SlideDistances {
public:
    using Board = std::array<int, SlidingTiles::cells>;

    struct Slide {
        int from;
        int to;
        Board result;
    };

    /// Searches once for each target; any thread may ask.
    static const SlideDistances& to(const Board& target) {
        static std::mutex mutex;
        static std::map<Board, SlideDistances> known;
        // Held during the search too, so threads that ask for the same target search only once.
        // The reference may be used after the lock is gone, because map elements stay where they
        // are and the table is not changed once built.
        const std::scoped_lock lock(mutex);
        return known.try_emplace(target, target).first->second;
    }

    // A breadth-first search outwards from the target. A slide can be undone by sliding back, so
    // the distance from the target is also the distance to it. The first visit to a board is by a
    // shortest way, hence boards already reached are skipped.
    explicit SlideDistances(const Board& target) : distances_(boardCount, unreached) {
        distances_[rank(target)] = 0;
        for (std::queue<Board> frontier({target}); !frontier.empty(); frontier.pop()) {
            const int further = of(frontier.front()) + 1;
            for (const Slide& slide : slidesOn(frontier.front())) {
                std::uint8_t& distance = distances_[rank(slide.result)];
                if (distance != unreached) continue;
                distance = static_cast<std::uint8_t>(further);
                frontier.push(slide.result);
            }
        }
    }

    /// The slide that ends nearest to the target.
    Slide bestOn(const Board& board) const {
        return std::ranges::min(slidesOn(board), {}, [this](const Slide& slide) { return of(slide.result); });
    }

private:
    // The 9! = 362880 orders of nine different tiles, with one byte for each.
    static constexpr size_t boardCount = 9 * 8 * 7 * 6 * 5 * 4 * 3 * 2;
    static constexpr std::uint8_t unreached = 255;

    /// The board's position among all boards in dictionary order.
    static size_t rank(const Board& board) {
        // Each step weighs how many later tiles are smaller. For three tiles 2 3 1 the counts are
        // 1, 1 and 0, which gives 1, then 1 * 2 + 1 = 3, then 3 * 1 + 0 = 3: the fourth board
        // after 123, 132 and 213. The tiles must all differ, or ranks would clash.
        size_t rank = 0;
        for (auto cell = board.begin(); cell != board.end(); ++cell) {
            const auto smallerAfter =
                std::count_if(cell, board.end(), [&](int tile) { return tile < *cell; });
            rank = rank * (board.end() - cell) + smallerAfter;
        }
        return rank;
    }

    static std::vector<Slide> slidesOn(const Board& board) {
        const int gap = static_cast<int>(std::ranges::find(board, SlidingTiles::empty) - board.begin()) + 1;
        std::vector<Slide> slides;
        for (int cell = 1; cell <= SlidingTiles::cells; ++cell) {
            if (!SlidingTiles::linked(cell, gap)) continue;
            Board result = board;
            std::swap(result[cell - 1], result[gap - 1]);
            slides.push_back({cell, gap, result});
        }
        return slides;
    }

    int of(const Board& board) const { return distances_[rank(board)]; }

    std::vector<std::uint8_t> distances_;
};

Taps answer(const SlidingTiles& tiles, const Clip& puzzle, const scene::Level&) {
    SlideDistances::Board board{};
    SlideDistances::Board target{};
    std::ranges::copy(framesOf(puzzle, SlidingTiles::prefix, board.size()), board.begin());
    std::ranges::copy(tiles.target, target.begin());
    if (!std::ranges::is_permutation(board, target)) return {};  // The tiles have not been set out.

    // From the target itself this slides a tile out and back.
    const SlideDistances& distances = SlideDistances::to(target);
    Taps taps;
    // The body runs before the test, so a solved board still gets its two slides. From a board
    // that the search has reached, each slide otherwise comes one nearer, which ends the loop.
    do {
        const SlideDistances::Slide slide = distances.bestOn(board);
        taps.push_back(numbered(SlidingTiles::prefix, slide.from));
        taps.push_back(numbered(SlidingTiles::prefix, slide.to));
        board = slide.result;
    } while (board != target);
    return taps;
}

/// Nothing shows how far the count has come, so the answer starts with a wrong pad, pressed once more often
/// than the order ever has it in a row. That pad must not begin the order, and had better not end it.
Taps answer(const scene::PressOrder& lock) {
    const std::vector<int>& order = lock.order;
    // Tuples compare from the left and false is less than true, so not beginning the order matters
    // most, then not ending it, then being rare. For the order 1 2 1 3 with three pads, pad 2
    // wins; it occurs once in a row, so it is pressed twice before the order.
    const auto drawbacks = [&](int pad) {
        return std::tuple(pad == order.front(), pad == order.back(), std::ranges::count(order, pad));
    };
    int wrong = 1;
    for (int pad = 2; pad <= lock.pads; ++pad) {
        if (drawbacks(pad) < drawbacks(wrong)) wrong = pad;
    }
    int presses = 1;
    while (std::search_n(order.begin(), order.end(), presses, wrong) != order.end()) ++presses;

    Taps taps(presses, numbered(lock.prefix, wrong));
    for (const int pad : order) taps.push_back(numbered(lock.prefix, pad));
    return taps;
}

bool isWorkedAs(const scene::Prop& prop, const Clip& clip, const scene::Level& level) {
    return clip.answersTo(prop.name) && scene::includes(prop.places, level.placeOf(clip));
}

// A name alone is not enough: the same clip in another place counts as no puzzle and gives null.
const Instance* instanceOf(const Clip& clip, const scene::Level& level) {
    const Instance* const instance = findInstance(clip.name());
    return instance && instance->place == level.placeOf(clip) ? instance : nullptr;
}

// The pointer leads into the level's script and is good only as long as that is.
const scene::PressOrder* pressOrderOf(const Clip& clip, const scene::Level& level) {
    for (const scene::Prop& prop : level.script().props) {
        if (prop.pressOrder && isWorkedAs(prop, clip, level)) return &*prop.pressOrder;
    }
    return nullptr;
}

}  // namespace

bool isLock(const Clip& clip, const scene::Level& level) {
    return instanceOf(clip, level) || pressOrderOf(clip, level);
}

Taps answerTo(const Clip& puzzle, const scene::Level& level) {
    if (const Instance* instance = instanceOf(puzzle, level)) {
        return std::visit([&](const auto& family) { return answer(family, puzzle, level); },
                          instance->family);
    }
    const scene::PressOrder* const lock = pressOrderOf(puzzle, level);
    return lock ? answer(*lock) : Taps{};
}

}  // namespace tools
