// The shell, played by taps on the real screens. The tests themselves act the part of the level.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/build_settings.h"
#include "app/game.h"
#include "app/virtual_device.h"
#include "shell/random_number.h"

namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;
using Record = app::VirtualDevice::Store::Values;

// Built on the first call, then shared by the Players of all later tests.
app::Library& library() {
    static app::Library shared(QUORVALLEN_SOURCE_DIR);
    return shared;
}

/// A level that is one clip, and only starts: it uncovers the options and starts its clock.
stage::Clip* addStandIn(std::string_view className, stage::Clip& container, scene::Host& host) {
    static const stage::Art art(std::vector<stage::SvgFile>{{"stand-in", "<svg><g id='level'/></svg>"}},
                                "level");
    stage::Clip& level = container.add(art.root());
    level.setText(std::string(className));
    host.setOphide(false);
    // The level's number is the last character: "level7" starts the clock of 7, so numbers must
    // have one digit.
    host.startClock(className.back() - '0');
    return &level;
}

/// A run of the game, from its first frame.
struct Player {
    explicit Player(Record record = {}) : device(deviceWith(std::move(record))) {}
    // Each test that uses a Player thereby also checks that the stage has reported no faults by
    // its end.
    ~Player() { EXPECT_EQ(stage.takeFaults(), Words{}); }

    static app::VirtualDevice deviceWith(Record record) {
        app::VirtualDevice device;
        device.store.values = std::move(record);
        return device;
    }

    stage::Clip& operator[](std::string_view name) const { return stage.root().child(name); }
    const std::string& screen() const { return stage.root().label(); }
    void wait(stage::Duration time) { stage.advance(time); }

    /// Where a finger can reach the clip, if anywhere.
    std::optional<stage::Point> reach(std::string_view name) const {
        for (const auto& [clip, area] : stage.touchTargets()) {
            // A clip counts as reachable only if it is also what a touch at its centre would hit,
            // so a cover lying over it, such as a blocker or a dialog, puts it out of reach.
            if (clip->answersTo(name) && stage.targetAt(area.centre()) == clip) return area.centre();
        }
        return std::nullopt;
    }

    void tap(std::string_view name) {
        const std::optional<stage::Point> point = reach(name);
        // A failed assertion returns from tap alone; the calling test runs on without the touch.
        ASSERT_TRUE(point) << name << " is out of reach on " << screen();
        stage.press(*point);
        stage.release(*point);
    }

    void toMenu() { wait(3s); }

    // Works from the preloader and the menu and does nothing elsewhere, so enter relies on any
    // other starting screen being the level strip already.
    void toLevelSelect() {
        if (screen() == "preloader") toMenu();
        if (screen() == "playPage") tap("play_btn");
    }

    void enter(int level) {
        toLevelSelect();
        const std::string button = "levl" + std::to_string(level);
        // Four slides cover the strip's five stops from end to end. A button left of the screen's
        // edge comes in with nextlevel, which moves the strip to the right; each slide takes 1 s,
        // and arrow taps are ignored until it is over.
        for (int slides = 0; slides < 4 && !reach(button); ++slides) {
            tap((*this)[button].x() + stripX() < 0 ? "nextlevel" : "prevlevel");
            wait(1s);
        }
        tap(button);
        wait(10ms);
    }

    void openOptions() {
        tap("options");
        wait(500ms);
    }

    void chooseOption(std::string_view button) {
        openOptions();
        tap(button);
    }

    /// What a level does when its last door opens.
    void score() {
        shell.hideOptions();
        shell.scoreFunc(shell.lev());
        // Level 7 is the last, so there is no next level to open.
        if (shell.lev() < 7) shell.incFunc();
    }

    /// What it does once its banner has gone, from a timer of its own.
    void leave() {
        ASSERT_TRUE(shell.bgClip());
        // The timer fires only when the stage advances, hence the wait of 0 s. The level's clip is
        // thus removed from within its own timer.
        shell.bgClip()->after(0s, [this] { shell.leaveLevel(shell.lev() < 7 ? "levelpage" : "escapepage"); });
        wait(0s);
    }

    void complete(int level, stage::Duration time) {
        enter(level);
        wait(time);
        score();
        leave();
    }

    double stripX() const { return (*this)["comlevel"].x(); }
    int seconds(int level) const { return shell.record().timeCount(level); }
    const Record& saved() const { return device.store.flushed; }

    // Members are built in this order and need it: the game takes the device's services, with the
    // record already filled in, and stage and shell are references into the game.
    app::VirtualDevice device;
    app::Game game{library(), device.services(), addStandIn};
    stage::Stage& stage = game.stage();
    shell::Mainclass& shell = game.shell();
};

