/*
 * Holds the fixed data of each puzzle and looks a row up by its clip's name. The placing code asks
 * for a row when a level is set up, and the running puzzle then reads its delays, advert and
 * effect from that same row. The mechanism made for the family refers to the numbers inside the
 * row too, so the rows have to stay where they are for as long as a puzzle may run.
 */
#include "puzzles/instances.h"

namespace puzzles {
namespace {

// Rows fill Instance by position, so the order of the values must match its members. For "sol2"
// the dials take presses 100 ms after the clip is made; 300 ms after the solving press comes
// goTo("zoom17") and then the advert. For "puzz1" the advert comes with the press, 300 ms before
// goTo("s5").
std::vector<Instance> table() {
    using namespace std::chrono_literals;
    using enum stage::Gesture;
    using enum Instance::Advert;
    using scene::goTo;
    using scene::send;
    constexpr int clue = DialLock::clue;
    // Not the same as 0ms: without a value the install runs inside the puzzle's constructor, while
    // 0ms still goes through a timer of the clip.
    constexpr std::nullopt_t atOnce = std::nullopt;

    // Name, family, gesture, place, install delay, solve delay, advert, and what it opens.
    return {
        // Level 1.
        {"puz1", DialLock{"n", 4, {4, 4, 4}}, click, "page9", atOnce, 100ms, atSolve, send("bg_pump_mc", 2)},
        {"puz2", DialLock{"n", 4, {3, 3, 2}}, click, "page15", atOnce, 100ms, atSolve,
         send("bg_bench_mc", 2)},

        // Level 2.
        {"puzzlea1", SwapTiles{{{"s", {2, 3, 1, 4}}, {"sa", {4, 1, 3, 2}}}}, press, "z15", 0ms, 300ms,
         inHandler, goTo("z14")},
        {"puzzlea2", RowLights{{4, 2, 3, 1}}, press, "z30", 0ms, 200ms, inHandler, goTo("z29")},

        // Level 3.
        {"sol1", SwapTiles{.rows = {{"s", {2, 3, 1, 4}}}, .start = {4, 1, 3, 2}}, press, "zoom7", 0ms, 300ms,
         inHandler, send("mush", 2)},
        {"sol2", DialLock{"s", 6, {6, 5, 4}}, press, "zoom18", 100ms, 300ms, inHandler, goTo("zoom17")},
        {"sol3", DialLock{"s", 5, {2, 4, 5, 3}}, press, "zoom22", 100ms, 300ms, inHandler, goTo("zoom21")},

        // Level 4.
        {"soll1", DialLock{"s", 9, {6, 2, 7}}, press, "zoom4", 0ms, 300ms, inHandler, goTo("zoom3")},
        {"soll2", DialLock{"s", 3, {3, 1, 2}}, press, "zoom17", 100ms, 300ms, inHandler, goTo("zoom16")},
        {"soll3", DialLock{"s", 10, {6, 5, 2, 7}}, press, "panel5", 100ms, 300ms, inHandler, send("bag", 3)},

        // Level 5.
        {"puzzla1", DialLock{"clr", 6, {5, 4, 2, 6}}, press, "z15", atOnce, 100ms, inHandler, goTo("z14")},
        {"puzzla2", DialLock{"f", 10, {clue, clue, clue}}, press, "panel2", atOnce, 100ms, inHandler,
         send("obj29", 3)},

        // Level 6.
        {"puzz1", DialLock{"s", 4, {1, 2, 4, 3}}, press, "s4", 300ms, 300ms, atSolve, goTo("s5")},
        {"puzz2", DialLock{"s", 9, {6, 5, 7, 9}}, press, "s18", 300ms, 300ms, atSolve, goTo("s17")},
        {"puzz3", DialLock{"s", 6, {5, 6, 2, 3, 1, 4}}, press, "s24", 300ms, 300ms, atSolve, goTo("s23")},
        {"puzz4", DialLock{"s", 26, {10, 1, 13, 5, 19}}, press, "s28", 300ms, 300ms, atSolve, goTo("s27")},
        {"puzz5", DialLock{"s", 4, {3, 1, 2, 4}}, press, "s40", 300ms, 300ms, atSolve, goTo("s39")},
        {"puzz6", DialLock{"s", 9, {6, 6, 9, 9}}, press, "panel9", 300ms, 300ms, atSolve, send("bba", 2)},
        {"puzz7", SlidingTiles{{3, 9, 4, 8, 2, 5, 7, 6, 1}}, press, "s48", atOnce, 300ms, atSolve,
         goTo("s47")},
        {"puzz8", SwapTiles{{{"s", {1, 4, 6, 5, 7, 8, 9, 3, 2, 10}}}}, press, "s51", 0ms, 300ms, atSolve,
         goTo("s30")},

        // Level 7.
        {"puzz11", DialLock{"s", 10, {6, 10, 2, 3}}, press, "s4", 300ms, 300ms, atSolve, goTo("s3")},
        {"puzz12", DialLock{"s", 26, {20, 15, 23, 14}}, press, "s14", 300ms, 300ms, atSolve, goTo("s13")},
        {"puzz13", DialLock{"s", 4, {4, 3, 2, 1}}, press, "s16", 300ms, 300ms, atSolve, goTo("s15")},
        {"puzz14", DialLock{"s", 4, {3, 2, 1, 4}}, press, "s11", 300ms, 300ms, atSolve, goTo("s12")},
        {"puzz15", DialLock{"s", 9, {6, 7, 4, 3}}, press, "s21", 300ms, 300ms, atSolve, goTo("s20")},
        {"puzz16", SelectLock{.symbols = 8, .start = {5, 3, 6}, .target = {1, 1, 1}}, press, "s34", 300ms,
         300ms, atSolve, goTo("s33")},
    };
}

}  // namespace

// Names must match exactly, and of two rows with one name only the first would be found. An
// unknown name gives null, which place() turns into an exception.
const Instance* findInstance(std::string_view name) {
    // Built on the first call and not changed afterwards. Adding rows later could move the
    // vector's storage and leave running puzzles with dangling references.
    static const std::vector<Instance> instances = table();
    const auto found = std::ranges::find(instances, name, &Instance::name);
    return found == instances.end() ? nullptr : &*found;
}

}  // namespace puzzles
