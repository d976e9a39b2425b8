/*
 * Runs a prop's actions as its clip goes from frame to frame. The constructor only hooks the frame
 * callback; begin() must follow to enter the frame already shown and then run the restoration.
 * Each entry renews the taps and timed steps before the entry effects run, as those may send the
 * clip elsewhere. A view gets no taps, steps, offers or pads, but still runs entry effects and the
 * restoration.
 */
#include "scene/actor.h"

#include "scene/level.h"
#include "stage/stage.h"

namespace scene {

using stage::Clip;

Actor::Actor(const Prop& prop, const Cue& cue) : prop_(prop), cue_(cue) {
    cue_.clip.onFrame([this] { frameEntered(); });
}

void Actor::begin() {
    if (!cue_.clip.onStage()) return;
    // A neighbour that began earlier may have sent the clip on already.
    if (!entered_) {
        if (prop_.pressOrder && !cue_.isView) wirePads();
        frameEntered();
    }
    // Comes after the first frame's actions, so it has the last word over them, and runs even if a
    // neighbour has already moved the clip.
    run(prop_.restoration, cue_);
}

void Actor::frameEntered() {
    entered_ = true;
    Clip& clip = cue_.clip;
    const int frame = clip.frame();

    if (!cue_.isView) {
        wireTaps(frame);
        startSteps(frame);
        for (const Prop::Offer& offer : prop_.offered) {
            if (offer.frame != frame) continue;
            const std::string name = cue_.level.script().pickUpName(offer.item, offer.piece);
            cue_.level.offer(clip.answersTo(name) ? clip : clip.child(name), offer.item, offer.piece);
        }
    }
    for (const Prop::Entry& entry : prop_.entries) {
        // Asked again before each entry, since the effects of the one before may have changed the
        // frame or taken the clip off stage. The old frame's remaining entries must not run then.
        if (clip.frame() != frame || !clip.onStage()) break;
        if (entry.frames.contains(frame)) run(entry.effects, cue_);
    }
}

/// Only the taps of the frame shown are wired, so one tap is one step along a chain.
void Actor::wireTaps(int frame) {
    constexpr std::string_view handler = "tapStep";
    Clip& clip = cue_.clip;
    // All old handlers go before any new one is added. Several taps may share a clip, and in a
    // single loop a later tap could take off what an earlier one had just wired. A child that
    // isn't found is skipped here.
    for (const Prop::Tap& tap : prop_.taps) {
        if (Clip* touched = tap.child.empty() ? &clip : clip.find(tap.child)) touched->off(handler);
    }
    for (const Prop::Tap& tap : prop_.taps) {
        if (!tap.frames.contains(frame)) continue;
        Clip& touched = tap.child.empty() ? clip : clip.child(tap.child);
        touched.on(tap.gesture, handler, [this, &tap] { run(tap.effects, cue_); });
    }
}

/// A step belongs to its frame: a clip that is sent elsewhere meanwhile does not take it.
void Actor::startSteps(int frame) {
    for (const stage::TimerId step : pendingSteps_) cue_.clip.stage().cancel(step);
    pendingSteps_.clear();
    for (const Prop::Step& step : prop_.timedSteps) {
        if (!step.frames.contains(frame)) continue;
        pendingSteps_.push_back(cue_.clip.after(step.delay, [this, &step] { run(step.effects, cue_); }));
    }
}

Clip& Actor::padClip(int pad) const { return cue_.clip.child(numbered(prop_.pressOrder->prefix, pad)); }

void Actor::wirePads() {
    for (int pad = 1; pad <= prop_.pressOrder->pads; ++pad) {
        padClip(pad).on(stage::Gesture::press, "vhit1fn", [this, pad] { pressPad(pad); });
    }
}

void Actor::pressPad(int pad) {
    const PressOrder& lock = *prop_.pressOrder;
    padClip(pad).showFrame(2);

    // The gate is read only for the first press of a run. With the order 2, 1, 3, pressing 2, 1, 2
    // takes the count to 1, 2 and then 0: a wrong press is not taken as a new start, even on the
    // first pad.
    const bool counts = pad == lock.order[count_] && (count_ > 0 || lock.gate(cue_.level));
    count_ = counts ? count_ + 1 : 0;
    if (count_ < lock.order.size()) return;

    // The count now equals the order's length, so one more press would read past its end. The
    // handlers therefore come off before the effects run.
    for (int each = 1; each <= lock.pads; ++each) padClip(each).off("vhit1fn");
    run(lock.opened, cue_);
}

}  // namespace scene
