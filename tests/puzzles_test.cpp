// Every puzzle, and the solver, played by touch on a small level that is generated round it.
#include "puzzles/puzzles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>

#include "scene/level.h"
#include "tools/solver.h"

namespace {

using namespace std::chrono_literals;
using scene::numbered;
using stage::Clip;
using Names = std::vector<std::string>;
using Numbers = std::vector<int>;

enum Flag { gate, solved };
// The three items that Play puts in the bar. Solving must take out the first two, one through the
// puzzle's own frees setting and one through the consume table, and leave the third.
enum class Item { freed = 1, consumed, kept };

Names words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), {}};
}

Names series(const std::string& prefix, size_t count) {
    Names names;
    while (names.size() < count) names.push_back(numbered(prefix, static_cast<int>(names.size()) + 1));
    return names;
}

/// The clips of a puzzle, and the taps that open it from its start.
struct Pieces {
    Names names;
    int frames;
    Names answer;
    Numbers shuffle{};  ///< What the host deals.
};

// Each dial starts at frame 1, so a target t takes t - 1 taps: {3, 1, 2} gives s1 s1 s3. Targets
// must be at least 1, since the count for 0 would turn into a huge size.
Pieces dials(const std::string& prefix, int frames, const Numbers& target) {
    Pieces pieces{series(prefix, target.size()), frames, {}};
    for (size_t dial = 0; dial < target.size(); ++dial) {
        pieces.answer.insert(pieces.answer.end(), target[dial] - 1, pieces.names[dial]);
    }
    return pieces;
}

enum Advert { atSolve, inHandler };
// Differs from an install time of 0: here the pieces are live on entering, whereas at 0 they stay
// dead until the stage is advanced, even if by no time.
constexpr int atOnce = -1;

struct Case {
    std::string name;
    Pieces pieces;
    std::string place;
    int installMs;
    int solveMs;
    Advert advert;
    std::string opens;  ///< The page returned to or, with `opensTo`, the clip that holds the puzzle.
    int opensTo = 0;
    int standsOn = 1;  ///< The frame of that clip which shows the puzzle.
};

// GoogleTest also builds the test names from this through PrintToStringParamName, so case names
// must be unique and made of letters, digits and underscores.
void PrintTo(const Case& puzzle, std::ostream* out) { *out << puzzle.name; }

// Both rows are dealt 1 2 3 4, and each pair of taps swaps two tiles. s1 s2 and s2 s3 turn the
// first row into 2 3 1 4; sa1 sa4 and sa2 sa4 turn the second one into 4 1 3 2.
const Pieces twoRows{
    words("s1 s2 s3 s4 sa1 sa2 sa3 sa4"), 4, words("s1 s2 s2 s3 sa1 sa4 sa2 sa4"), {1, 2, 3, 4}};
// Four rows of four cells. Each tap moves a row's light one cell on, so these taps leave the
// lights in columns 4, 2, 3 and 1.
const Pieces lights{series("fr", 16), 2, words("fr1 fr2 fr3 fr4 fr5 fr6 fr9 fr10 fr11 fr13")};
// Frame 1 is the empty cell. The pairs slide cell 2 into 1, 5 into 2 and 9 into 5, so the deal
// ends as 3 9 4 8 2 5 7 6 1.
const Pieces slides{series("s", 9), 9, words("s2 s1 s5 s2 s9 s5"), {1, 3, 4, 8, 9, 5, 7, 6, 2}};
const Pieces tenTiles{series("s", 10), 10, words("s1 s10 s3 s2"), {10, 6, 4, 5, 7, 8, 9, 3, 2, 1}};
// Tapping s1, s2 or s3 picks a dial and zz turns it. The symbols run from 1 to 8 and round, so
// from 5, 3 and 6 it takes 4, 6 and 3 turns to bring all three to 1.
const Pieces selected{words("s1 s2 s3 zz"), 12, words("s1 zz zz zz zz s2 zz zz zz zz zz zz s3 zz zz zz")};