// Screens.

TEST(Preloader, LastsAHundredFramesAndASecond) {
    Player player;
    player.wait(100 * stage::displayPeriod + 999ms);
    EXPECT_EQ(player.stage.root().frame(), 1);
    EXPECT_FALSE(player.device.music.playing);
    player.wait(1ms + stage::playPeriod);
    EXPECT_EQ(player.screen(), "playPage");
    EXPECT_TRUE(player.device.music.playing);
    EXPECT_FALSE(player.stage.nextChange()) << "the menu should let the device sleep";
}

TEST(Preloader, WaitsForThePackage) {
    Player player;
    // The package counts as complete somewhere between these two values; below that, even 60 s of
    // waiting does not help.
    player.device.application.progress = 0.994;
    player.wait(60s);
    EXPECT_EQ(player.screen(), "preloader");
    player.device.application.progress = 0.996;
    player.wait(1100ms);
    EXPECT_EQ(player.screen(), "playPage");
}

TEST(Screens, HostTheChosenLevelUntilItEnds) {
    Player player;
    for (int level = 1; level <= 7; ++level) {
        player.enter(level);
        EXPECT_EQ(player.screen(), "addlevel");
        ASSERT_EQ(player["cont_mc"].children().size(), 1u);
        EXPECT_EQ(player.shell.bgClip()->text(), "level" + std::to_string(level));

        player.shell.setOphide(true);
        EXPECT_FALSE(player.reach("options"));
        player.shell.setOphide(false);
        EXPECT_TRUE(player.reach("options"));
        player.score();
        EXPECT_FALSE(player.reach("options"));
        player.leave();
        EXPECT_EQ(player.shell.bgClip(), nullptr);
    }
    EXPECT_EQ(player.screen(), "escapepage");
}

TEST(Screens, ALevelThatDoesNotExistLeavesTheHostEmpty) {
    app::Library noLevels(QUORVALLEN_SOURCE_DIR, {});
    app::VirtualDevice device;
    app::Game game(noLevels, device.services());
    game.stage().root().showFrame("addlevel");
    game.stage().advance(1s);
    EXPECT_EQ(game.level(), nullptr);
    EXPECT_TRUE(game.stage().root().child("cont_mc").children().empty());
}

TEST(Screens, TheScoreScreenSumsTheRunAndAgainGoesBackToTheRecord) {
    // Level 7 ends with the 20 s on record plus 30 s played, 50 in all. Added to 15 that is 65 s,
    // or 01:05; 5950 gives 6000 s, which stays in minutes as 100:00. The score is 5,000,000 / 50 =
    // 100,000 plus level 1's 1234.
    const std::pair<int, const char*> cases[] = {{15, "01:05"}, {704, "12:34"}, {5950, "100:00"}};
    for (const auto& [earlier, total] : cases) {
        Player player({{"gameScore1", "1234"},
                       {"timeCount1", std::to_string(earlier)},
                       {"gameScore7", "9"},
                       {"timeCount7", "20"}});
        player.complete(7, 30s);
        for (const char* button : {"nextbtnn", "backbtnn", "nextbtnn"}) player.tap(button);
        EXPECT_EQ(player["totaltime_mc"].text(), total);
        EXPECT_EQ(player["totalscore_mc"].text(), "101234");
        player.wait(500ms);
        EXPECT_DOUBLE_EQ(player["newlevel_mc"].scale(), 0.8);

        player.tap("Again_btn");
        EXPECT_EQ(player.screen(), "playPage");
        // The record already had a result for level 7, so Again puts back its 20 s and 9 points.
        EXPECT_EQ(player.seconds(7), 20);
        EXPECT_EQ(player.shell.record().gameScore(7), 9);
        player.tap("play_btn");
        EXPECT_EQ(player.stripX(), 60);
    }
}

// The level strip.

TEST(Strip, OpensAtTheLastOpenLevel) {
    // Levels 1 and 2 share the stop at 60, 3 and 4 the one at -1000. At 60 the strip is at its
    // end, so nextlevel is hidden.
    const std::pair<int, double> cases[] = {{1, 60}, {2, 60}, {3, -1000}, {4, -1000}, {6, -2000}, {7, -3000}};
    for (const auto& [open, x] : cases) {
        Player player({{"selectCnt", std::to_string(open)}});
        player.toLevelSelect();
        EXPECT_EQ(player["comlevel"].position(), (stage::Point{x, -24.9}));
        EXPECT_EQ(player["nextlevel"].visible(), open > 2);
        for (int level = 1; level <= 7; ++level) {
            const stage::Clip& button = player["levl" + std::to_string(level)];
            EXPECT_EQ(button.pressable(), level <= open);
            EXPECT_EQ(button.frame(), level <= open ? 2 : 1);
        }
    }
}

