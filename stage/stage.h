// The tree of clips as a whole. Touches and time go in, a list of sprites comes out; it knows no device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/clip.h"

namespace stage {

/// A shown clip that takes touches, with a handler or as a blocker, and its area on the stage.
struct TouchTarget {
    Clip* clip;
    Rect area;
};

class Stage {
public:
    explicit Stage(const Part& root);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Clip& root() { return *root_; }
    const Clip& root() const { return *root_; }

    // Time.

    Duration now() const { return clock_.now(); }
    /// Lets time pass, running each timer and ending each tween at its own moment.
    void advance(Duration time);
    /// When `advance` next has work to do; nothing, if all is at rest.
    std::optional<Duration> nextChange() const { return clock_.nextChange(); }
    bool inMotion() const { return clock_.inMotion(); }
    void cancel(TimerId timer) { clock_.cancel(timer); }
    bool isPending(TimerId timer) const { return clock_.isPending(timer); }

    // Touch. Timers of no delay that a handler sets have run when these return.

    void press(Point point);
    void release(Point point);
    /// Topmost first.
    std::vector<TouchTarget> touchTargets() const;
    /// The clip that a touch here would go to, if any.
    Clip* targetAt(Point point) const;

    /// What is to be seen, bottom first. An equal list is an equal picture.
    std::vector<Sprite> sprites() const;

    /// Notes that the code asked for a name or frame that the art lacks. The game plays on; tests fail.
    void reportFault(std::string fault);
    std::vector<std::string> takeFaults() { return std::exchange(faults_, {}); }

private:
    friend class Clip;

    static void collectTargets(Clip& clip, const Matrix& outer, std::vector<TouchTarget>& out);
    static void collectSprites(const Clip& clip, Sprite outer, std::vector<Sprite>& out);
    Clip& standIn();

    Clock clock_;
    Symbol blankSymbol_;
    Part blankPart_;
    std::unique_ptr<Clip> root_;
    std::vector<std::unique_ptr<Clip>> retired_;  ///< Off the stage, and freed between events.
    Clip* pressed_ = nullptr;
    std::vector<std::string> faults_;
};

}  // namespace stage