const std::vector<Case> cases{
    {"puz1", dials("n", 4, {4, 4, 4}), "page9", atOnce, 100, atSolve, "bg_pump_mc", 2},
    {"puz2", dials("n", 4, {3, 3, 2}), "page15", atOnce, 100, atSolve, "bg_bench_mc", 2},
    {"puzzlea1", twoRows, "z15", 0, 300, inHandler, "z14"},
    {"puzzlea2", lights, "z30", 0, 200, inHandler, "z29"},
    {"sol1", {series("s", 4), 4, words("s1 s4 s2 s3")}, "zoom7", 0, 300, inHandler, "mush", 2},
    {"sol2", dials("s", 6, {6, 5, 4}), "zoom18", 100, 300, inHandler, "zoom17"},
    {"sol3", dials("s", 5, {2, 4, 5, 3}), "zoom22", 100, 300, inHandler, "zoom21"},
    {"soll1", dials("s", 9, {6, 2, 7}), "zoom4", 0, 300, inHandler, "zoom3"},
    {"soll2", dials("s", 3, {3, 1, 2}), "zoom17", 100, 300, inHandler, "zoom16"},
    {"soll3", dials("s", 10, {6, 5, 2, 7}), "panel5", 100, 300, inHandler, "bag", 3, 2},
    {"puzzla1", dials("clr", 6, {5, 4, 2, 6}), "z15", atOnce, 100, inHandler, "z14"},
    {"puzzla2", dials("f", 10, {10, 3, 7}), "panel2", atOnce, 100, inHandler, "obj29", 3, 2},
    {"puzz1", dials("s", 4, {1, 2, 4, 3}), "s4", 300, 300, atSolve, "s5"},
    {"puzz2", dials("s", 9, {6, 5, 7, 9}), "s18", 300, 300, atSolve, "s17"},
    {"puzz3", dials("s", 6, {5, 6, 2, 3, 1, 4}), "s24", 300, 300, atSolve, "s23"},
    {"puzz4", dials("s", 26, {10, 1, 13, 5, 19}), "s28", 300, 300, atSolve, "s27"},
    {"puzz5", dials("s", 4, {3, 1, 2, 4}), "s40", 300, 300, atSolve, "s39"},
    {"puzz6", dials("s", 9, {6, 6, 9, 9}), "panel9", 300, 300, atSolve, "bba", 2, 3},
    {"puzz7", slides, "s48", atOnce, 300, atSolve, "s47"},
    {"puzz8", tenTiles, "s51", 0, 300, atSolve, "s30"},
    {"puzz11", dials("s", 10, {6, 10, 2, 3}), "s4", 300, 300, atSolve, "s3"},
    {"puzz12", dials("s", 26, {20, 15, 23, 14}), "s14", 300, 300, atSolve, "s13"},
    {"puzz13", dials("s", 4, {4, 3, 2, 1}), "s16", 300, 300, atSolve, "s15"},
    {"puzz14", dials("s", 4, {3, 2, 1, 4}), "s11", 300, 300, atSolve, "s12"},
    {"puzz15", dials("s", 9, {6, 7, 4, 3}), "s21", 300, 300, atSolve, "s20"},
    {"puzz16", selected, "s34", 300, 300, atSolve, "s33"},
};

// Returns a copy, which a test may change without touching the table. The name must be in the
// table, as the end iterator would be dereferenced otherwise.
Case caseOf(const std::string& name) { return *std::ranges::find(cases, name, &Case::name); }

bool inPanel(const Case& puzzle) { return puzzle.place.starts_with("panel"); }

std::string group(const std::string& attribute, const std::string& value, const std::string& content = "",
                  const std::string& more = "") {
    return "<g data-" + attribute + "='" + value + "' " + more + ">" + content + "</g>";
}

std::string button(const std::string& name, int x, int y, int frames = 1) {
    const std::string area = numbered("data-hit='", x) + numbered(" ", y) + " 40 40' ";
    return group("clip", name, "", area + numbered("data-frames='", frames) + "'");
}

