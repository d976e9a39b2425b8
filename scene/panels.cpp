/*
 * Slides close-up panels in and out, one at a time, with open_ pointing at the CloseUp now open or
 * null. open follows the selection of an item and holds the blocker; close follows the panel's own
 * button and lets go of it. The item's icon is hidden while its panel is open.
 */
#include "scene/panels.h"

#include "scene/level.h"

namespace scene {
namespace {

using namespace std::chrono_literals;

void slide(stage::Clip& panel, stage::Point to, stage::Action done = {}) {
    panel.tween({.x = to.x, .y = to.y, .duration = 500ms, .done = std::move(done)});
}

}  // namespace

Panels::Panels(Level& level) : level_(level) {
    for (const CloseUp& closeUp : level.script().closeUps) {
        stage::Clip& panel = panelOf(closeUp);
        panel.moveTo(level.profile().panelOut);
        panel.hide();
        // The capture refers to the script's own element, not to the loop variable, so the handler
        // can use it after the loop.
        panel.child(numbered("close", closeUp.number))
            .on(stage::Gesture::click, "closefunc", [this, &closeUp] { close(closeUp); });
    }
}

stage::Clip& Panels::panelOf(const CloseUp& closeUp) const {
    return level_.member(numbered("panel", closeUp.number));
}

void Panels::open(ItemId item) {
    const auto& closeUps = level_.script().closeUps;
    const auto closeUp = std::ranges::find(closeUps, item, &CloseUp::item);
    if (open_ || closeUp == closeUps.end()) return;

    const Profile& profile = level_.profile();
    stage::Clip& panel = panelOf(*closeUp);
    open_ = &*closeUp;
    run(closeUp->onOpening, {level_, panel});
    if (closeUp->coversOptions) level_.host().setOphide(true);
    level_.blocker().holdForPanel(true);
    level_.bar().setIconVisible(item, false);
    panel.show();
    slide(panel, profile.panelIn);

    using enum Profile::Deselecting;
    // With firstPanel, close-up 1 ends the selection, while close-up 2 leaves its item selected.
    if (profile.deselecting == all || (profile.deselecting == firstPanel && closeUp->number == 1)) {
        level_.dropSelection();
    }
}

void Panels::close(const CloseUp& closeUp) {
    // The button can be hit again on its way out, when another panel may be open already.
    if (open_ != &closeUp) return;
    open_ = nullptr;

    const Profile& profile = level_.profile();
    Bar& bar = level_.bar();
    if (closeUp.coversOptions) level_.host().setOphide(false);
    level_.blocker().holdForPanel(false);
    // This also drops an item selected while the panel was open, for which open returned early.
    if (profile.deselecting == Profile::Deselecting::all) level_.dropSelection();
    if (profile.closingClearsIcons) bar.fillnull();
    bar.clearSlotGlows();
    bar.icon(closeUp.item).setGlow(std::nullopt);

    stage::Clip& panel = panelOf(closeUp);
    slide(panel, profile.panelOut, [&panel] { panel.hide(); });
    run(closeUp.onClosing, {level_, panel});
    bar.setIconVisible(closeUp.item, true);
    // Last, so that release sees what onClosing changed, and the icon is shown again before the
    // item can be removed.
    if (closeUp.release && (*closeUp.release)(level_)) level_.consume(closeUp.item);
}

}  // namespace scene
