/*
 * Runs one repeating timer that reports each second to the record for the current level.
 */
#include "shell/level_clock.h"

#include <utility>

#include "stage/stage.h"

namespace shell {

using namespace std::chrono_literals;

void LevelClock::start(int level) {
    // Needed because resume does nothing while a timer runs; the new level would inherit a second
    // already partly gone.
    pause();
    level_ = level;
    resume();
}

void LevelClock::stop() {
    pause();
    level_.reset();
}

void LevelClock::pause() { timeline_.stage().cancel(std::exchange(tId_, stage::TimerId::none)); }

void LevelClock::resume() {
    if (level_ && !running()) tId_ = timeline_.every(1s, [this] { record_.timerFunc(*level_); });
}

}  // namespace shell