/// A level with an empty page "home", the puzzle's place and return page, and a page "afar" that shows it
/// too.
std::string artFor(const Case& puzzle) {
    std::string pieces;
    // Pieces stand 50 apart and are 40 wide, so their touch areas do not overlap. The row runs at
    // y = 100, clear of the bar's buttons at x = 1200 and the others at y = 600.
    for (int x = 0; const std::string& name : puzzle.pieces.names) {
        pieces += button(name, x += 50, 100, puzzle.pieces.frames);
    }
    std::string level = group("label", "home") + group("label", "afar", group("clip", puzzle.name, pieces));
    std::string content = group("clip", puzzle.name, pieces);
    if (puzzle.opensTo) {
        content = group("clip", puzzle.name, pieces, numbered("data-on='", puzzle.standsOn) + "'");
        content = group("clip", puzzle.opens, content, "data-frames='3'");
    } else {
        level += group("label", puzzle.opens);
    }
    level += group(inPanel(puzzle) ? "clip" : "label", puzzle.place, content);

    std::string bar;
    for (const std::string& name : series("pos", scene::profileD.slotCount)) bar += group("clip", name);
    for (const std::string& name : words("next_inv prev_inv next_hit prev_hit obj1 obj2 obj3")) {
        bar += button(name, 1200, 0);
    }
    level += group("clip", "inventory", bar);
    for (const std::string& name : words("back_btn next_btn prev_btn stop_mc panel_stop levelCompleted")) {
        level += button(name, 0, 600);
    }
    return "<svg xmlns='http://www.w3.org/2000/svg'><defs><g id='level'>" + level + "</g></defs></svg>";
}

struct FakeHost : scene::Host {
    void startClock(int) override {}
    void scoreFunc(int) override {}
    void incFunc() override {}
    void setSelvar() override {}
    void setOphide(bool) override {}
    void hideOptions() override {}
    void leaveLevel(std::string_view) override {}

    void interAdFun() override { log.push_back("advert"); }
    std::vector<int> generateRandom(int lo, int hi) override {
        // A deal must ask for exactly the numbers 1 to n, n being the number of tiles dealt. A
        // case without a shuffle leaves the list empty, so a request for tiles from it fails the
        // second check.
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, std::ssize(shuffle));
        return shuffle;
    }

    Numbers shuffle;
    Names log;  ///< "advert" and "opened", in the order in which they happened.
};

/// A play of that level, with three items in the bar. It fails the test if the stage has faults at the end.
class Play {
public:
    /// With `lock`, the clip is a prop with that press order instead of a puzzle.
    explicit Play(Case puzzle, const std::optional<scene::PressOrder>& lock = {})
        : case_(std::move(puzzle)),
          art_(std::vector<stage::SvgFile>{{"level.svg", artFor(case_)}}, "level"),
          stage(art_.root()),
          level(stage.root().keep<scene::Level>(stage.root(), write(lock), host)) {
        host.shuffle = case_.pieces.shuffle;
        for (const Item item : {Item::freed, Item::consumed, Item::kept}) level.addfun(item);
    }
    // takeFaults also empties the list, so a test that expects faults takes them itself before the
    // play ends.
    ~Play() { EXPECT_EQ(stage.takeFaults(), Names{}); }

    void openGate() { level.progress().set(gate); }
    void findClues(const Numbers& clues) {
        for (const int clue : clues) level.progress().noteClue(clue);
    }

    void enter() {
        if (inPanel(case_)) return level.member(case_.opens).showFrame(case_.standsOn);
        level.pages().show(case_.place);
    }
    void leave() {
        if (inPanel(case_)) return level.member(case_.opens).showFrame(1);
        level.pages().show("home");
    }
    /// Comes to the puzzle afresh and waits until it is installed.
    void visit() {
        // Leaving first makes this a new visit even when the play already stands at the puzzle.
        // The second that follows is longer than the longest install time in the table, 300 ms.
        leave();
        enter();
        stage.advance(1s);
    }

