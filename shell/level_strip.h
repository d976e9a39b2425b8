// The level select's strip of buttons, two to a page, and the arrows that slide it.
#pragma once

#include <functional>

#include "stage/clip.h"

namespace shell {

class LevelStrip {
public:
    /// The page, counted from 1, that holds a level's button.
    static constexpr int pageOf(int level) { return (level + 1) / 2; }

    /// Shows `page` of the strip on the level select, with the levels up to `selectCnt` open.
    LevelStrip(stage::Clip& timeline, int page, int selectCnt, const std::function<void(int)>& levelSelected);
    LevelStrip(const LevelStrip&) = delete;
    LevelStrip& operator=(const LevelStrip&) = delete;

private:
    void slideTo(int page);
    void showArrows();

    stage::Clip& comlevel_;   ///< The strip.
    stage::Clip& nextlevel_;  ///< The arrow towards level 1.
    stage::Clip& prevlevel_;  ///< The arrow towards the last level.
    int page_;
    bool sliding_ = false;
};

}  // namespace shell
