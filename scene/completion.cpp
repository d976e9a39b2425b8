#include "scene/completion.h"

#include <utility>

#include "scene/level.h"

namespace scene {
namespace {

using namespace std::chrono_literals;

constexpr double aboveTheStage = -330;
constexpr auto slideTime = 1s;

}  // namespace

Completion::Completion(Level& level) : level_(level), levelCompleted_(level.member("levelCompleted")) {
    levelCompleted_.moveTo({level.profile().bannerIn.x, aboveTheStage});
    levelCompleted_.hide();
    // The player may leave by the options in the moment before the banner: the win still counts.
    level.clip().onLeave([this] {
        if (triggered_) keepScore();
    });
}

void Completion::trigger() {
    if (!std::exchange(triggered_, true)) level_.clip().after(300ms, [this] { funaldoorfn(); });
}

/// The level is won.
void Completion::funaldoorfn() {
    tweeningFunc();
    level_.host().hideOptions();
    keepScore();
}

void Completion::keepScore() {
    if (std::exchange(scored_, true)) return;
    Host& host = level_.host();
    host.scoreFunc(level_.script().number);
    if (level_.script().ending.savesRecord) host.incFunc();
}

/// The banner comes in.
void Completion::tweeningFunc() {
    levelCompleted_.show();
    levelCompleted_.tween({.y = level_.profile().bannerIn.y, .duration = slideTime});
    if (level_.script().ending.setsSelvar) level_.host().setSelvar();
    level_.clip().after(1800ms, [this] { finalTweeingFn33(); });
}

/// The banner goes out.
void Completion::finalTweeingFn33() {
    levelCompleted_.tween({.y = aboveTheStage, .duration = slideTime});
    level_.clip().after(slideTime, [this] { finish2ndLevel(); });
}

/// The level is left.
void Completion::finish2ndLevel() { level_.host().leaveLevel(level_.script().ending.screen); }

}  // namespace scene
