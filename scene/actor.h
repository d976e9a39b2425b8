// One clip playing the part that its prop gives it. The clip keeps its actor.
#pragma once

#include <vector>

#include "scene/prop.h"

namespace scene {

class Actor {
public:
    /// From now on the clip's frames run the prop's actions.
    Actor(const Prop& prop, const Cue& cue);
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    /// Runs the first frame's actions and brings the clip up to date with the level.
    void begin();

private:
    void frameEntered();
    void wireTaps(int frame);
    void startSteps(int frame);
    void wirePads();
    void pressPad(int pad);
    stage::Clip& padClip(int pad) const;

    const Prop& prop_;
    Cue cue_;
    bool entered_ = false;
    std::vector<stage::TimerId> pendingSteps_;
    size_t count_ = 0;  ///< How many presses of a press order have been accepted.
};

}  // namespace scene
