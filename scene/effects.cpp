/*
 * Turns the entries of a script into closures that act on a Cue when run. Those made with onLevel
 * or a plain Effect change the game and are skipped for a view's cue; those made with onLooks or
 * onClip run for views too. Named clips are looked up when the effect runs, not when it is built.
 * run goes through a list in order, and each effect checks for itself whether a view may run it.
 */
#include "scene/effects.h"

#include "scene/level.h"

namespace scene {
namespace {

using stage::Clip;

Effect onClip(std::string name, std::function<void(Clip&)> change) {
    return Effect::onLooks([=](const Cue& cue) {
        if (Clip* clip = cue.require(name)) change(*clip);
    });
}

Effect onLevel(std::function<void(Level&)> change) {
    return Effect([=](const Cue& cue) { change(cue.level); });
}

// A clip in a panel or in the inventory counts as off the page, so its effects raise and lift the
// blocker as panelContent.
Blocker::User userAt(const Cue& cue) {
    return cue.level.isOnPage(cue.clip) ? Blocker::User::page : Blocker::User::panelContent;
}

}  // namespace

Clip* Cue::find(std::string_view name) const {
    for (const Clip* scope = &clip;; scope = scope->parent()) {
        Clip* const found = scope->find(name);
        // A match that is off the stage does not end the search: the next scope out is tried. The
        // walk stops at the level's clip, so the cue's clip must be that clip or lie inside it.
        if (found && found->onStage()) return found;
        if (isView || scope == &level.clip()) return nullptr;
    }
}

Clip* Cue::require(std::string_view name) const {
    Clip* const found = find(name);
    if (!found && !isView) {
        clip.stage().reportFault(clip.path() + " finds no " + std::string(name) + " on " +
                                 level.pages().current());
    }
    return found;
}

Effect Effect::onLooks(Work work) {
    Effect effect(std::move(work));
    effect.forViews_ = true;
    return effect;
}

void run(const Effects& effects, const Cue& cue) {
    for (const Effect& effect : effects) effect(cue);
}

Effect when(Condition condition, Effects effects) {
    // Views test the condition too, but run hands on the same cue, so effects on the game inside
    // the list still pass over them.
    return Effect::onLooks([=](const Cue& cue) {
        if (condition(cue.level)) run(effects, cue);
    });
}

Effect later(stage::Duration delay, Effects effects) {
    // The inner lambda copies the cue and the list, because the caller's cue may be a temporary
    // that is gone when the delay ends.
    return Effect([=](const Cue& cue) { cue.clip.after(delay, [=] { run(effects, cue); }); });
}

Effect laterAnywhere(stage::Duration delay, Effects effects) {
    // The new cue stands on the level's clip, so names in the effects are looked up from there and
    // not from the prop that asked.
    return onLevel([wait = later(delay, std::move(effects))](Level& level) { wait({level, level.clip()}); });
}

Effect to(int frame) {
    return Effect::onLooks([=](const Cue& cue) { cue.clip.showFrame(frame); });
}

Effect nextFrame() {
    return Effect([](const Cue& cue) { cue.clip.showFrame(cue.clip.frame() + 1); });
}

Effect send(std::string name, int frame) {
    return onClip(std::move(name), [=](Clip& clip) { clip.showFrame(frame); });
}

Effect sendIfPresent(std::string name, int frame) {
    return Effect::onLooks([=](const Cue& cue) {
        if (Clip* clip = cue.find(name)) clip->showFrame(frame);
    });
}

Effect sendOn(std::string name) {
    return onClip(std::move(name), [](Clip& clip) { clip.showFrame(clip.frame() + 1); });
}

Effect play(std::string name, int from, int restFrame) {
    return Effect([=](const Cue& cue) {
        if (Clip* clip = cue.require(name)) clip->playFrom(from, restFrame);
    });
}

Effect show(std::string name) { return onClip(std::move(name), &Clip::show); }

Effect hide(std::string name) { return onClip(std::move(name), &Clip::hide); }

Effect hideSelf() {
    return Effect::onLooks([](const Cue& cue) { cue.clip.hide(); });
}

Effect set(FlagId flag) {
    return onLevel([=](Level& level) { level.progress().set(flag); });
}

Effect noteClue(int number) {
    return onLevel([=](Level& level) { level.progress().noteClue(number); });
}

Effect give(ItemId item) {
    // An item taken before is not given again, even if it has since been consumed, because addfun
    // goes by progress_ and not by what the bar holds.
    return onLevel([=](Level& level) { level.addfun(item); });
}

Effect takeAway(ItemId item) {
    return onLevel([=](Level& level) { level.freefun(item); });
}

Effect moveinventory() { return onLevel(&Level::moveinventory); }

Effect hideIcon(ItemId item) {
    return onLevel([=](Level& level) { level.bar().setIconVisible(item, false); });
}

Effect showIcon(ItemId item) {
    return onLevel([=](Level& level) { level.bar().setIconVisible(item, true); });
}

Effect iconTo(ItemId item, int frame) {
    return onLevel([=](Level& level) { level.bar().icon(item).showFrame(frame); });
}

Effect goTo(std::string page) {
    return onLevel([=](Level& level) { level.pages().show(page); });
}

Effect blockerOn() {
    return Effect([](const Cue& cue) { cue.level.blocker().raise(userAt(cue)); });
}

Effect blockerOff() {
    return Effect([](const Cue& cue) { cue.level.blocker().lift(userAt(cue)); });
}

Effect backOff() {
    return onLevel([](Level& level) { level.pages().withholdBack(true); });
}

Effect backOn() {
    return onLevel([](Level& level) { level.pages().withholdBack(false); });
}

Effect advert() {
    return onLevel([](Level& level) { level.host().interAdFun(); });
}

Effect finish() {
    return onLevel([](Level& level) { level.completion().trigger(); });
}

}  // namespace scene
