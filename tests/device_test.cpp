// The installed game on a real screen. A twin of it runs here on virtual time and gets the same taps: it says
// where the buttons are and, to the pixel, what the screen must come to show.
#include <gtest/gtest.h>

#include <thread>

#include "app/game.h"
#include "app/virtual_device.h"
#include "desktop.h"
#include "platform/file_store.h"
#include "platform/house_adverts.h"
#include "platform/painter.h"
#include "tools/reach.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tests::eventually;
using tests::Process;
using tests::readFile;
using tests::Screen;

// A test calls `start`, which sets up the twin and the real process together, and then goes by
// turns of `tap` and `settles`. Each tap goes to both, and the next should wait until the screen
// agrees with the twin, since the real game takes its time over its transitions.
class InstalledGame : public testing::Test {
protected:
    void SetUp() override {
        Process install(QUORVALLEN_INSTALL_COMMAND " --prefix '" + prefix.path().string() + "' >/dev/null");
        ASSERT_EQ(install.exitCode(), 0) << install.errors();
        screen.emplace();
    }

    /// Starts the game, from another folder, with a home and programs of its own and sound going to a file.
    void start(const std::string& surroundings = "") {
        twin.emplace(library, stage::Services{device.store, device.music, device.links, adverts,
                                              device.application, device.random});
        // `env` takes the assignments in order and the last one wins, so `surroundings`, coming
        // after the defaults, can replace any of them. PATH holds only the home folder, so the
        // game finds no program but those a test puts there.
        game.emplace("env -C / -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + screen->name() +
                     " XDG_DATA_HOME='" + home.path().string() + "' PATH='" + home.path().string() +
                     "' SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + (home / "sound").string() + "' " +
                     surroundings + " '" + (prefix / "bin/quorvallen").string() + "'");
    }

    /// By a record with some damage in it.
    void openOnlyTheFirstLevel() {
        create_directories(recordFolder);
        // The twin gets the sound entry alone. The two can only look the same if the game passes
        // over the broken line and the impossible score.
        tests::writeFile(recordFolder / "Vollisk", "\xff\nselectCnt=1\ngameScore1=-4\n");
        device.store.set("selectCnt", "1");
    }

    /// Lets the twin come to rest, and waits for the screen to agree with it.
    [[nodiscard]] bool settles() {
        // The twin jumps five seconds at once, while the screen has up to 30 real ones to catch
        // up. The adverts' sprites are added last because they lie on top of the game.
        twin->stage().advance(5s);
        std::vector<stage::Sprite> sprites = twin->stage().sprites();
        std::ranges::move(adverts.stage().sprites(), std::back_inserter(sprites));
        painter.paint(sprites);
        return eventually([this] { return screen->shows(painter.canvas()); });
    }

    [[nodiscard]] bool comesTo(std::string_view label) {
        return settles() && twin->stage().root().label() == label;
    }

    // A banner has no touch targets, so any target here belongs to an interstitial.
    bool showsInterstitial() { return !adverts.stage().touchTargets().empty(); }

    void tap(std::string_view name) {
        const std::vector<tools::Reach> all = tools::reachable(twin->stage());
        const auto reach = std::ranges::find_if(all, [&](const auto& r) { return r.clip->answersTo(name); });
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(reach, all.end()) << name;
        tapAt(reach->point);
    }

    /// Pages the bar until the item shows, and taps it.
    void pick(int item) {
        const scene::Bar& bar = twin->level()->bar();
        const auto slot = std::ranges::find(bar.items(), item, &scene::ItemId::number) - bar.items().begin();
        // Pages count from 0. With the item on page 2 and page 0 showing, this makes two turns
        // forward, and each has to settle before the next tap.
        const auto page = slot / scene::Bar::slotsPerPage;
        for (auto turns = std::abs(page - bar.scount1()); turns > 0; --turns) {
            tap(page > bar.scount1() ? "next_inv" : "prev_inv");
            ASSERT_TRUE(settles());
        }
        tap("inventory.obj" + std::to_string(item));
    }

