// Counts the seconds of the level being played. There is one timer for all levels, so no two can run.
#pragma once

#include <optional>

#include "shell/progress_record.h"
#include "stage/clip.h"

namespace shell {

class LevelClock {
public:
    LevelClock(stage::Clip& timeline, ProgressRecord& record) : timeline_(timeline), record_(record) {}

    void start(int level);
    /// Ends the count for this play of the level: it cannot be resumed.
    void stop();

    void pause();
    void resume();

    bool running() const { return tId_ != stage::TimerId::none; }

private:
    stage::Clip& timeline_;
    ProgressRecord& record_;
    std::optional<int> level_;
    stage::TimerId tId_ = stage::TimerId::none;  ///< The repeating timer, while the clock runs.
};

}  // namespace shell
