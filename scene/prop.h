// What the clips of one name do. The kinds of clip are building blocks that combine on one prop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/effects.h"

namespace scene {

/// A lock whose pads, named by `prefix` and a number from 1, must be pressed in a fixed order.
struct PressOrder {
    std::string prefix;
    int pads;
    std::vector<int> order;
    Condition gate;  ///< The first press counts only while this holds.
    Effects opened;
};

/// A prop is live in the places named by `on`. Anywhere else a clip of its name is a view: it is restored
/// in the same way and runs the same effects on its own looks, but takes no touch, keeps no time and
/// leaves the level alone. Where several props share a name, the first is the view.
struct Prop {
    struct Entry {
        Frames frames;
        Effects effects;
    };

    /// Runs when the clip has stayed on one of `frames` for `delay`.
    struct Step {
        Frames frames;
        stage::Duration delay;
        Effects effects;
    };

    /// Answers a touch on `child`, or on the clip itself if that is empty, while on one of `frames`.
    struct Tap {
        Frames frames;
        std::string child;
        stage::Gesture gesture;
        Effects effects;
    };

    /// An item, or one piece of it, to be picked up from a frame on.
    struct Offer {
        int frame;
        ItemId item;
        int piece;
    };

    template <class... Names>
    Prop& on(const Names&... where) {
        (places.emplace_back(where), ...);
        return *this;
    }
    /// It is a view, even in its own places, if it is made while this does not hold.
    Prop& liveWhen(Condition condition);

    // stateMirror: how a new clip catches up with the level, in the order given.

    /// Other instance names that its views go by.
    template <class... Names>
    Prop& seenAs(const Names&... others) {
        (viewNames.emplace_back(others), ...);
        return *this;
    }
    Prop& shows(int frame, Condition condition);
    Prop& hiddenWhen(Condition condition);
    Prop& restores(Effects effects);

    // flagMarker, runThrough, and whatever else happens on entering a frame.

    Prop& at(Frames frames, Effects effects);
    /// Entering the frame sets the flag, and the flag brings a new clip to the frame.
    Prop& remembers(int frame, FlagId flag);

    // timedSteps.

    /// Steps on from frame `from`, once for each delay.
    Prop& steps(int from, const std::vector<stage::Duration>& delays);
    /// Steps on from frame `from` until it is on frame `end`.
    Prop& steps(int from, int end, stage::Duration each);
    Prop& after(int frame, stage::Duration delay, Effects effects);

    // blockerToggle: two ways to keep the player on the page from frame `from` until frame `end`.

    Prop& blocks(int from, int end);
    Prop& holdsBack(int from, int end);
    /// The usual run: even steps under the blocker.
    Prop& runs(int from, int end, stage::Duration each) { return blocks(from, end).steps(from, end, each); }

    // tapSteps and pageLink.

    Prop& press(Frames frames, std::string child, Effects effects);
    Prop& click(Frames frames, std::string child, Effects effects);
    /// A press on the clip itself.
    Prop& pressed(Effects effects);

    // pickUpHolder, pressOrderLock and levelFinish. A useTargetHost only has to hold a rule's target, and
    // an inertClip needs no prop.

    Prop& offers(int frame, ItemId item, int piece = 0);
    Prop& opensBy(PressOrder lock);
    Prop& finishes(int frame);

    /// The instance name, or the end of a path where the name alone would not do: "panel1.obj3".
    std::string name;
    std::vector<std::string> viewNames{};
    Places places{};
    Condition liveCondition{};
    Effects restoration{};
    std::vector<Entry> entries{};
    std::vector<Step> timedSteps{};
    std::vector<Tap> taps{};
    std::vector<Offer> offered{};
    std::optional<PressOrder> pressOrder{};
};

}  // namespace scene
