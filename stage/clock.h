// The stage's time: the timers and tweens of its clips. It moves only when it is told to.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace stage {

class Clip;

using Duration = std::chrono::nanoseconds;
using Action = std::function<void()>;

/// One displayed frame.
inline constexpr Duration displayPeriod = Duration(std::chrono::seconds(1)) / 60;
/// One step of a playing clip.
inline constexpr Duration playPeriod = Duration(std::chrono::seconds(1)) / 20;

enum class TimerId : std::uint64_t { none };

/// A smooth change of those properties of a clip that are given.
struct Tween {
    std::optional<double> x{};
    std::optional<double> y{};
    std::optional<double> scale{};
    std::optional<double> alpha{};
    Duration duration{};
    std::optional<Duration> yoyo{};  ///< Go back and forth without end, resting this long at each turn.
    Action done{};
};

class Clock {
public:
    Duration now() const { return now_; }

    /// When something next happens or moves; nothing, if all is at rest.
    std::optional<Duration> nextChange() const;
    /// Whether a tween that will end is under way.
    bool inMotion() const;

    /// Moves on to the next timer or end of a tween and returns what must run then. If there is none up to
    /// `limit`, moves on to `limit` instead.
    std::optional<Action> advanceTowards(Duration limit);

    TimerId schedule(const Clip& owner, Duration delay, bool repeats, Action action);
    void cancel(TimerId id);
    bool isPending(TimerId id) const;

    /// Replaces whatever tween is running on the same properties.
    void start(Clip& owner, Tween tween);
    void stopTweens(const Clip& owner);

    /// Ends the timers and tweens of clips that have left the stage.
    void dropOrphans();

private:
    struct Timer {
        TimerId id;
        const Clip* owner;
        Duration due;
        std::optional<Duration> period;
        Action action;
    };

    struct Property {
        double (Clip::*get)() const;
        void (Clip::*set)(double);
    };

    /// A tween's work on one property.
    struct Track {
        Clip* owner;
        Property property;
        double from;
        double to;
        Duration start;
        Duration duration;
        std::optional<Duration> yoyo;
        Action done;

        Duration end() const { return yoyo ? Duration::max() : start + duration; }
        double valueAt(Duration time) const;
    };

    void moveTo(Duration time);

    Duration now_{};
    std::uint64_t timersMade_ = 0;
    std::vector<Timer> timers_;
    std::vector<Track> tracks_;
};

}  // namespace stage
