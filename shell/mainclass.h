// The game round its levels: the main timeline's screens, and all that lasts from one level to the next.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "scene/host.h"
#include "shell/adverts.h"
#include "shell/exit_dialog.h"
#include "shell/level_clock.h"
#include "shell/links.h"
#include "shell/progress_record.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "stage/clip.h"
#include "stage/services.h"

namespace shell {

/// Adds the level of a name such as "level3" to the container and returns its clip; null if there is none.
using LevelMaker =
    std::function<stage::Clip*(std::string_view className, stage::Clip& container, scene::Host& host)>;

class Mainclass final : public scene::Host {
public:
    /// Takes charge of the main timeline, which is on its first frame.
    Mainclass(stage::Clip& timeline, const stage::Services& services, const Settings& settings,
              LevelMaker makeLevel);
    Mainclass(const Mainclass&) = delete;
    Mainclass& operator=(const Mainclass&) = delete;

    // From the device.

    /// The back key, which is the only key that the game knows.
    void handleKeys() { exitDialog_.open(); }
    void onActivate() { sound_.onActivate(); }
    void onDeactivate() { sound_.onDeactivate(); }

    // To look at.

    /// The clip of the level being played, if any.
    stage::Clip* bgClip() const { return bgClip_; }
    /// The number of the level last chosen.
    int lev() const { return lev_; }
    const ProgressRecord& record() const { return record_; }
    const LevelClock& clock() const { return clock_; }

    // From the level.

    void startClock(int level) override;
    void scoreFunc(int level) override;
    void incFunc() override;
    void setSelvar() override;
    void interAdFun() override;
    void setOphide(bool visible) override;
    void hideOptions() override;
    void leaveLevel(std::string_view screen) override;
    std::vector<int> generateRandom(int lo, int hi) override;

private:
    void enterScreen();
    void enterMainMenu();
    void enterLevelSelect();
    void enterLevelHost();
    void enterEscapeScreen();
    void enterScoreScreen();

    void levelSelected(int level);
    void startFunc();
    void againfunc();
    void leadTo(std::string_view button, std::string_view screen);
    void wireMoreButton();

    stage::Clip& timeline_;
    stage::Clip& stopPanel_;  ///< Swallows touches under the options panel and the exit dialog.
    stage::RandomSource& random_;
    LevelMaker makeLevel_;

    Adverts adverts_;
    Links links_;
    Sound sound_;
    ProgressRecord record_;
    LevelClock clock_;
    ExitDialog exitDialog_;

    stage::Clip* bgClip_ = nullptr;
    int lev_ = 2;
    int hfj_ = 1;          ///< The strip's page that holds the level last chosen.
    bool selvar_ = false;  ///< The level select opens on that page, rather than at the last open level.
};

}  // namespace shell
