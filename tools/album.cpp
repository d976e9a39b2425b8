/*
 * Writes down the visible clips as a line of text and takes a view when that text is new. An open
 * panel is looked at instead of the page behind it, and nothing is taken before the game starts,
 * after it is won or while something moves.
 */
#include "tools/album.h"

namespace tools {
namespace {

using stage::Clip;

std::string stateOf(const Clip& clip, bool withFrame) {
    if (!clip.shown()) return {};
    // A pressable lid on its second frame gives "lid!2 ".
    return clip.name() + (clip.pressable() ? '!' : '=') + (withFrame ? std::to_string(clip.frame()) : "") +
           ' ';
}

}  // namespace

void Album::look(const scene::Level& level) {
    const bool won = level.member("levelCompleted").visible();
    if (!level.gameStart() || won || level.clip().stage().inMotion()) return;
    for (const scene::CloseUp& closeUp : level.script().closeUps) {
        const Clip& panel = level.member(scene::numbered("panel", closeUp.number));
        if (panel.visible()) return lookAtPanel(panel, closeUp.number);
    }
    lookAtPage(level);
}

void Album::lookAtPage(const scene::Level& level) {
    std::string state;
    for (const Clip* clip : level.clip().descendants()) {
        if (level.isOnPage(*clip)) state += stateOf(*clip, true);
    }
    const stage::Stage& stage = level.clip().stage();
    const std::string& label = level.pages().current();
    const auto known = pages_.find(level.clip().frame());
    if (known == pages_.end()) {
        pages_.emplace(level.clip().frame(), Page{.first = View::of(stage, label), .firstState = state});
    } else if (state != known->second.firstState) {
        // Each later state that differs from the first replaces this view, so the latest of them
        // remains.
        known->second.last = View::of(stage, label + "-last");
    }
}

void Album::lookAtPanel(const Clip& panel, int number) {
    // The frames of deeper clips are left out, or every turn of a dial would be a state.
    std::string state = panel.name();
    for (const Clip* clip : panel.descendants()) state += stateOf(*clip, clip->parent() == &panel);
    // The text begins with the panel's name, so two panels with like contents still count
    // separately.
    if (!panelStates_.insert(state).second) return;

    std::vector<View>& views = closeUps_[number];
    views.push_back(View::of(panel.stage(), panel.name() + ", state " + std::to_string(views.size() + 1)));
}

}  // namespace tools