TEST(Strip, SlidesOnePageAtATimeBetweenItsEnds) {
    Player player;
    player.toLevelSelect();
    player.tap("prevlevel");
    EXPECT_FALSE(player.reach("prevlevel"));
    player.wait(1s);
    EXPECT_EQ(player.stripX(), -4000);

    for (const double x : {-3000, -2000, -1000, 60}) {
        player.tap("nextlevel");
        player.wait(999ms);
        player.tap("prevlevel");  // Ignored while the strip moves.
        player.wait(1ms);
        EXPECT_EQ(player.stripX(), x);
    }
    EXPECT_FALSE(player.reach("nextlevel"));
}

TEST(Strip, FollowsTheLevelLastChosenOnceALevelSaysSo) {
    Player player;
    player.complete(2, 1s);
    EXPECT_EQ(player.stripX(), -3000);
    // Until this call the strip opens by the last open level, 7 here. Afterwards it goes to the
    // level last chosen: 5 gives -2000 and 2 gives 60.
    player.shell.setSelvar();
    player.complete(5, 1s);
    EXPECT_EQ(player.stripX(), -2000);
    player.complete(2, 1s);
    EXPECT_EQ(player.stripX(), 60);
}

// Clock, scores and the record.

TEST(Record, ScoresALevelByItsWholeSeconds) {
    // The score is 5,000,000 divided by the whole seconds, rounded down: 100 s give 50000, and
    // 3600.999 s count as 3600 and give 1388. Below one second there is nothing to divide by, and
    // nothing is saved.
    const std::pair<stage::Duration, Record> cases[] = {
        {999ms, {}},
        {100s, {{"gameScore3", "50000"}, {"timeCount3", "100"}}},
        {3600s + 999ms, {{"gameScore3", "1388"}, {"timeCount3", "3600"}}},
    };
    for (const auto& [time, saved] : cases) {
        Player player;
        player.complete(3, time);
        EXPECT_EQ(player.saved(), saved);
    }
}

TEST(Record, KeepsTheFirstResultThoughTimeCountsOn) {
    const Record first{{"gameScore1", "50000"}, {"timeCount1", "100"}};
    Player player(first);
    player.enter(1);
    // The clock goes on from the recorded 100 s to 150, so scoreFunc arrives at 5,000,000 / 150 =
    // 33333. After incFunc the first result is back, and the saved record is unchanged.
    player.wait(50s);
    player.shell.scoreFunc(1);
    EXPECT_EQ(player.shell.record().gameScore(1), 33333);
    player.shell.incFunc();
    EXPECT_EQ(player.saved(), first);
    EXPECT_EQ(player.shell.record().gameScore(1), 50000);
    EXPECT_EQ(player.seconds(1), 100);
}

TEST(Record, CompletionOpensTheNextLevelAndNeverClosesOne) {
    Player player({{"selectCnt", "3"}, {"unknown", "left alone"}});
    // Completing 3 raises selectCnt to 4; completing 1 would ask for 2, which is lower and
    // ignored. At 0 s no score is written, and the unknown key passes through untouched.
    player.complete(3, 0s);
    player.complete(1, 0s);
    EXPECT_EQ(player.saved(), (Record{{"selectCnt", "4"}, {"unknown", "left alone"}}));
    EXPECT_TRUE(player.reach("levl4"));
}

