/*
 * Wires the options button and the panel's own buttons once, when the panel is made for a level.
 * Opening shows the blocker, slides the panel in and pauses the clock; closing undoes all three.
 * What leaves the level is passed on to the caller's actions.
 */
#include "shell/options_panel.h"

#include <utility>

namespace shell {
namespace {

using namespace std::chrono_literals;
using stage::Gesture;

constexpr double openY = 150;
constexpr double awayY = -568.45;
constexpr auto slideTime = 500ms;

constexpr int soundOnFrame = 1;
constexpr int soundOffFrame = 2;

}  // namespace

OptionsPanel::OptionsPanel(stage::Clip& timeline, LevelClock& clock, Sound& sound, Actions actions)
    : panel_(timeline.child("optionsPanel")),
      stopPanel_(timeline.child("stopPanel")),
      clock_(clock),
      sound_(sound),
      actions_(std::move(actions)) {
    timeline.child("options").on(Gesture::click, "optionsFunc", [this] { optionsFunc(); });
    panel_.child("closeOp").on(Gesture::click, "closeOptionsPanel", [this] { closeOptionsPanel(); });
    panel_.child("sound").on(Gesture::click, "muteFunc", [this] { muteFunc(); });
    panel_.child("walk_mc").on(Gesture::click, "walkFun", actions_.walkFun);
    panel_.child("levelSelectBtn").on(Gesture::click, "optionsLevSel", actions_.optionsLevSel);
    panel_.child("menuBtn").on(Gesture::click, "menuFunc", actions_.menuFunc);
}

void OptionsPanel::optionsFunc() {
    actions_.interAdFun();
    stopPanel_.show();
    panel_.tween({.y = openY, .duration = slideTime});
    clock_.pause();
    // The panel's clip is new with each level while the mute switch lasts, so the icon is brought
    // up to date at each opening.
    showSound();
}

void OptionsPanel::closeOptionsPanel() {
    clock_.resume();
    stopPanel_.hide();
    panel_.tween({.y = awayY, .duration = slideTime});
}

void OptionsPanel::muteFunc() {
    sound_.muteFunc();
    showSound();
}

void OptionsPanel::showSound() {
    // soundVar() is true when sound is off, so true selects frame 2.
    panel_.child("sound").showFrame(sound_.soundVar() ? soundOffFrame : soundOnFrame);
}

}  // namespace shell
