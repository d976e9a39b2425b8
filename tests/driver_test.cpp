// The development tools on a tiny level: the driver's protocol, and that the check and the wanderer find what
// is wrong with a bad one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tools/check.h"
#include "tools/driver.h"
#include "tools/wanderer.h"

namespace {

using namespace scene;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs the driver, the check and the wanderer against a miniature level that is generated afresh
// for the test. One set of functions makes the SVG, another makes the script that goes with it,
// and the fixture writes the art to a temporary directory and builds a library over both. Commands
// then go to a player as text, and the tests compare the text that comes back, which ends in
// "passed" or "failed". The faulty levels are made by altering the sound script or swapping the
// piece of art placed in the yard, so names and numbers in script and art must agree wherever a
// test does not mean them to differ.
enum class Item { key = 1, book };
enum Flag { unlocked, raised };

// Gives a square hit area as x, y, width and height. With the default side, hit1 at 200 covers 200
// to 280 and thing2 at 300 covers 300 to 380, which leaves a gap of 20 between them.
std::string box(const std::string& name, int x, int y, int side = 80) {
    return "<g data-clip='" + name + "' data-hit='" + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
           std::to_string(side) + ' ' + std::to_string(side) + "'/>";
}

/// A yard with a key and a book in it, and a gate to be seen from near.
std::string yardArt(const std::string& inTheYard) {
    // The digits tie the art to Item: thing1 is the key and thing2 the book. The gate has three
    // frames, so a script that names frame 4 is in error.
    return "<svg><defs><g id='level'><g data-label='yard'>" + box("hit1", 200, 200) +
           box("thing2", 300, 200) + inTheYard + "</g><g data-label='near'>" + box("keyhole", 200, 200) +
           box("way_in", 300, 200) +
           "<g data-clip='gate' data-frames='3'/></g><g data-label='beyond'/><use href='#controls'/>"
           "<g data-clip='panel1'><use href='#panel'/><use data-clip='close1' href='#panel-close'/></g>"
           "<g data-clip='inventory' transform='translate(1220 0)'><use href='#bar'/>" +
           box("obj1", -40, -40) + box("obj2", -40, -40) +
           "</g><g data-clip='levelCompleted'/></g></defs></svg>";
}

const std::string keyInTheOpen = box("thing1", 400, 200);

/// The key sets the gate rising. Whoever leaves before it is up has lost the key for nothing.
Script recklessYard() {
    Script s(1, profileC);
    s.page("yard");
    s.link("yard", "hit1", "near");
    s.link("near", "way_in", "beyond");
    // Entering finishes the level only if the gate has been remembered as raised, so arriving
    // early leads nowhere.
    s.page("beyond", "near").entered({when(raised, {finish()})});
    s.lies(Item::key, "yard");
    s.lies(Item::book, "yard");
    s.closeUp(1, Item::book);
    s.rule("keyhole", Item::key).on("near").once(unlocked).then({send("gate", 2)});
    // The gate stays on frame 2 for 300 ms and then goes to frame 3, where raised is set. Until
    // then unlocked alone is set, and the key has already been used.
    s.prop("gate").on("near").steps(2, {300ms}).remembers(3, raised);
    return s;
}

Script yard() {
    Script s = recklessYard();
    // The one difference from the reckless yard. It relies on the gate being the last prop
    // declared there, so a prop added after it would receive the block instead.
    s.props.back().blocks(2, 3);
    return s;
}

/// The real screens and shared art, with the yard as every level.
class Tools : public testing::Test {
protected:
    // The shared art is a symbolic link inside this tree, and remove_all deletes the link without
    // following it into the source directory.
    ~Tools() override { fs::remove_all(root_); }

    // Each call replaces the library held by the fixture, so a reference from an earlier call, and
    // a player built on it, must not be used afterwards.
    app::Library& library(Script (*script)() = yard, const std::string& inTheYard = keyInTheOpen) {
        // Clears what an earlier call in the same test left, since creating the symbolic link
        // again would throw.
        fs::remove_all(root_);
        for (const char* level : {"level1", "level6"}) {
            fs::create_directories(root_ / "levels" / level / "art");
            // The stream is a temporary, closed at the end of the statement, so the art is fully
            // written before the library is built.
            std::ofstream(root_ / "levels" / level / "art/level.svg") << yardArt(inTheYard);
        }
        fs::create_directory_symlink(QUORVALLEN_SOURCE_DIR "/art", root_ / "art");
        return library_.emplace(root_, app::LevelTable{{"level1", script}, {"level6", script}});
    }

