/*
 * Builds each condition as a closure that holds copies of its arguments and reads the level afresh
 * at every call, so one condition can change its answer as the play goes on.
 */
#include "scene/conditions.h"

#include "scene/level.h"

namespace scene {

Condition::Condition(FlagId flag) : test_([=](const Level& level) { return level.progress().has(flag); }) {}

Condition unless(Condition condition) {
    return Condition([=](const Level& level) { return !condition(level); });
}

// An empty list holds, as all_of does on an empty range; the test stops at the first condition
// that fails.
Condition allOf(std::vector<Condition> conditions) {
    return Condition([=](const Level& level) {
        return std::ranges::all_of(conditions, [&](const Condition& condition) { return condition(level); });
    });
}

Condition taken(ItemId item) {
    return Condition([=](const Level& level) { return level.progress().taken(item); });
}

Condition taken(ItemId item, int piece) {
    return Condition([=](const Level& level) { return level.progress().taken(item, piece); });
}

Condition piecesTaken(ItemId item, int count) {
    // The count must match exactly: with 3 asked for, a fourth piece makes this false again.
    return Condition([=](const Level& level) { return level.progress().gtcout(item) == count; });
}

Condition piecesHeld(ItemId item, int count) {
    return Condition([=](const Level& level) { return level.progress().gcout(item) == count; });
}

Condition onPage(std::string label) {
    return Condition([=](const Level& level) { return level.pages().current() == label; });
}

Condition freeToLeave() {
    return Condition([](const Level& level) { return !level.pages().backWithheld(); });
}

}  // namespace scene