    void tapAt(stage::Point point) {
        // Chosen once for both halves of the tap, because an interstitial takes the touches from
        // the game below it and may be gone after the release.
        stage::Stage& stage = adverts.stage().targetAt(point) ? adverts.stage() : twin->stage();
        stage.press(point);
        stage.release(point);
        screen->tap(point);
    }

    void leaveByTheBackKey() {
        const std::string label = twin->stage().root().label();
        screen->pressKey("Escape");
        twin->shell().handleKeys();
        // The question appears without a change of label, so the label alone would prove nothing;
        // it is the comparison of pixels in `settles` that waits for it.
        ASSERT_TRUE(comesTo(label));
        tap("yes_btn");
        EXPECT_EQ(game->exitCode(), 0) << game->errors();
    }

    /// Whether the last half second or so of sound is more than silence.
    bool musicPlays() const {
        constexpr size_t bytes = 80'000;
        const std::string sound = readFile(home / "sound");
        // Silence is written as zero bytes. A file that is still too short counts as no music.
        return sound.size() > bytes && sound.find_first_not_of('\0', sound.size() - bytes) != sound.npos;
    }

    void expectRefusal(const std::string& reason) {
        EXPECT_EQ(game->exitCode(), 1);
        const std::string errors = game->errors();
        // Exactly one line break, so neither a second message nor a library's warning may join the
        // reason.
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
        EXPECT_NE(errors.find(reason), errors.npos) << errors;
    }

    // Members go in reverse order, which matters here: the twin goes before the library, device
    // and adverts that it refers to, and the game stops before its screen closes and its folders
    // are deleted.
    tests::ScratchFolder prefix;
    tests::ScratchFolder home;
    const fs::path recordFolder = home / "Vandreloft/Quorvallen";
    std::optional<Screen> screen;
    std::optional<Process> game;

    app::Library library{QUORVALLEN_SOURCE_DIR};
    app::VirtualDevice device;
    platform::HouseAdverts adverts{QUORVALLEN_SOURCE_DIR "/art/adverts"};
    std::optional<app::Game> twin;
    platform::Painter painter{Screen::width, Screen::height};
};

TEST_F(InstalledGame, PlaysMusicOpensLinksAndLeadsFromTheMenuToTheLevelSelect) {
    // Takes the browser's place and writes down the address. PATH is the home folder, so the file
    // lands there, and `printf %s` adds no line break that would spoil the comparison.
    tests::writeFile(home / "xdg-open", "#!/bin/sh\nprintf %s \"$1\" >\"$PATH/link\"\n");
    permissions(home / "xdg-open", fs::perms::owner_all);
    start();
    ASSERT_TRUE(comesTo("playPage")) << game->errors();

    // Music has to stop when the window loses the keyboard and come back when it regains it.
    for (const bool focused : {true, false, true}) {
        screen->setFocus(focused);
        EXPECT_TRUE(eventually([&] { return musicPlays() == focused; })) << focused;
    }

    tap("more_btn");
    EXPECT_TRUE(eventually([this] { return readFile(home / "link") == device.links.opened.at(0); }));

    tap("play_btn");
    ASSERT_TRUE(comesTo("levelpage"));
    leaveByTheBackKey();
}

TEST_F(InstalledGame, KeepsTheTapOnAnInterstitialFromTheGame) {
    openOnlyTheFirstLevel();
    start();
    ASSERT_TRUE(comesTo("playPage")) << game->errors();
    tap("play_btn");
    ASSERT_TRUE(comesTo("levelpage"));
    tap("levl1");
    ASSERT_TRUE(comesTo("addlevel"));

    // The first request only loads the advert.
    for (const char* button : {"options", "closeOp", "options"}) {
        tap(button);
        ASSERT_TRUE(comesTo("addlevel")) << button;
    }
    ASSERT_TRUE(showsInterstitial());
    // The advert takes this tap although the button lies under it, so the level stays. Only the
    // second tap reaches the button.
    tap("menuBtn");
    ASSERT_TRUE(comesTo("addlevel"));
    tap("menuBtn");
    ASSERT_TRUE(comesTo("playPage"));
}

