/*
 * Slides nothing: the dialog is placed on screen at once, with the stop panel shown, and fades out
 * on "no". "Yes" silences the sound and exits the application.
 */
#include "shell/exit_dialog.h"

namespace shell {
namespace {

using namespace std::chrono_literals;
using stage::Gesture;

constexpr double openY = 400;
constexpr double awayY = 1400;

}  // namespace

ExitDialog::ExitDialog(stage::Clip& timeline, Sound& sound, stage::Application& application)
    : dialog_(timeline.child("gamesClose_mc")),
      stopPanel_(timeline.child("stopPanel")),
      sound_(sound),
      application_(application) {}

void ExitDialog::open() {
    open_ = true;
    stopPanel_.show();
    dialog_.stopTweens();  // A fade that ran on would take the dialog away and leave the blocker up.
    // The fade leaves the alpha at 0, so it has to be put back before the dialog can be seen
    // again.
    dialog_.setAlpha(1);
    dialog_.show();
    dialog_.setY(openY);
    dialog_.child("yes_btn").on(Gesture::press, "yesFunclose1", [this] { yesFunclose1(); });
    dialog_.child("no_btn").on(Gesture::press, "noFunclose1", [this] { noFunclose1(); });
}

void ExitDialog::yesFunclose1() {
    stopPanel_.hide();
    sound_.stop();
    application_.exit();
}

void ExitDialog::noFunclose1() {
    // This changes before the 700 ms fade ends, so open may be called again meanwhile; it then
    // stops the fade.
    open_ = false;
    stopPanel_.hide();
    const auto putAway = [this] {
        dialog_.hide();
        dialog_.setY(awayY);
    };
    dialog_.tween({.alpha = 0, .duration = 700ms, .done = putAway});
}

}  // namespace shell
