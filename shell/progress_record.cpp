/*
 * Holds times and scores in arrays indexed by level - 1, and mirrors them in the store as text. A
 * level is timed by timerFunc, scored by scoreFunc and then saved by incFunc, in that order, as a
 * score of 0 marks a level that is not to be saved.
 */
#include "shell/progress_record.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

namespace shell {
namespace {

/// The score of a level done in one second.
constexpr int bestScore = 5'000'000;

/// The sum of all levels' values stays far from overflow, with years of play on top.
constexpr int largestStored = 100'000'000;
// With 7 levels the bound is 153,391,689 for a 32-bit int; seven largest values add up to
// 700,000,000, under half of what it holds.
static_assert(largestStored < std::numeric_limits<int>::max() / levelCount / 2);

constexpr const char* selectCntKey = "selectCnt";
std::string scoreKey(int level) { return "gameScore" + std::to_string(level); }
std::string timeKey(int level) { return "timeCount" + std::to_string(level); }

std::optional<int> wholeNumber(const std::optional<std::string>& text, int least, int most) {
    if (!text) return std::nullopt;
    int value = 0;
    const char* const end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // Text such as "12a" stops before the end and is refused, as is empty text.
    if (error != std::errc{} || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

ProgressRecord::ProgressRecord(stage::Store& store)
    : store_(store), selectCnt_(storedSelectCnt().value_or(levelCount)) {
    final_refresh();
}

ProgressRecord::Totals ProgressRecord::totalScrCalculation() const {
    return {.overallScore = std::reduce(gameScore_.begin(), gameScore_.end()),
            .overallTime = std::reduce(timeCount_.begin(), timeCount_.end())};
}

void ProgressRecord::scoreFunc(int level) {
    const int seconds = timeCount(level);
    // 40 seconds give 125,000. A time of 0 gives 0 rather than a division by zero.
    gameScore_.at(level - 1) = seconds > 0 ? bestScore / seconds : 0;
}

void ProgressRecord::incFunc(int completed) {
    if (selectCnt_ < levelCount) {
        // Replaying an early level closes nothing: with 4 open, finishing level 1 gives max(4, 2)
        // = 4.
        selectCnt_ = std::max(storedSelectCnt().value_or(selectCnt_), completed + 1);
        store_.set(selectCntKey, std::to_string(selectCnt_));
    }
    for (int level = 1; level <= levelCount; ++level) {
        // The time of a level that was only visited must not stand for good as its finishing time.
        if (gameScore(level) == 0) continue;
        keepFirst(scoreKey(level), gameScore_[level - 1]);
        if (timeCount(level) > 0) keepFirst(timeKey(level), timeCount_[level - 1]);
    }
    store_.flush();
}

void ProgressRecord::final_refresh() {
    for (int level = 1; level <= levelCount; ++level) {
        // What the store lacks keeps its value in memory, which is 0 when the constructor calls
        // this.
        gameScore_[level - 1] = stored(scoreKey(level)).value_or(gameScore(level));
        timeCount_[level - 1] = stored(timeKey(level)).value_or(timeCount(level));
    }
}

std::optional<int> ProgressRecord::storedSelectCnt() const {
    return wholeNumber(store_.get(selectCntKey), 1, levelCount);
}

std::optional<int> ProgressRecord::stored(const std::string& key) const {
    return wholeNumber(store_.get(key), 0, largestStored);
}

void ProgressRecord::keepFirst(const std::string& key, int& field) {
    // A saved 250,000 beats a new 500,000 and replaces it in memory.
    field = stored(key).value_or(field);
    store_.set(key, std::to_string(field));
}

}  // namespace shell
