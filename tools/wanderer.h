// A restless player, who knows nothing of a level but the answers of its locks and must still get out.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "tools/check.h"

namespace tools {

struct Wandering {
    long taps = 0;
    /// The fault, the broken invariant or the dead end that it met.
    std::optional<std::string> failure{};
};

/// Plays one game of a level; a seed always gives the same. The game goes to `replay`, if there is one, as a
/// script for a driver with that seed.
Wandering wander(app::Library& library, int level, std::uint64_t seed, Check& check,
                 std::ostream* replay = nullptr);

}  // namespace tools
