// The wanderer's hold on a game: it sees what is within reach, taps and waits, and has everything checked.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "tools/check.h"
#include "tools/invariants.h"
#include "tools/player.h"
#include "tools/reach.h"

namespace tools {

/// Tells a clip from all others on the stage, and holds for the clips that its art makes on later visits.
enum class ClipId : std::uint64_t {};
ClipId idOf(const stage::Clip& clip);

/// Any tap or wait may end the level, and the life of any clip. Each throws PlayError on a fault.
class Finger {
public:
    /// What it does goes to `replay`, if there is one, as commands for the driver.
    Finger(app::Library& library, std::uint64_t seed, Check& check, std::ostream* replay);

    void enterLevel(int number);
    /// Null once the level is over.
    scene::Level* level() { return player_.game().level(); }
    long taps() const { return taps_; }

    /// All that can be tapped now without giving up the level.
    const std::vector<Reach>& within();

    void wait(std::chrono::milliseconds time);
    void tap(Reach reach);
    /// These tap the clip if it is within reach, and say whether it was.
    bool tap(ClipId id);
    bool tap(std::string_view name);

private:
    void inspect();

    Invariants invariants_;
    Player player_;
    Check& check_;
    std::ostream* replay_;
    long taps_ = 0;
    std::optional<std::vector<Reach>> within_;  ///< Until something changes.
};

}  // namespace tools