TEST(Record, ABadValueCountsAsMissingAndIsWrittenOver) {
    // Being a number is not enough: 2000000000 fits a 32-bit int and is still refused. As the
    // values count as missing, selectCnt falls back to 7, and level 1's clock starts from 0 and
    // its first result is written over them.
    for (const char* bad : {"", "seven", "2.5", "3x", "-1", "2000000000", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        Player player({{"selectCnt", bad}, {"gameScore1", bad}, {"timeCount1", bad}, {"timeCount2", "8"}});
        EXPECT_EQ(player.shell.record().selectCnt(), 7);
        EXPECT_EQ(player.seconds(2), 8);
        player.complete(1, 100s);
        EXPECT_EQ(player.saved().at("gameScore1"), "50000");
        EXPECT_EQ(player.saved().at("timeCount1"), "100");
    }
    // Whole numbers, but outside the range 1 to 7.
    for (const char* bad : {"0", "8"}) {
        EXPECT_EQ(Player(Record{{"selectCnt", bad}}).shell.record().selectCnt(), 7);
    }
}

TEST(Record, TheTimeOfAVisitIsNotSavedButCountsTowardsTheFinish) {
    Player player;
    player.enter(2);
    player.wait(30s);
    // Leaving keeps the 30 s in memory only. They outlast completing level 1, and 70 s more make
    // the 100 that is saved.
    player.chooseOption("levelSelectBtn");
    player.complete(1, 10s);
    EXPECT_FALSE(player.saved().contains("timeCount2"));
    player.complete(2, 70s);
    EXPECT_EQ(player.saved().at("timeCount2"), "100");
}

// Options.

TEST(Options, PauseTheClockAndNeverStartASecond) {
    Player player;
    player.enter(7);
    player.wait(3s);
    player.openOptions();
    EXPECT_FALSE(player.reach("options"));
    player.wait(60s);
    EXPECT_EQ(player.seconds(7), 3);

    player.tap("closeOp");
    // The second tap hits the panel while it is closing. Two clocks would count 20 in the next 10
    // s and show 23 instead of 13.
    player.tap("closeOp");
    player.wait(10s);
    EXPECT_EQ(player.seconds(7), 13);
    EXPECT_FALSE(player.reach("closeOp"));
    EXPECT_TRUE(player.reach("options"));
}

TEST(Options, LeavingWhileThePanelClosesEndsTheClock) {
    for (const auto& [button, screen] : {std::pair{"levelSelectBtn", "levelpage"}, {"menuBtn", "playPage"}}) {
        Player player;
        player.enter(7);
        player.openOptions();
        player.tap("closeOp");
        // Closing the options sets the clock going again; leaving before the panel is gone must
        // end it, so the count stays 0.
        player.tap(button);
        player.wait(10s);
        EXPECT_EQ(player.screen(), screen);
        EXPECT_EQ(player.seconds(7), 0);
    }
}

TEST(Options, ClosingDoesNotRestartTheClockOfAScoredLevel) {
    Player player;
    player.enter(7);
    player.wait(5s);
    player.openOptions();
    player.score();
    // Scoring has ended the clock for good, so this close must leave the count at 5.
    player.tap("closeOp");
    player.wait(3s);
    EXPECT_EQ(player.seconds(7), 5);
}

TEST(Options, ALevelThatEndsUnderThemLiftsTheBlockerUnlessTheExitDialogIsOpen) {
    for (const bool dialog : {false, true}) {
        Player player;
        player.enter(7);
        player.openOptions();
        // The exit dialog needs the blocker for itself, so the end of the level may lift it only
        // when no dialog is open.
        if (dialog) player.shell.handleKeys();
        player.score();
        player.leave();
        EXPECT_EQ(player.reach("nextbtnn").has_value(), !dialog);
    }
}

// The exit dialog.

TEST(ExitDialog, BlocksTheScreenUntilItIsAnswered) {
    Player player;
    player.enter(7);
    player.shell.handleKeys();
    EXPECT_FALSE(player.reach("options"));
    // Unlike the options, the dialog does not pause the clock.
    player.wait(2s);
    EXPECT_EQ(player.seconds(7), 2);

    player.tap("no_btn");
    EXPECT_TRUE(player.reach("options"));
    player.wait(700ms);
    EXPECT_FALSE(player.reach("yes_btn"));
    EXPECT_FALSE(player.device.application.exited);

    player.shell.handleKeys();
    player.tap("yes_btn");
    EXPECT_TRUE(player.device.application.exited);
    EXPECT_FALSE(player.device.music.playing);
}

TEST(ExitDialog, TheBackKeyEndsItsFade) {
    Player player;
    player.toMenu();
    player.shell.handleKeys();
    player.tap("no_btn");
    player.wait(300ms);
    // Pressed 300 ms into the fade, the key must cancel it; otherwise the dialog would be gone a
    // second later.
    player.shell.handleKeys();
    player.wait(1s);
    EXPECT_EQ(player["gamesClose_mc"].alpha(), 1);
    EXPECT_TRUE(player.reach("no_btn"));
}

// Sound.

TEST(Sound, StaysOffUntilItIsSwitchedOnAgain) {
    Player player;
    player.enter(7);
    player.openOptions();
    player.tap("sound");
    EXPECT_FALSE(player.device.music.playing);
    player.tap("menuBtn");
    // Activation brings the music back only while the sound is switched on.
    player.shell.onActivate();
    EXPECT_FALSE(player.device.music.playing);

    player.enter(7);
    player.openOptions();
    EXPECT_EQ(player["sound"].frame(), 2);
    player.tap("sound");
    EXPECT_EQ(player["sound"].frame(), 1);
    EXPECT_TRUE(player.device.music.playing);
}

TEST(Sound, FollowsActivationFromTheMenuToTheEscapeAndNeverStartsTwice) {
    Player player;
    const auto& music = player.device.music;
    player.shell.onActivate();
    EXPECT_FALSE(music.playing);

    player.toMenu();
    player.shell.onActivate();
    // Starts are counted to catch a doubled one: the menu makes 1, the return from deactivation 2
    // and the menu after Again 3, whereas activating in the preloader or while music plays adds
    // none.
    EXPECT_EQ(music.starts, 1);
    player.shell.onDeactivate();
    EXPECT_FALSE(music.playing);
    player.shell.onActivate();
    EXPECT_TRUE(music.playing);

    player.complete(7, 1s);
    player.shell.onDeactivate();
    EXPECT_TRUE(music.playing);
    player.tap("nextbtnn");
    player.tap("Again_btn");
    EXPECT_EQ(music.starts, 3);
    player.shell.onDeactivate();
    EXPECT_FALSE(music.playing);
}

// Adverts and links.

TEST(Adverts, ARequestShowsWhatAnEarlierOneLoaded) {
    Player player;
    const auto& adverts = player.device.adverts;
    player.enter(7);
    EXPECT_EQ(adverts.banners, Words{app::buildSettings().bannerID});
    EXPECT_EQ(adverts.requests, 0);

    player.openOptions();
    EXPECT_EQ(adverts.loaded, app::buildSettings().fullID);
    // The first request finds nothing loaded and only loads; the next shows that advert and loads
    // another, which makes two requests and one shown.
    EXPECT_EQ(adverts.shown, 0);
    player.shell.interAdFun();
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(adverts.requests, 2);
}

TEST(Links, LeadToTheStoreAndTheLevelsWalkthrough) {
    Player player;
    player.toMenu();
    player.tap("more_btn");
    player.enter(4);
    player.chooseOption("walk_mc");
    player.tap("levelSelectBtn");
    player.complete(7, 1s);
    EXPECT_FALSE(player.reach("rate_mc"));
    player.wait(10ms);
    for (const char* button : {"rate_mc", "nextbtnn", "more_btn"}) player.tap(button);

    const shell::Settings settings = app::buildSettings();
    const std::string store = "https://" + settings.storeHost + "/store/apps/";
    // videoIds counts from 0, so level 4 has entry 3.
    EXPECT_EQ(player.device.links.opened,
              (Words{store + "developer?id=Vandreloft",
                     "https://" + settings.videoHost + '/' + settings.videoIds[3],
                     store + "details?id=air.com.vandreloft.Quorvallen", store + "developer?id=Vandreloft"}));
}

// The shuffle.

struct Always final : stage::RandomSource {
    explicit Always(double value) : value(value) {}
    double next() override { return value; }

    double value;
};

TEST(Shuffle, DrawsThePoolsNearestPlace) {
    // The draw is scaled to the pool's last index and rounded. For 0.5 and 1 to 4, 0.5 * 3 = 1.5
    // rounds to index 2, the 3; of 1, 2, 4 index 1 gives 2; of 1, 4 the 0.5 rounds to index 1, the
    // 4; and 1 is left. An upper bound below the lower one gives an empty list.
    const std::tuple<double, int, int, std::vector<int>> cases[] = {
        {0, 1, 4, {1, 2, 3, 4}},   {0.999, 1, 4, {4, 3, 2, 1}},
        {0.5, 1, 4, {3, 2, 4, 1}}, {0.24, 1, 3, {1, 2, 3}},
        {0.25, 1, 3, {2, 1, 3}},   {0.75, 1, 3, {3, 2, 1}},
        {0.5, 5, 5, {5}},          {0.5, 4, 3, {}},
        {0.5, 4, 1, {}},
    };
    for (const auto& [value, lo, hi, drawn] : cases) {
        Always random(value);
        EXPECT_EQ(nature::randomNumber::generateRandom(random, lo, hi), drawn) << value;
    }
}

TEST(Shuffle, LeavesOutOnlyALeadingPlaceholder) {
    Always last(0.999);
    EXPECT_EQ(nature::randomNumber::randomize(last, Words{"", "a", "b"}), (Words{"b", "a"}));
    EXPECT_EQ(nature::randomNumber::randomize(last, Words{"a", ""}), (Words{"", "a"}));
    // A draw near 1 takes the last entry each time, so the order is reversed. Among numbers a
    // leading 0 is an entry like any other.
    EXPECT_EQ(nature::randomNumber::randomize(last, std::vector{0, 7}), (std::vector{7, 0}));
    EXPECT_EQ(nature::randomNumber::randomize(last, Words{}), Words{});
}

}  // namespace