    Clip& clip() const { return level.member(case_.name); }
    Clip& piece(const std::string& name) const { return clip().essential(name); }
    // The symbol's own coordinates serve as stage coordinates because artFor places its groups
    // without transforms. A piece must have a touch area.
    stage::Point middleOf(const std::string& name) const { return piece(name).symbol().touchArea->centre(); }
    void tap(const Names& names) {
        for (const std::string& name : names) {
            stage.press(middleOf(name));
            stage.release(middleOf(name));
        }
    }
    void tap(const char* names) { tap(words(names)); }
    Names solversAnswer() const { return tools::answerTo(clip(), level); }

    Numbers frames() const {
        Numbers frames;
        for (const std::string& name : case_.pieces.names) frames.push_back(piece(name).frame());
        return frames;
    }
    template <class Test>
    Names piecesThat(Test test) const {
        Names names = case_.pieces.names;
        std::erase_if(names, [&](const std::string& name) { return !test(piece(name)); });
        return names;
    }
    Names live() const { return piecesThat(std::mem_fn(&Clip::pressable)); }
    Names glowing() const {
        return piecesThat([](const Clip& piece) { return piece.glow() == scene::glow; });
    }

    bool isSolved() const { return level.progress().has(solved); }
    bool opensSoon() {
        stage.advance(1s);
        return isSolved();
    }

private:
    // Runs while level is being initialised, so it may use case_, script_ and host, which are
    // built by then, but not level itself or what the constructor's body sets up.
    const scene::Script& write(const std::optional<scene::PressOrder>& lock) {
        // Runs later, at the moment of opening. By then the flag must be set and both items gone
        // from the bar, which fixes the order of the solve. It holds this, so a Play must not be
        // moved.
        const scene::Effect opened([this](const scene::Cue&) {
            EXPECT_TRUE(isSolved());
            EXPECT_EQ(level.bar().items(), std::vector<scene::ItemId>{Item::kept});
            host.log.push_back("opened");
        });
        for (const std::string& page : Names{"home", "afar", case_.place}) script_.page(page);
        if (case_.opensTo) {
            script_.prop(case_.opens).on(case_.place).at(case_.opensTo, {opened});
        } else {
            script_.page(case_.opens).entered({opened});
        }
        script_.consumeTable.push_back({solved, {Item::consumed}});
        if (lock) {
            script_.prop(case_.name).on(case_.place).opensBy(*lock);
        } else {
            puzzles::place(script_, case_.name,
                           {.gate = gate, .solved = solved, .frees = Item::freed, .consumes = true});
        }
        return script_;
    }

    // The order of declaration matters: art_ is made from case_, stage from art_, and level from
    // stage, script_ and host. Destruction goes the other way, so stage goes before what it was
    // built from.
    Case case_;
    stage::Art art_;
    scene::Script script_{1, scene::profileD};

public:
    FakeHost host;
    stage::Stage stage;
    scene::Level& level;
};

/// A play that stands at the installed puzzle with its gate open.
struct OpenPlay : Play {
    explicit OpenPlay(const std::string& name) : Play(caseOf(name)) {
        openGate();
        visit();
    }
};

class EveryPuzzle : public testing::TestWithParam<Case> {
protected:
    // puzzla2 takes its answer from the order in which clues are found, and its row in the table
    // assumes 10, 3, 7.
    EveryPuzzle() { play.findClues({10, 3, 7}); }

    const Case& puzzle = GetParam();
    Play play{puzzle};
};

INSTANTIATE_TEST_SUITE_P(, EveryPuzzle, testing::ValuesIn(cases), testing::PrintToStringParamName());

TEST_P(EveryPuzzle, OpensOnItsAnswerInItsOwnTime) {
    play.openGate();
    play.enter();
    // Stops 1 ms before the pieces are due, sees none live, then lets the last one pass. With an
    // install time of 0, the advance by 0 ms is what installs them.
    if (puzzle.installMs != atOnce) {
        if (puzzle.installMs > 0) play.stage.advance(puzzle.installMs * 1ms - 1ms);
        EXPECT_EQ(play.live(), Names{});
        play.stage.advance(puzzle.installMs > 0 ? 1ms : 0ms);
    }
    ASSERT_EQ(play.live(), puzzle.pieces.names);

    play.tap(puzzle.pieces.answer);
    // In these three the pieces still answer after the last tap; in the others they go dead with
    // it.
    const bool staysLive = scene::includes({"puzz7", "puzz16", "puzzlea2"}, puzzle.name);
    EXPECT_EQ(play.live(), staysLive ? puzzle.pieces.names : Names{});
    play.stage.advance(puzzle.solveMs * 1ms - 1ms);
    EXPECT_FALSE(play.isSolved());
    EXPECT_EQ(play.host.log, words(puzzle.advert == atSolve ? "advert" : ""));
    play.stage.advance(1ms);
    EXPECT_EQ(play.host.log, words(puzzle.advert == atSolve ? "advert opened" : "opened advert"));
}

