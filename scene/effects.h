// The things that a level's tables make happen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/conditions.h"
#include "stage/clip.h"

namespace scene {

/// Where an effect happens.
struct Cue {
    Level& level;
    /// The prop, the target pressed, the panel, or the level itself.
    stage::Clip& clip;
    /// The clip only mirrors a prop that is worked elsewhere: nothing but its own looks may change.
    bool isView = false;

    /// The nearest clip that answers to `name`: inside this one, or else inside ever more of what is round
    /// it. A view only looks inside itself.
    stage::Clip* find(std::string_view name) const;
    /// The same, reporting a fault if a prop that is not a view finds nothing.
    stage::Clip* require(std::string_view name) const;
};

class Effect {
public:
    using Work = std::function<void(const Cue&)>;

    /// An effect on the game, which views pass over.
    explicit Effect(Work work) : work_(std::move(work)) {}
    /// An effect that views run too.
    static Effect onLooks(Work work);

    void operator()(const Cue& cue) const {
        if (forViews_ || !cue.isView) work_(cue);
    }

private:
    Work work_;
    bool forViews_ = false;
};

using Effects = std::vector<Effect>;

void run(const Effects& effects, const Cue& cue);

// Order and time.

Effect when(Condition condition, Effects effects);
/// Runs after a delay, unless the clip has left the stage by then.
Effect later(stage::Duration delay, Effects effects);
/// Runs after a delay on the level itself, whatever page it shows by then.
Effect laterAnywhere(stage::Duration delay, Effects effects);

// Looks.

/// Sends the clip itself to a frame.
Effect to(int frame);
Effect nextFrame();
Effect send(std::string name, int frame);
Effect sendIfPresent(std::string name, int frame);
Effect sendOn(std::string name);
/// Plays a clip from a frame until it comes to `restFrame`, round past its end if need be.
Effect play(std::string name, int from, int restFrame = 1);
Effect show(std::string name);
Effect hide(std::string name);
Effect hideSelf();

// Progress and the bar.

Effect set(FlagId flag);
Effect noteClue(int number);
/// Puts an item into the bar as if it had been picked up.
Effect give(ItemId item);
Effect takeAway(ItemId item);
/// Runs the consume table.
Effect moveinventory();
/// The item keeps its slot while its icon is hidden.
Effect hideIcon(ItemId item);
Effect showIcon(ItemId item);
/// Turns the item's icon to one of its looks.
Effect iconTo(ItemId item, int frame);

// The level at large.

Effect goTo(std::string page);
Effect blockerOn();
Effect blockerOff();
Effect backOff();
Effect backOn();
Effect advert();
/// The completion trigger.
Effect finish();

}  // namespace scene
