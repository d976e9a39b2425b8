#include "tools/check.h"

#include "tools/area_check.h"
#include "tools/hash.h"
#include "tools/name_check.h"

namespace tools {
namespace {

std::uint64_t stateOf(const scene::Level& level) {
    std::uint64_t state = hashOf(level.clip().frame(), level.progress().extent());
    for (const auto& [clip, area] : level.clip().stage().touchTargets()) {
        state = hashOf(state, &clip->name(), area.x, area.y, area.width, area.height);
    }
    return state;
}

}  // namespace

void Check::inspect(app::Game& game) {
    const scene::Level* const level = game.level();
    if (!level) return;
    const auto report = [&](const std::vector<std::string>& faults) {
        for (const std::string& fault : faults) {
            if (reported_.insert(fault).second) game.stage().reportFault(fault);
        }
    };

    if (scriptsSeen_.insert(&level->script()).second)
        report(checkNames(level->script(), level->clip().symbol()));
    // Nobody has to hit a thing in mid-slide, or what it passes over.
    if (game.stage().inMotion()) return;
    if (statesSeen_.insert(stateOf(*level)).second) report(checkAreas(*level));
}

}  // namespace tools
