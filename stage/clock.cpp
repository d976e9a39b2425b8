/*
 * Keeps the time of all timers and tweens and works out what happens next. Each call of
 * advanceTowards moves to one event at most and returns its action without running it, so the
 * caller can run it while no list is being walked, and calls again until nothing is returned. A
 * tween is split into one track per property, and moveTo writes the tracks' values into their
 * clips.
 */
#include "stage/clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "stage/clip.h"

namespace stage {

double Clock::Track::valueAt(Duration time) const {
    Duration elapsed = time - start;
    bool returning = false;
    if (yoyo) {
        const Duration leg = duration + *yoyo;
        // A leg is one way plus its rest, and odd legs run backwards. With a duration of 1 s and a
        // rest of 0.5 s, 2 s is 0.5 s into the second leg: left is 0.5, so the value is 0.75 of
        // the way to `to`.
        returning = elapsed / leg % 2 == 1;
        elapsed %= leg;
    }
    const double done = elapsed >= duration ? 1 : std::chrono::duration<double>(elapsed) / duration;
    const double left = returning ? done : 1 - done;
    return std::lerp(from, to, 1 - left * left);  // Quick at first, settling gently.
}

std::optional<Duration> Clock::nextChange() const {
    std::optional<Duration> next;
    // The next multiple of displayPeriod strictly after now, even when now lies on one.
    if (!tracks_.empty()) next = (now_ / displayPeriod + 1) * displayPeriod;
    for (const Timer& timer : timers_) next = std::min(next.value_or(timer.due), timer.due);
    return next;
}

bool Clock::inMotion() const {
    return std::ranges::any_of(tracks_, [](const Track& track) { return !track.yoyo; });
}

std::optional<Action> Clock::advanceTowards(Duration limit) {
    const auto track = std::ranges::min_element(tracks_, {}, &Track::end);
    const auto timer = std::ranges::min_element(timers_, {}, &Timer::due);
    const Duration timerDue = timer == timers_.end() ? Duration::max() : timer->due;

    // When a tween ends just as a timer falls due, the tween goes first.
    if (track != tracks_.end() && track->end() <= std::min(limit, timerDue)) {
        moveTo(track->end());
        // An empty action stands in for a missing one, because nullopt would mean that `limit` was
        // reached.
        Action done = track->done ? std::move(track->done) : [] {};
        tracks_.erase(track);
        return done;
    }
    moveTo(std::min(limit, timerDue));
    if (timerDue > limit) return std::nullopt;

    if (timer->period) {
        timer->due += *timer->period;
        // A copy, since the timer stays and its action may cancel it while running.
        return timer->action;
    }
    Action action = std::move(timer->action);
    timers_.erase(timer);
    return action;
}

void Clock::moveTo(Duration time) {
    now_ = time;
    for (const Track& track : tracks_) (track.owner->*track.property.set)(track.valueAt(now_));
}

TimerId Clock::schedule(const Clip& owner, Duration delay, bool repeats, Action action) {
    if (!owner.onStage()) return TimerId::none;
    // Counts from 1, which keeps 0 for TimerId::none.
    const TimerId id{++timersMade_};
    timers_.push_back(
        {id, &owner, now_ + delay, repeats ? std::optional(delay) : std::nullopt, std::move(action)});
    return id;
}

void Clock::cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
}

bool Clock::isPending(TimerId id) const {
    return std::ranges::find(timers_, id, &Timer::id) != timers_.end();
}

void Clock::start(Clip& owner, Tween tween) {
    if (!owner.onStage()) return;
    const auto follow = [&](std::optional<double> to, Property property) {
        if (!to) return;
        std::erase_if(tracks_, [&](const Track& track) {
            return track.owner == &owner && track.property.set == property.set;
        });
        // The exchange gives `done` to the first property present, so it runs once; by then moveTo
        // has brought the others to their ends too. Replacing that track drops `done` with it.
        tracks_.push_back({&owner, property, (owner.*property.get)(), *to, now_, tween.duration, tween.yoyo,
                           std::exchange(tween.done, nullptr)});
    };
    follow(tween.x, {&Clip::x, &Clip::setX});
    follow(tween.y, {&Clip::y, &Clip::setY});
    follow(tween.scale, {&Clip::scale, &Clip::setScale});
    follow(tween.alpha, {&Clip::alpha, &Clip::setAlpha});
}

void Clock::stopTweens(const Clip& owner) {
    std::erase_if(tracks_, [&](const Track& track) { return track.owner == &owner; });
}

void Clock::dropOrphans() {
    // Reads the owners, so it must run while clips that have left still exist.
    std::erase_if(timers_, [](const Timer& timer) { return !timer.owner->onStage(); });
    std::erase_if(tracks_, [](const Track& track) { return !track.owner->onStage(); });
}

}  // namespace stage
