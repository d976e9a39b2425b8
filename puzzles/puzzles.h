// How a level takes a puzzle from the table of instances and ties it to its own flags and items.
#pragma once

#include <string_view>

#include "scene/script.h"

namespace puzzles {

struct Binding {
    /// The answer counts only while this holds.
    scene::Condition gate{};
    /// Set when the puzzle opens, before anything else happens.
    scene::FlagId solved;
    /// The item that has done its work then, and leaves the bar.
    scene::ItemId frees{};
    /// Whether the consume table runs then.
    bool consumes = false;
};

/// Adds the prop for the clip with this instance name. The puzzle works in the place that the table gives it
/// and is a still picture anywhere else. Throws std::invalid_argument if the table has no such name.
///
///     puzzles::place(script, "sol3", {.gate = th5, .solved = open10, .frees = Item::note});
scene::Prop& place(scene::Script& script, std::string_view name, const Binding& binding);

}  // namespace puzzles
