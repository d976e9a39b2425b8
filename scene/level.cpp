/*
 * Ties the parts of a level together and carries out picking up, selecting and using items. A
 * press on a pick-up goes to addfun, which records it in progress_ and fills the bar; a choice in
 * the bar goes to selectfn, which sets dummy_; a press on a target goes to hitobject, which
 * compares dummy_ with the rules and has fire spend the item and run the effects. New clips reach
 * cast_ through the spawn hook.
 */
#include "scene/level.h"

#include <utility>

namespace scene {

using stage::Clip;

Level::Level(Clip& clip, const Script& script, Host& host)
    : clip_(clip),
      script_(script),
      host_(host),
      stop_mc_(member("stop_mc")),
      blocker_(member("panel_stop")),
      bar_(member("inventory"), script.profile),
      pages_(*this),
      panels_(*this),
      completion_(*this),
      cast_(*this),
      consumed_(script.consumeTable.size()) {
    clip_.onSpawn([this](std::span<Clip* const> clips) { cast_.admit(clips); });
    // The clips already on the level were there before the hook, so they are admitted here. This
    // comes last because props begin at once and may call on any member.
    pages_.enterFirst([this] { cast_.admit(clip_.descendants()); });
}

Clip& Level::member(std::string_view name) const { return clip_.essential(name); }

std::string_view Level::placeOf(const Clip& clip) const {
    const Clip* top = &clip;
    while (top != &clip_ && top->parent() != &clip_) top = top->parent();
    const bool offThePage = top->name() == "inventory" || numberIn(top->name(), "panel");
    return offThePage ? top->name() : clip_.label();
}

void Level::scheduleStart() {
    if (profile().startDelay) {
        clip_.after(*profile().startDelay, [this] { startGame(); });
    } else {
        startGame();
    }
}

void Level::startGame() {
    const bool first = !std::exchange(gameStart_, true);
    if (first || profile().restartLiftsStopMc) stop_mc_.hide();
    if (first || profile().restartLiftsBlockers) {
        host_.setOphide(panels_.panelvar1());
        blocker_.liftUnlessHeld();
    }
    // The first page schedules this on every entry, but the clock and the bar may start only once.
    if (!first) return;
    host_.startClock(script_.number);
    bar_.start([this](ItemId item) { selectfn(item); });
}

void Level::offer(Clip& pickUp, ItemId item, int piece) {
    pickUp.on(stage::Gesture::press, "addfun", [=, this, &pickUp] {
        if (addfun(item, piece)) pickUp.hide();
    });
}

bool Level::addfun(ItemId item, int piece) {
    if (piece ? progress_.taken(item, piece) : progress_.taken(item)) return true;
    // Read before take, which changes the answer. Only the first piece needs a slot, so a second
    // piece is accepted even with the bar full.
    const bool needsSlot = !progress_.taken(item);
    if (needsSlot && bar_.full()) return false;

    if (const Pieces* pieces = script_.findPieces(item)) {
        progress_.take(item, piece);
        showPieces(*pieces, piece);
    } else {
        progress_.take(item);
    }
    for (const Script::PickUpHook& hook : script_.pickUpHooks) {
        if (hook.item == item) run(hook.effects, {*this, clip_});
    }
    if (needsSlot) bar_.addstorage(item);
    return true;
}

/// Brings the icon up to date, piece number `found` having just been taken.
void Level::showPieces(const Pieces& pieces, int found) {
    Clip& icon = bar_.icon(pieces.item);
    if (pieces.kind == Pieces::Kind::stack) {
        icon.child("txt1").setText(std::to_string(progress_.gcout(pieces.item)));
    } else {
        icon.child(numbered(pieces.prefix, found)).setAlpha(1);
    }
}

void Level::consume(ItemId item) {
    if (profile().consumesByTable) {
        moveinventory();
    } else {
        freefun(item);
    }
}

void Level::moveinventory() {
    for (size_t row = 0; row < consumed_.size(); ++row) {
        const Consumption& consumption = script_.consumeTable[row];
        if (consumed_[row] || !consumption.due(*this)) continue;
        consumed_[row] = true;
        for (const ItemId item : consumption.items) freefun(item);
    }
}

void Level::selectfn(ItemId item) {
    // Set before the panel opens, since Panels::open may drop the selection again.
    dummy_ = item;
    bar_.mark(item);
    panels_.open(item);
}

/// Ends the selection.
void Level::stobjfixed() {
    bar_.fillnull();
    dropSelection();
}

void Level::hitobject(Clip& target) {
    // One value serves the whole loop, whatever a fired rule does to dummy_. Rules are tried in
    // order and several may fire on one press, so a flag set by one can already satisfy the
    // condition of the next.
    const ItemId selected = dummy_;
    for (const Rule& rule : script_.rules) {
        const bool fits = rule.item == selected && target.answersTo(rule.target);
        if (fits && !rule.spent(*this) && rule.condition(*this)) fire(rule, target);
    }
    if (selected && !profile().keepsSelection) stobjfixed();
}

void Level::fire(const Rule& rule, Clip& target) {
    if (rule.onceFlag) progress_.set(*rule.onceFlag);
    if (rule.hides) target.hide();

    if (rule.spending == Rule::Spending::piece) {
        progress_.spendPiece();
        // The item must have a stack entry in the script's pieces: the result is dereferenced, and
        // no piece number is passed.
        showPieces(*script_.findPieces(rule.item));
        if (progress_.gcout(rule.item) == 0) consume(rule.item);
    } else if (rule.spending == Rule::Spending::item) {
        consume(rule.item);
    }
    run(rule.effects, {*this, target});
}

}  // namespace scene
