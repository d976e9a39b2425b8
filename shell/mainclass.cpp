/*
 * Runs the game's screens from the labels of the main timeline. The frame handler stops the
 * timeline on a labelled screen and calls its enter method, which wires that screen's clips;
 * buttons move on by showing the frame of another label. What must outlast a screen sits in the
 * members: lev_ is set before the level host is shown, and startFunc makes the level from it. The
 * level calls back through scene::Host, where scoreFunc has to precede incFunc, since a level
 * without a score is not saved.
 */
#include "shell/mainclass.h"

#include <string>
#include <utility>

#include "shell/level_strip.h"
#include "shell/options_panel.h"
#include "shell/preloader.h"
#include "shell/random_number.h"

namespace shell {
namespace {

using namespace std::chrono_literals;
using stage::Clip;
using stage::Gesture;

// The labels of the screens.
constexpr std::string_view mainMenu = "playPage";
constexpr std::string_view levelSelect = "levelpage";
constexpr std::string_view levelHost = "addlevel";
constexpr std::string_view escapeScreen = "escapepage";
constexpr std::string_view scoreScreen = "scorepage";

// Minutes are not carried into hours: 75 seconds give 01:15, and 6000 give 100:00.
std::string minutesAndSeconds(int seconds) {
    const auto padded = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    return padded(seconds / 60) + ':' + padded(seconds % 60);
}

}  // namespace

// Members are built in the order of their declaration, so record_ and sound_ must stay declared
// before clock_ and exitDialog_, which are given them.
Mainclass::Mainclass(Clip& timeline, const stage::Services& services, const Settings& settings,
                     LevelMaker makeLevel)
    : timeline_(timeline),
      stopPanel_(timeline.child("stopPanel")),
      random_(services.random),
      makeLevel_(std::move(makeLevel)),
      adverts_(services.adverts, settings),
      links_(services.links, settings),
      sound_(services.music),
      record_(services.store),
      clock_(timeline, record_),
      exitDialog_(timeline, sound_, services.application) {
    timeline_.onFrame([this] { enterScreen(); });
    stopPanel_.hide();
    Clip& preloader = timeline_.child("preloader");
    preloader.keep<PreloaderClass>(preloader, services.application);
}

// The screens. Their clips are new at each entry, and take their handlers and timers with them.

void Mainclass::enterScreen() {
    static constexpr std::pair<std::string_view, void (Mainclass::*)()> screens[] = {
        {mainMenu, &Mainclass::enterMainMenu},       {levelSelect, &Mainclass::enterLevelSelect},
        {levelHost, &Mainclass::enterLevelHost},     {escapeScreen, &Mainclass::enterEscapeScreen},
        {scoreScreen, &Mainclass::enterScoreScreen},
    };
    for (const auto& [label, enter] : screens) {
        // A frame with none of these labels falls through, and the timeline is not stopped.
        if (label != timeline_.label()) continue;
        timeline_.stop();
        return (this->*enter)();
    }
}

void Mainclass::enterMainMenu() {
    stopPanel_.hide();
    leadTo("play_btn", levelSelect);
    wireMoreButton();
    sound_.restart();
    sound_.heedNotices(true);
}

void Mainclass::enterLevelSelect() {
    const int page = selvar_ ? hfj_ : LevelStrip::pageOf(record_.selectCnt());
    timeline_.child("coml").keep<LevelStrip>(timeline_, page, record_.selectCnt(),
                                             [this](int level) { levelSelected(level); });
}

void Mainclass::enterLevelHost() {
    stopPanel_.hide();
    // The timer belongs to cont_mc, so leaving the screen within the 10 ms drops the level that
    // was still to be made.
    timeline_.child("cont_mc").after(10ms, [this] { startFunc(); });

    OptionsPanel::Actions actions{
        .interAdFun = [this] { interAdFun(); },
        .walkFun = [this] { links_.walkFun(lev_); },
        .optionsLevSel = [this] { leaveLevel(levelSelect); },
        .menuFunc = [this] { leaveLevel(mainMenu); },
    };
    timeline_.child("optionsPanel").keep<OptionsPanel>(timeline_, clock_, sound_, std::move(actions));
}

void Mainclass::enterEscapeScreen() {
    leadTo("nextbtnn", scoreScreen);
    Clip& rate = timeline_.child("rate_mc");
    // `rate` is captured by reference: the timer lives on that same clip and goes with it.
    rate.after(10ms, [this, &rate] { rate.on(Gesture::click, "ratefun2", [this] { links_.rateFun(); }); });
    // From here until the main menu is entered again, the application's notices leave the music
    // alone.
    sound_.heedNotices(false);
}

void Mainclass::enterScoreScreen() {
    const ProgressRecord::Totals totals = record_.totalScrCalculation();
    timeline_.child("totaltime_mc").setText(minutesAndSeconds(totals.overallTime));
    timeline_.child("totalscore_mc").setText(std::to_string(totals.overallScore));
    timeline_.child("newlevel_mc").tween({.scale = 0.8, .duration = 500ms, .yoyo = 200ms});
    timeline_.child("Again_btn").on(Gesture::press, "againfunc", [this] { againfunc(); });
    leadTo("backbtnn", escapeScreen);
    wireMoreButton();
}

void Mainclass::levelSelected(int level) {
    // Both are set before the frame changes: the level host reads lev_, and the level select reads
    // hfj_ later.
    lev_ = level;
    hfj_ = LevelStrip::pageOf(level);
    timeline_.showFrame(levelHost);
}

void Mainclass::startFunc() {
    stopPanel_.hide();
    bgClip_ = makeLevel_("level" + std::to_string(lev_), timeline_.child("cont_mc"), *this);
}

// The level select will open on page 1, and unsaved times and scores give way to saved ones where
// there are any.
void Mainclass::againfunc() {
    hfj_ = 1;
    selvar_ = true;
    record_.final_refresh();
    timeline_.showFrame(mainMenu);
}

// `screen` is captured as a view, so its text has to outlive the handler, as the constants above
// do.
void Mainclass::leadTo(std::string_view button, std::string_view screen) {
    timeline_.child(button).on(Gesture::press, "leadTo", [this, screen] { timeline_.showFrame(screen); });
}

void Mainclass::wireMoreButton() {
    timeline_.child("more_btn").on(Gesture::click, "decorefun", [this] { links_.decorefun(); });
}

// What the level asks for.

void Mainclass::startClock(int level) { clock_.start(level); }

void Mainclass::scoreFunc(int level) {
    // The clock stops first, so that the time cannot grow past the one that is scored.
    clock_.stop();
    record_.scoreFunc(level);
}

void Mainclass::incFunc() { record_.incFunc(lev_); }

void Mainclass::setSelvar() { selvar_ = true; }

void Mainclass::interAdFun() { adverts_.interAdFun(); }

void Mainclass::setOphide(bool visible) { timeline_.child("ophide").setVisible(visible); }

void Mainclass::hideOptions() { timeline_.child("options").hide(); }

void Mainclass::leaveLevel(std::string_view screen) {
    clock_.stop();
    // The clip goes with the screen, so bgClip() must be null before the frame changes.
    bgClip_ = nullptr;
    timeline_.showFrame(screen);
    // An open options panel has gone with the level; only the exit dialog can still need the blocker.
    stopPanel_.setVisible(exitDialog_.isOpen());
}

std::vector<int> Mainclass::generateRandom(int lo, int hi) {
    return nature::randomNumber::generateRandom(random_, lo, hi);
}

}  // namespace shell
