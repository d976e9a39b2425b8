// The panel that the options button slides down over a level. The level's clock rests while it is open.
#pragma once

#include "shell/level_clock.h"
#include "shell/sound.h"
#include "stage/clip.h"

namespace shell {

class OptionsPanel {
public:
    /// What the panel leaves to others.
    struct Actions {
        stage::Action interAdFun;     ///< It opens.
        stage::Action walkFun;        ///< The walkthrough is asked for.
        stage::Action optionsLevSel;  ///< The level select is.
        stage::Action menuFunc;       ///< The main menu is.
    };

    /// Wires the options button of the level-host screen.
    OptionsPanel(stage::Clip& timeline, LevelClock& clock, Sound& sound, Actions actions);
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

private:
    void optionsFunc();
    void closeOptionsPanel();
    void muteFunc();
    void showSound();

    stage::Clip& panel_;
    stage::Clip& stopPanel_;
    LevelClock& clock_;
    Sound& sound_;
    Actions actions_;
};

}  // namespace shell