    /// The answers, followed by the verdict.
    static std::string drive(tools::Player& player, const std::string& commands) {
        std::istringstream script(commands);
        std::ostringstream answers, failures;
        // What goes to the failures stream is dropped here. Only the returned verdict counts, and
        // it follows the last answer's newline, so tests can match on the ending.
        const bool succeeded = tools::Driver(player).run(script, answers, failures);
        return answers.str() + (succeeded ? "passed" : "failed");
    }

    static std::string driveChecked(app::Library& library, const std::string& commands, int seed = 1) {
        tools::Player player(library, seed);
        tools::Check check;
        // The check looks at the game whenever the player calls its watcher, and a fault it finds
        // turns up among the driver's answers.
        player.watch([&] { check.inspect(player.game()); });
        return drive(player, commands);
    }

private:
    // The process id keeps tests that run side by side in separate processes out of each other's
    // directories.
    const fs::path root_ = fs::temp_directory_path() / ("quorvallen-tools-" + std::to_string(getpid()));
    std::optional<app::Library> library_;
};

TEST_F(Tools, TheDriverAnswersEachCommandWithOneLine) {
    tools::Player player(library());
    // The comment and the blank line get no answer. The tap at 410 210 falls in the key's box,
    // which starts at 400 200, and the bar then reads 2,1 in the order of taking. The waits of 299
    // and 1 pin the gate's step to exactly 300 ms.
    EXPECT_EQ(
        drive(player,
              "# A comment\n\n level 1\ntap thing2\ntapat 410 210 # the key\nget bar\ntap hit1\npick 1\n"
              "get selected\ntap keyhole\nframe gate\nwait 299\nexpect frame gate 2\nwait 1\n"
              "expect frame gate 3\ntap way_in\nwait 5000\nget screen\nget time 1\n"),
        "ok\nok\nok\n2,1\nok\nok\n1\nok\n2\nok\nok\nok\nok\nok\nok\nlevelpage\n0\npassed");
}

TEST_F(Tools, TheDriverGoesOnAfterAnErrorAndFailsInTheEnd) {
    const auto withTwins = [] {
        Script s = yard();
        s.prop("bell").on("yard").pressed({send("ghost", 2)});
        return s;
    };
    // This art takes the place of the key in the open, so the bar stays empty and "pick 1" must
    // fail. The two bells share a name and can be told apart only by their parents, as in
    // east.bell.
    tools::Player player(library(withTwins, "<g data-clip='east'>" + box("bell", 500, 200) +
                                                "</g><g data-clip='west'>" + box("bell", 600, 200) + "</g>"));
    drive(player, "level 1");
    for (const auto& [command, error] : {std::pair{"dance", "unknown command"},
                                         {"wait soon", "bad number"},
                                         {"tap hit1 twice", "too many words"},
                                         {"tap keyhole", "no keyhole is within reach"},
                                         {"tap next_inv", "no next_inv is within reach"},
                                         {"tap bell", "ambiguous"},
                                         {"tap east.bell", "finds no ghost"},
                                         {"pick 1", "not in the bar"},
                                         {"solve hit1", "is no lock"},
                                         {"level 1", "no way leads"},
                                         {"expect page near", "page is \"yard\""}}) {
        // Asking for the page after the bad command shows both that the driver read on and that
        // the error left the player in the yard.
        const std::string answers = drive(player, command + std::string("\nget page"));
        EXPECT_TRUE(answers.starts_with("error: ") && answers.ends_with("\nyard\nfailed")) << answers;
        EXPECT_NE(answers.find(error), answers.npos) << answers;
    }
}

TEST_F(Tools, TheDriverFindsItsWayIntoAnyOpenLevel) {
    app::VirtualDevice::Store store;
    store.set("selectCnt", "6");
    tools::Player player(library(), 1, &store);
    const std::string leaveBy = "\ntap options\nwait 500\ntap ";
    // The rows build on one another: each starts in the level that the row before it entered,
    // first leaving through the options and then choosing the next.
    for (const auto& [commands, level] : {std::pair{std::string("level 1"), 1},
                                          {leaveBy + "menuBtn\nlevel 6", 6},
                                          {leaveBy + "levelSelectBtn\nlevel 1", 1}}) {
        EXPECT_TRUE(drive(player, commands + "\nexpect page yard").ends_with("passed")) << commands;
        EXPECT_EQ(player.game().shell().lev(), level);
    }
    EXPECT_TRUE(drive(player, leaveBy + "menuBtn\nlevel 7").ends_with("error: level 7 is locked\nfailed"));
}

TEST_F(Tools, TheCheckWantsRoomForAFinger) {
    const std::string underBlocker =
        "<rect data-clip='lid' data-blocker='' x='400' y='200' width='90' height='90'/>";
    // The cases sit on the limits. A side of 79 is one short; a box at 379 279 takes a single unit
    // from the corner of thing2, while one at 380 200 merely touches it; at a height of -10 only
    // 70 of the 80 are on the stage. In the last case the lid covers the small key completely, so
    // there is nothing to tap and nothing to complain of.
    for (const auto& [key, error] : {std::pair{box("thing1", 400, 200, 79), "thing1 on yard has no room"},
                                     {box("thing1", 379, 279), "thing2 on yard has no room"},
                                     {box("thing1", 500, 600), "meets the banner advert"},
                                     {box("thing1", 1090, 200), "meets the bar"},
                                     {box("thing1", 40, 40), "meets options"},
                                     {box("thing1", 400, -10), "it is 80x70"},
                                     {box("thing1", 400, 800), "off the stage"},
                                     {box("thing1", 380, 200), "ok\npassed"},
                                     {box("thing1", 400, 550, 160), "ok\npassed"},
                                     {box("thing1", 400, 200, 79) + underBlocker, "ok\npassed"}}) {
        const std::string answers = driveChecked(library(yard, key), "level 1");
        EXPECT_NE(answers.find(error), answers.npos) << key << '\n' << answers;
    }
}

TEST_F(Tools, TheCheckFindsWhatTheArtLacksWithoutGoingThere) {
    const auto careless = [] {
        Script s = yard();
        // Renaming the last page gives two errors: the art has no cellar, and the link from near
        // still leads to beyond, which is no longer declared.
        s.pages.back().label = "cellar";
        s.prop("gate").on("near", "yard").at(4, {}).press(2, "latch", {}).offers(3, Item::key);
        s.rule("well", Item::key).on("near");
        return s;
    };
    // The player never leaves the yard, yet errors on the near page and beyond it must be reported
    // too.
    const std::string answers = driveChecked(library(careless), "level 1");
    for (const char* error :
         {"art has no page cellar", "declares no page beyond", "yard has no gate", "no frame 4",
          "no latch on frame 2", "no thing1 on frame 3", "near has no well"}) {
        EXPECT_NE(answers.find(error), answers.npos) << error << '\n' << answers;
    }
}

TEST_F(Tools, TheWandererFinishesASoundLevelAndStopsAtAFault) {
    app::Library& sound = library();
    tools::Check check;
    for (int seed = 1; seed <= 30; ++seed)
        EXPECT_EQ(tools::wander(sound, 1, seed, check).failure, std::nullopt);

    const auto withStrayIcon = [] {
        Script s = yard();
        s.whenTaken(Item::book, {show("obj1")});
        // The keyhole now takes the book, and the key's prop is removed below, so the key can
        // never be held. Taking the book still shows obj1, the key's icon, which is the mismatch
        // to be found.
        s.rules.back().item = Item::book;
        std::erase_if(s.props, [](const Prop& prop) { return prop.name == "thing1"; });
        return s;
    };
    tools::Check another;
    const std::string failure = tools::wander(library(withStrayIcon), 1, 1, another).failure.value_or("none");
    EXPECT_TRUE(failure.starts_with("item 1 shows in the bar but is not held")) << failure;
}

TEST_F(Tools, TheWandererFindsADeadEndAndWritesItsReplay) {
    app::Library& reckless = library(recklessYard);
    tools::Check check;
    // The search stops at the first seed whose walk fails. If none below 30 does, seed 30 is left
    // for the recorded run to try.
    int seed = 1;
    while (seed < 30 && !tools::wander(reckless, 1, seed, check).failure) ++seed;

    std::ostringstream replay;
    // Walks the same seed again, now writing the replay. This needs a seed to give the same walk
    // each time.
    const std::string failure = tools::wander(reckless, 1, seed, check, &replay).failure.value_or("none");
    EXPECT_TRUE(failure.starts_with("a dead end")) << failure;

    tools::Player player(reckless, seed);
    // The replay must end in a newline, since the last command is joined straight on. A bar of 2
    // means the key is spent and the book is kept.
    EXPECT_TRUE(drive(player, replay.str() + "expect bar 2").ends_with("passed"));
    EXPECT_TRUE(player.level().progress().has(unlocked));
    // Unlocked without raised is the dead end itself: the player left during the gate's 300 ms.
    EXPECT_FALSE(player.level().progress().has(raised));
}

}  // namespace