TEST_P(EveryPuzzle, StaysShutUntilTestedWithItsGateOpen) {
    play.visit();
    play.tap(puzzle.pieces.answer);
    EXPECT_FALSE(play.opensSoon());
    play.openGate();
    EXPECT_FALSE(play.opensSoon());
    EXPECT_EQ(play.host.log, Names{});

    if (puzzle.name == "puzzlea2") {  // It reads its gate once a visit.
        EXPECT_EQ(play.live(), Names{});
        EXPECT_EQ(play.glowing(), Names{});
        play.visit();
    }
    // The right answer may still be standing, so the solver has to find taps that lead back to it
    // and cause a test.
    play.tap(play.solversAnswer());
    EXPECT_TRUE(play.opensSoon());
}

TEST_P(EveryPuzzle, TurnsOnItsOwnGestureAndStartsAfreshOnEveryVisit) {
    play.openGate();
    play.visit();
    const Numbers start = play.frames();
    for (const std::string& name : puzzle.pieces.answer) {
        play.stage.press(play.middleOf(name));
        // The release falls away from the pieces, so no click is completed. Pieces that turn on
        // the press have moved by then, and for those the whole answer has been entered.
        play.stage.release({});
    }
    const bool wantsClicks = puzzle.name == "puz1" || puzzle.name == "puz2";
    EXPECT_EQ(play.frames() == start, wantsClicks);

    // Leaving within the solve delay drops the solve.
    play.visit();
    EXPECT_FALSE(play.isSolved());
    EXPECT_EQ(play.frames(), start);
}

TEST_P(EveryPuzzle, IsAStillPictureFromAfar) {
    play.openGate();
    play.level.pages().show("afar");
    play.stage.advance(1s);
    EXPECT_EQ(play.live(), Names{});
    EXPECT_FALSE(tools::isLock(play.clip(), play.level));
}

TEST_P(EveryPuzzle, YieldsToTheSolverAfterFiddling) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        Play fiddled(puzzle);
        std::ranges::shuffle(fiddled.host.shuffle, random);
        fiddled.findClues({7, 10, 3});
        // puzzlea2 is dead for the whole visit if its gate is shut on arrival. The others are
        // fiddled with while the gate is shut, so the taps cannot solve them early.
        if (puzzle.name == "puzzlea2") fiddled.openGate();
        fiddled.visit();
        // Tiles are tapped in pairs within a row, so that none is left waiting.
        const Names& names = puzzle.pieces.names;
        const size_t row = puzzle.name == "puzzlea1" ? 4 : names.size();
        for (int pair = 0; pair < 15; ++pair) {
            const size_t first = random() % names.size();
            // Picks the second tile from the row of the first. With rows of 4 and first = 5, 5 / 4
            // * 4 = 4, so the second index is one of 4 to 7; with a single row the start is 0.
            fiddled.tap(Names{names[first], names[first / row * row + random() % row]});
        }
        fiddled.openGate();
        ASSERT_TRUE(tools::isLock(fiddled.clip(), fiddled.level));
        fiddled.tap(fiddled.solversAnswer());
        EXPECT_TRUE(fiddled.opensSoon()) << "seed " << seed;
    }
}

