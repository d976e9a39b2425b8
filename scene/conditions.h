// The questions that a level's tables ask about the state of the level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/terms.h"

namespace scene {

class Level;

class Condition {
public:
    using Test = std::function<bool(const Level&)>;

    /// Always holds.
    Condition() = default;
    /// Holds once the flag is set.
    Condition(FlagId flag);
    template <LevelFlag Flag>
    Condition(Flag flag) : Condition(FlagId(flag)) {}
    explicit Condition(Test test) : test_(std::move(test)) {}

    bool operator()(const Level& level) const { return !test_ || test_(level); }

private:
    Test test_;
};

Condition unless(Condition condition);
Condition allOf(std::vector<Condition> conditions);

template <class... Conditions>
Condition all(const Conditions&... conditions) {
    return allOf({Condition(conditions)...});
}

/// The item has been picked up, whether or not it is still held.
Condition taken(ItemId item);
Condition taken(ItemId item, int piece);
/// So many of its pieces have been picked up in all.
Condition piecesTaken(ItemId item, int count);
/// So many pieces of the stack item are in hand.
Condition piecesHeld(ItemId item, int count);

Condition onPage(std::string label);
/// No prop is holding the player on the page by hiding the back button.
Condition freeToLeave();

}  // namespace scene