TEST_F(InstalledGame, PlaysTheFirstLevelToItsEndAndLeavesTheRecordOnDisk) {
    openOnlyTheFirstLevel();
    start();
    ASSERT_TRUE(comesTo("playPage")) << game->errors();
    for (const char* button : {"play_btn", "levl1"}) {
        tap(button);
        ASSERT_TRUE(settles());
    }

    int interstitials = 0;
    std::ifstream road(QUORVALLEN_SOURCE_DIR "/levels/level1/road.txt");
    // Each line is a command and its argument. `HasFailure` ends the walk when a helper's
    // assertion fails, as that does not end the test.
    for (std::string line; std::getline(road, line) && !HasFailure();) {
        SCOPED_TRACE(line);
        std::string command;
        std::string argument;
        std::istringstream(line) >> command >> argument;
        if (command == "tap") tap(argument);
        if (command == "pick") pick(std::stoi(argument));
        // Real time, which passes for the installed game but not for the twin.
        if (command == "wait") std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argument)));
        ASSERT_TRUE(settles());
        if (showsInterstitial()) {
            ++interstitials;
            // An interstitial would swallow the next step, so it is tapped away first.
            tapAt(stage::stageArea.centre());
            ASSERT_TRUE(settles());
        }
    }
    EXPECT_TRUE(comesTo("levelpage"));
    EXPECT_GT(interstitials, 0);

    // The game is still running, so the record must have reached the disk without waiting for the
    // exit.
    const platform::FileStore record(recordFolder);
    EXPECT_EQ(record.get("selectCnt"), "2");
    const int seconds = std::stoi(record.get("timeCount1").value());
    // The time comes from the record because the real game's clock differs from the twin's. The
    // division drops the remainder: 30 seconds give 166666.
    EXPECT_EQ(record.get("gameScore1"), std::to_string(5'000'000 / seconds));
}

TEST_F(InstalledGame, PlaysOnWithoutSoundABrowserOrAFolderToWriteIn) {
    // Nothing can be created below `/dev/null`, which is no folder, and the home folder on PATH
    // holds no `xdg-open`. The exit code of 0 at the end shows that none of this is fatal.
    start("SDL_AUDIODRIVER=none XDG_DATA_HOME=/dev/null/home");
    ASSERT_TRUE(comesTo("playPage")) << game->errors();
    tap("more_btn");
    tap("play_btn");
    ASSERT_TRUE(comesTo("levelpage"));
    leaveByTheBackKey();
}

TEST_F(InstalledGame, SaysInOneLineThatThereIsNoDisplay) {
    // Comes after the real display's name and so replaces it with an empty one.
    start("DISPLAY=");
    expectRefusal("cannot open a display");
}

TEST_F(InstalledGame, SaysInOneLineWhichArtIsMissingOrBroken) {
    const fs::path data = prefix / "share/quorvallen";
    const std::string lastLevel(app::allLevels().rbegin()->first);
    // The order matters, as a removed folder is not put back. Each later folder has to be refused
    // ahead of the ones already gone, so the list runs against the order in which the game loads
    // them.
    for (const std::string& folder : {"levels/" + lastLevel + "/art", {"art/adverts"}, {"art/screens"}}) {
        tests::writeFile(data / folder / "torn.svg", "<svg><g");
        start();
        expectRefusal(folder + "/torn.svg");

        // Takes the torn file along, so the second refusal is for the missing folder itself.
        remove_all(data / folder);
        start();
        expectRefusal(folder);
    }
}

}  // namespace