TEST(PuzzleFrame, SolvesOnceThoughThePiecesStayLive) {
    // Taps that end on the solved arrangement once more: puzz7 slides a tile away and back, and in
    // puzzlea2 neither cell is the next one of its row, so the lights stay.
    const std::pair<const char*, const char*> passingAgain[] = {
        {"puzz7", "s5 s9 s9 s5"},
        {"puzzlea2", "fr4 fr16"},
    };
    for (const auto& [name, taps] : passingAgain) {
        OpenPlay play(name);
        play.tap(caseOf(name).pieces.answer);
        play.tap(taps);
        EXPECT_TRUE(play.opensSoon());
        EXPECT_EQ(std::ranges::count(play.host.log, "advert"), 1) << name;
    }
}

TEST(PuzzleFrame, ReportsWhatTheArtOrTheTableLacks) {
    Case shortDials = caseOf("sol2");
    shortDials.pieces.frames = 5;
    Play play(shortDials);
    play.visit();
    // Three dials, each with 5 frames where the lock wants 6, give three faults. Taking them here
    // keeps the check in the destructor quiet.
    EXPECT_EQ(play.stage.takeFaults().size(), 3u);

    scene::Script script(1, scene::profileA);
    EXPECT_THROW(puzzles::place(script, "puz3", {.solved = solved}), std::invalid_argument);
}

TEST(DialLock, TurnsRoundFromTheLastSymbol) {
    OpenPlay play("soll2");
    play.tap("s2 s2");
    EXPECT_EQ(play.frames(), (Numbers{1, 3, 1}));
    play.tap("s2");
    EXPECT_EQ(play.frames(), (Numbers{1, 1, 1}));
}

TEST(DialLock, WantsAllCluesInTheOrderOfFinding) {
    OpenPlay play("puzzla2");
    const auto opensOn = [&](const Numbers& frames) {
        play.visit();
        play.tap(dials("f", 10, frames).answer);
        return play.opensSoon();
    };
    play.findClues({3, 10});
    EXPECT_EQ(play.solversAnswer(), Names{});
    EXPECT_FALSE(opensOn({3, 10, 10}));
    play.findClues({7});
    EXPECT_FALSE(opensOn({10, 3, 7}));
    EXPECT_TRUE(opensOn({3, 10, 7}));
}

TEST(SelectLock, TurnsOnlyTheGlowingDial) {
    Play play(caseOf("puzz16"));
    play.enter();
    EXPECT_EQ(play.frames(), (Numbers{5, 3, 6, 1}));
    play.stage.advance(300ms);
    // zz does nothing while no dial is picked. s1 and then s3 move the glow, and the second s3
    // keeps it there.
    play.tap("zz s1 s3 s3");
    EXPECT_EQ(play.frames(), (Numbers{5, 3, 6, 1}));
    EXPECT_EQ(play.glowing(), Names{"s3"});
    play.tap("zz zz zz");
    EXPECT_EQ(play.frames(), (Numbers{5, 3, 1, 1}));
}

TEST(SelectLock, PlaysItsOpeningToTheEndUnlessTheButtonStopsIt) {
    // The last frame of the third dial, the taps after the solve, and where the dial comes to rest.
    const std::tuple<int, const char*, int> runs[] = {{12, "", 12}, {9, "", 9}, {12, "zz", 10}, {9, "zz", 9}};
    for (const auto& [frames, taps, rest] : runs) {
        Case lock = caseOf("puzz16");
        lock.pieces.frames = frames;
        Play play(lock);
        play.openGate();
        play.visit();
        play.tap(lock.pieces.answer);
        // The last turn brings the dial to 1, and the solve then moves it at once to 9, where the
        // frames after the symbols begin.
        EXPECT_EQ(play.piece("s3").frame(), 9);
        play.tap(taps);
        play.stage.advance(299ms);
        EXPECT_EQ(play.piece("s3").frame(), rest);
        EXPECT_TRUE(play.opensSoon());
    }
}

TEST(SwapTiles, PairsTapsWithinEachRow) {
    OpenPlay play("puzzlea1");
    // The two taps on s1 cancel out. sa3 waits in its own row, so s4 pairs with s2, and the later
    // sa1 finds sa3 still waiting.
    play.tap("s1 s1 s2 sa3 s4");
    EXPECT_EQ(play.frames(), (Numbers{1, 4, 3, 2, 1, 2, 3, 4}));
    play.tap("sa1");
    EXPECT_EQ(play.frames(), (Numbers{1, 4, 3, 2, 3, 2, 1, 4}));
}

