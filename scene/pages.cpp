/*
 * Moves the level from page to page and keeps the three buttons in step. show and enterFirst both
 * go through enter, which sets the page's state, has its clips made and then runs onEntry; follow
 * pops a label and calls show. The stacks hold views of the script's own labels, so the script
 * must outlive them.
 */
#include "scene/pages.h"

#include "scene/level.h"
#include "stage/stage.h"

namespace scene {

void Pages::Way::push(const std::string& label) {
    if (!label.empty()) stack.push_back(label);
}

Pages::Pages(Level& level)
    : level_(level),
      back_{level.member("back_btn")},
      next_{level.member("next_btn")},
      prev_{level.member("prev_btn")} {
    const stage::Gesture gesture = level.profile().gesture;
    back_.button.on(gesture, "backfun", [this] { backfun(); });
    next_.button.on(gesture, "nextfun", [this] { follow(next_); });
    prev_.button.on(gesture, "prevfun", [this] { follow(prev_); });
}

const std::string& Pages::current() const { return level_.clip().label(); }

void Pages::show(std::string_view label) {
    if (label == current()) return;
    level_.blocker().pageLeft();
    enter(label, [&] { level_.clip().showFrame(label); });
}

void Pages::enterFirst(const stage::Action& makeProps) { enter(current(), makeProps); }

void Pages::enter(std::string_view label, const stage::Action& makeProps) {
    const Page* const page = level_.script().findPage(label);
    // For an undeclared page makeProps is not called, so show leaves the old frame in place.
    if (!page) return level_.clip().stage().reportFault("the level declares no page " + std::string(label));

    page_ = page;
    back_.push(page->parent);
    next_.push(page->nextPage);
    prev_.push(page->prevPage);
    // Cleared before makeProps, since a prop may withhold the back button as it begins and a later
    // reset would undo that.
    if (level_.profile().pageRestoresBack) backWithheld_ = false;
    currentbg();

    makeProps();
    if (page_ != page) return;  // A prop has led on already.
    if (level_.clip().frame() == 1) level_.scheduleStart();
    run(page->onEntry, {level_, level_.clip()});
}

/// Shows the buttons that the page has.
void Pages::currentbg() {
    if (!page_) return;
    back_.button.setVisible(page_->hasBack && !backWithheld_);
    next_.button.setVisible(!page_->nextPage.empty());
    prev_.button.setVisible(!page_->prevPage.empty());
}

void Pages::withholdBack(bool withheld) {
    backWithheld_ = withheld;
    currentbg();
}

void Pages::follow(Way& way) {
    if (way.stack.empty()) return;
    const std::string_view label = way.stack.back();
    way.stack.pop_back();
    show(label);
}

void Pages::backfun() {
    // The level's clip stays through the page change, so one cue serves both lists. afterBack runs
    // even when the stack is empty.
    const Cue cue{level_, level_.clip()};
    run(level_.script().beforeBack, cue);
    follow(back_);
    run(level_.script().afterBack, cue);
}

}  // namespace scene
