/*
 * Records what a prop does, mostly as rows appended to its lists, and runs none of it. Catching up
 * goes through restores, entering a frame through at, waiting into timedSteps and touches into
 * taps. The compound blocks are built on these, so their rows stand among the others in the order
 * of the calls.
 */
#include "scene/prop.h"

namespace scene {

Prop& Prop::liveWhen(Condition condition) {
    liveCondition = std::move(condition);
    return *this;
}

Prop& Prop::shows(int frame, Condition condition) {
    return restores({when(std::move(condition), {to(frame)})});
}

Prop& Prop::hiddenWhen(Condition condition) { return restores({when(std::move(condition), {hideSelf()})}); }

Prop& Prop::restores(Effects effects) {
    restoration.insert(restoration.end(), effects.begin(), effects.end());
    return *this;
}

Prop& Prop::at(Frames frames, Effects effects) {
    entries.push_back({frames, std::move(effects)});
    return *this;
}

Prop& Prop::remembers(int frame, FlagId flag) { return at(frame, {set(flag)}).shows(frame, flag); }

// Each delay makes a row for one frame: from 3 with three delays gives rows for 3, 4 and 5, and
// the last steps on to 6.
Prop& Prop::steps(int from, const std::vector<stage::Duration>& delays) {
    for (const stage::Duration delay : delays) after(from++, delay, {nextFrame()});
    return *this;
}

Prop& Prop::steps(int from, int end, stage::Duration each) {
    timedSteps.push_back({{from, end - 1}, each, {nextFrame()}});
    return *this;
}

Prop& Prop::after(int frame, stage::Duration delay, Effects effects) {
    timedSteps.push_back({frame, delay, std::move(effects)});
    return *this;
}

// The range takes in every frame before `end`, so entering the run midway raises the blocker too;
// holdsBack acts only on entering `from` itself.
Prop& Prop::blocks(int from, int end) { return at({from, end - 1}, {blockerOn()}).at(end, {blockerOff()}); }

Prop& Prop::holdsBack(int from, int end) { return at(from, {backOff()}).at(end, {backOn()}); }

Prop& Prop::press(Frames frames, std::string child, Effects effects) {
    taps.push_back({frames, std::move(child), stage::Gesture::press, std::move(effects)});
    return *this;
}

Prop& Prop::click(Frames frames, std::string child, Effects effects) {
    taps.push_back({frames, std::move(child), stage::Gesture::click, std::move(effects)});
    return *this;
}

Prop& Prop::pressed(Effects effects) { return press(everyFrame, {}, std::move(effects)); }

Prop& Prop::offers(int frame, ItemId item, int piece) {
    offered.push_back({frame, item, piece});
    return *this;
}

Prop& Prop::opensBy(PressOrder lock) {
    pressOrder = std::move(lock);
    return *this;
}

Prop& Prop::finishes(int frame) { return at(frame, {finish()}); }

}  // namespace scene
