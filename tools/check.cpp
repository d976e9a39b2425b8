#include "tools/check.h"

#include "tools/area_check.h"
#include "tools/hash.h"
#include "tools/name_check.h"

namespace tools {

/// The bar has countless arrangements, so each thing in each of its slots counts as a state by itself.
bool Check::isNewState(const scene::Level& level) {
    bool isNew = false;
    std::uint64_t state = hashOf(level.clip().frame(), level.progress().extent());
    for (const auto& [clip, area] : level.clip().stage().touchTargets()) {
        const std::uint64_t target = hashOf(&clip->name(), area.x, area.y, area.width, area.height);
        if (clip->parent()->name() == "inventory") {
            isNew |= statesSeen_.insert(target).second;
        } else {
            state = hashOf(state, target);
        }
    }
    return statesSeen_.insert(state).second || isNew;
}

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
    if (isNewState(*level)) report(checkAreas(*level));
}

}  // namespace tools
