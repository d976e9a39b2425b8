/*
 * Places the strip at the page asked for, opens the buttons of the unlocked levels and slides a
 * page at a time on the arrows. The page number is the shared state: it picks the strip's position
 * and decides which arrows show.
 */
#include "shell/level_strip.h"

#include <array>
#include <string>

namespace shell {
namespace {

using namespace std::chrono_literals;
using stage::Gesture;

/// Where the strip stands to show each page.
constexpr std::array pageX{60.0, -1000.0, -2000.0, -3000.0, -4000.0};
constexpr double stripY = -24.9;
constexpr int lastPage = pageX.size();

/// A level button's other frame shows it locked.
constexpr int openFrame = 2;

}  // namespace

LevelStrip::LevelStrip(stage::Clip& timeline, int page, int selectCnt,
                       const std::function<void(int)>& levelSelected)
    : comlevel_(timeline.child("coml.comlevel")),
      nextlevel_(timeline.child("nextlevel")),
      prevlevel_(timeline.child("prevlevel")),
      page_(page) {
    // Pages count from 1 and the array from 0, so page 2 stands at -1000; a page outside 1 to 5
    // makes at() throw.
    comlevel_.moveTo({pageX.at(page_ - 1), stripY});
    showArrows();
    nextlevel_.on(Gesture::press, "nextfunction", [this] { slideTo(page_ - 1); });
    prevlevel_.on(Gesture::press, "prevlevelfun", [this] { slideTo(page_ + 1); });

    for (int level = 1; level <= selectCnt; ++level) {
        // The handler keeps its own copy of the callback, since the parameter is only a reference.
        stage::Clip& button = comlevel_.child("levl" + std::to_string(level));
        button.showFrame(openFrame);
        button.on(Gesture::press, "levelSelected", [levelSelected, level] { levelSelected(level); });
    }
}

void LevelStrip::slideTo(int page) {
    // Presses during a slide are dropped, not queued, until the tween's done call clears the mark.
    if (sliding_) return;
    sliding_ = true;
    page_ = page;
    comlevel_.tween({.x = pageX.at(page_ - 1), .duration = 1s, .done = [this] { sliding_ = false; }});
    showArrows();
}

void LevelStrip::showArrows() {
    nextlevel_.setVisible(page_ > 1);
    prevlevel_.setVisible(page_ < lastPage);
}

}  // namespace shell