TEST(SlidingTiles, SlidesOnlyAlongALinkIntoTheEmptyCell) {
    const Names links = words("12 13 14 23 25 39 47 49 58 59 67 68 69 78");
    OpenPlay play("puzz7");
    for (int gap = 1; gap <= 9; ++gap) {
        Numbers start(9);
        std::iota(start.begin(), start.end(), 1);
        // Puts tile 1, the empty cell, at gap: gap 3 gives 3 2 1 4 and so on. Gap 1 swaps the
        // first with itself.
        std::swap(start[0], start[gap - 1]);
        play.host.shuffle = start;
        for (int from = 1; from <= 9; ++from) {
            for (int to = 1; to <= 9; ++to) {
                const std::string link = std::to_string(std::min(from, to) * 10 + std::max(from, to));
                Numbers expected = start;
                if (to == gap && scene::includes(links, link))
                    std::swap(expected[from - 1], expected[to - 1]);
                play.visit();
                play.tap(Names{numbered("s", from), numbered("s", to)});
                EXPECT_EQ(play.frames(), expected) << from << " to " << to << ", gap " << gap;
            }
        }
    }
}

TEST(SlidingTiles, TestsOnlyAfterASlide) {
    OpenPlay play("puzz7");
    // The deal is the answer itself. Cells 1 and 9 are not linked and cell 3 is not empty, so the
    // first taps slide nothing; 3 to 9 and back does.
    play.host.shuffle = {3, 9, 4, 8, 2, 5, 7, 6, 1};
    play.visit();
    play.tap("s1 s9 s9 s3");
    EXPECT_FALSE(play.opensSoon());
    play.tap("s3 s9 s9 s3");
    EXPECT_TRUE(play.opensSoon());
}

TEST(RowLights, WalksEachLightOneCellOnAndRound) {
    OpenPlay play("puzzlea2");
    EXPECT_EQ(play.glowing(), words("fr1 fr5 fr9 fr13"));
    // Each row goes on from the state the one before it left. A tap counts only on the cell after
    // the light, so fr2 fr4 does nothing at first, and fr1 follows fr4 at the end.
    const std::pair<const char*, const char*> tapsAndLights[] = {
        {"fr2 fr4", ""},        {"fr1 fr3", "fr1"},     {"fr2 fr1 fr6", "fr2"},
        {"fr5 fr3", "fr3 fr5"}, {"fr4 fr4", "fr4 fr5"}, {"fr1", "fr1 fr5"},
    };
    for (const auto& [taps, lit] : tapsAndLights) {
        play.tap(taps);
        EXPECT_EQ(play.piecesThat([](const Clip& cell) { return cell.frame() == 2; }), words(lit)) << taps;
    }
    EXPECT_EQ(play.glowing(), words("fr9 fr13"));
}

TEST(Solver, OpensAPressOrderHoweverFarItsCountHasCome) {
    const Case pads{"pads", {series("p", 3), 2, {}}, "shed", atOnce, 0, atSolve, "yard"};
    for (const Numbers& order : {Numbers{1, 3, 1}, Numbers{2, 1, 3}, Numbers{1, 2, 2, 3, 1, 3}}) {
        for (size_t count = 0; count < order.size(); ++count) {
            Play play(pads, scene::PressOrder{"p", 3, order, {}, {scene::set(solved)}});
            play.visit();
            for (size_t press = 0; press < count; ++press) play.tap(Names{numbered("p", order[press])});
            EXPECT_TRUE(tools::isLock(play.clip(), play.level));
            for (const std::string& pad : play.solversAnswer()) {
                // Checked before each tap, so the answer may not hold more taps than the rest of
                // the order needs.
                EXPECT_FALSE(play.isSolved());
                play.tap(Names{pad});
            }
            EXPECT_TRUE(play.isSolved()) << count << " presses into " << testing::PrintToString(order);
        }
    }
}

}  // namespace
