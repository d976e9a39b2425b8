// The levels' times and scores and how many levels are open: in memory for the run, in the store for good.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "shell/settings.h"
#include "stage/services.h"

namespace shell {

class ProgressRecord {
public:
    /// Loads what the store holds. A value that is no whole number in its range counts as missing.
    explicit ProgressRecord(stage::Store& store);

    /// How many levels may be chosen.
    int selectCnt() const { return selectCnt_; }
    /// The seconds spent in a level. They count on from one play of it to the next.
    int timeCount(int level) const { return timeCount_.at(level - 1); }
    int gameScore(int level) const { return gameScore_.at(level - 1); }

    struct Totals {
        int overallScore;
        int overallTime;
    };
    Totals totalScrCalculation() const;

    /// Counts one second of a level.
    void timerFunc(int level) { ++timeCount_.at(level - 1); }
    /// Scores a level by its time.
    void scoreFunc(int level);
    /// Opens the level after `completed` and saves. A level's first saved score and time stay for good, and
    /// take the place of later ones in memory too.
    void incFunc(int completed);
    /// Goes back to the saved scores and times, where there are any.
    void final_refresh();

private:
    std::optional<int> storedSelectCnt() const;
    std::optional<int> stored(const std::string& key) const;
    void keepFirst(const std::string& key, int& field);

    stage::Store& store_;
    int selectCnt_;
    std::array<int, levelCount> timeCount_{};
    std::array<int, levelCount> gameScore_{};
};

}  // namespace shell
