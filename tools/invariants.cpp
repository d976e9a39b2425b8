/*
 * Checks a running game's clock, saves and bar, and reports each breach as a fault of the stage
 * instead of throwing. inspect is made to be called repeatedly: its first call fixes the time from
 * which the clock is judged, and saves add up in the store between calls.
 */
#include "tools/invariants.h"

#include <algorithm>

namespace tools {
namespace {

using namespace std::chrono_literals;
using scene::ItemId;

void inspectBar(const scene::Bar& bar, const stage::Clip& inventory) {
    const std::vector<ItemId>& items = bar.items();
    const auto report = [&](int item, const char* fault) {
        inventory.stage().reportFault("item " + std::to_string(item) + fault);
    };
    for (const ItemId item : items) {
        if (std::ranges::count(items, item) > 1) report(item.number, " is in the bar twice");
    }
    for (const auto& child : inventory.children()) {
        const int slot = scene::numberIn(child->name(), "pos");
        // Slots count from 1, so pos3 is held against items[2]; slots beyond the last item have
        // nothing to compare.
        if (slot && slot <= std::ssize(items) && bar.icon(items[slot - 1]).position() != child->position()) {
            report(items[slot - 1].number, " is out of its slot");
        }
        const int icon = child->visible() ? scene::numberIn(child->name(), "obj") : 0;
        if (icon && !bar.holds(ItemId(icon))) report(icon, " shows in the bar but is not held");
    }
}

}  // namespace

void Invariants::inspect(app::Game& game) {
    stage::Stage& stage = game.stage();
    if (!start_) start_ = stage.now();

    // One clock may have begun a moment before the level was first seen; two would soon be far ahead.
    const std::chrono::seconds counted(game.shell().record().totalScrCalculation().overallTime);
    // If the level was first seen at 5 s and it is now 15 s, a count of 11 passes and 12 does not.
    if (counted > stage.now() - *start_ + 1s) stage.reportFault("more than one clock runs");
    if (store_.saves > 1) stage.reportFault("the level has been completed twice");

    if (const scene::Level* level = game.level()) {
        inspectBar(level->bar(), level->member("inventory"));
    } else if (game.shell().clock().running()) {
        stage.reportFault("a clock runs although the level has been left");
    }
}

}  // namespace tools
