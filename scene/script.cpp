/*
 * Fills the tables of a level's script and looks things up in them. Calls such as prop, rule and
 * closeUp add a row, while page reuses the row of a label it knows; they return the row so that
 * chained calls can fill it in. Pages, props, rules and close-ups sit in deques, whose growth at
 * the end leaves those references valid. Pieces must be declared before the clips that lie about,
 * because lies works out the clip's name at once.
 */
#include "scene/script.h"

#include "scene/level.h"

namespace scene {
namespace {

void append(Effects& list, const Effects& more) { list.insert(list.end(), more.begin(), more.end()); }

template <class Rows, class Key, class Member>
auto* findRow(Rows& rows, const Key& key, Member member) {
    // The first match wins, and no match gives null.
    const auto found = std::ranges::find(rows, key, member);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

Page& Page::next(std::string to) {
    nextPage = std::move(to);
    return *this;
}

Page& Page::prev(std::string to) {
    prevPage = std::move(to);
    return *this;
}

Page& Page::backByStack() {
    hasBack = true;
    return *this;
}

Page& Page::entered(Effects effects) {
    append(onEntry, effects);
    return *this;
}

Rule& Rule::once(FlagId flag) {
    onceFlag = flag;
    return *this;
}

Rule& Rule::when(Condition holds) {
    // Calls add up: each new condition is joined to the earlier ones and does not replace them.
    condition = all(condition, holds);
    return *this;
}

Rule& Rule::hidesTarget() {
    hides = true;
    return *this;
}

Rule& Rule::keepsItem() {
    spending = Spending::nothing;
    return *this;
}

Rule& Rule::usesPiece() {
    spending = Spending::piece;
    return *this;
}

Rule& Rule::then(Effects consequences) {
    append(effects, consequences);
    return *this;
}

// A rule without a once flag is never spent, however often it fires.
bool Rule::spent(const Level& level) const { return onceFlag && level.progress().has(*onceFlag); }

CloseUp& CloseUp::opening(Effects effects) {
    append(onOpening, effects);
    return *this;
}

CloseUp& CloseUp::closing(Effects effects) {
    append(onClosing, effects);
    return *this;
}

CloseUp& CloseUp::looks(int frame, Condition condition) {
    // This is an ordinary closing effect, so it takes its turn among the others in the order
    // given.
    return closing({when(std::move(condition), {iconTo(item, frame)})});
}

CloseUp& CloseUp::releases(Condition condition) {
    release = std::move(condition);
    return *this;
}

CloseUp& CloseUp::leavesOptions() {
    coversOptions = false;
    return *this;
}

Page& Script::page(std::string label) { return page(std::move(label), {}); }

Page& Script::page(std::string label, std::string parent) {
    Page* declared = findRow(pages, label, &Page::label);
    if (!declared) declared = &pages.emplace_back(Page{std::move(label)});
    // Declaring a label again replaces its parent and back button but keeps its arrows and entry
    // effects. A later call without a parent therefore also undoes backByStack. The test has to
    // come before the move below, which takes the parent's text away.
    declared->hasBack = !parent.empty();
    declared->parent = std::move(parent);
    return *declared;
}

void Script::hotspots(const std::string& from, const std::vector<Way>& ways) {
    for (const Way& way : ways) link(from, way.clip, way.page);
}

Prop& Script::link(const std::string& from, std::string clip, const std::string& to) {
    // Only an unknown page is made here, so the first link decides the parent: if "room" and then
    // "hall" link to "desk", its back button leads to "room".
    if (!findPage(to)) page(to, from);
    return prop(std::move(clip)).on(from).pressed({goTo(to)});
}

Prop& Script::clickLink(const std::string& from, std::string clip, const std::string& to) {
    Prop& made = link(from, std::move(clip), to);
    // The tap that link has just added is the last one, so only that one changes its gesture.
    made.taps.back().gesture = stage::Gesture::click;
    return made;
}

Prop& Script::prop(std::string name) { return props.emplace_back(Prop{std::move(name)}); }

Prop& Script::lies(ItemId item, std::string place) { return lies(item, 0, std::move(place)); }

Prop& Script::lies(ItemId item, int piece, std::string place) {
    return prop(pickUpName(item, piece))
        .on(place)
        .offers(1, item, piece)
        .hiddenWhen(piece ? taken(item, piece) : taken(item));
}

void Script::stack(ItemId item, std::string prefix) {
    pieces.push_back({item, Pieces::Kind::stack, std::move(prefix)});
}

void Script::parts(ItemId item, std::string prefix) {
    pieces.push_back({item, Pieces::Kind::parts, std::move(prefix)});
}

void Script::whenTaken(ItemId item, Effects effects) { pickUpHooks.push_back({item, std::move(effects)}); }

Rule& Script::rule(std::string target, ItemId item) {
    return rules.emplace_back(Rule{std::move(target), item});
}

// With no item selected there is nothing to spend, hence keepsItem.
Rule& Script::idle(std::string target) { return rule(std::move(target), {}).keepsItem(); }

CloseUp& Script::closeUp(int panel, ItemId item) { return closeUps.emplace_back(CloseUp{panel, item}); }

const Page* Script::findPage(std::string_view label) const { return findRow(pages, label, &Page::label); }

const Pieces* Script::findPieces(ItemId item) const { return findRow(pieces, item, &Pieces::item); }

std::string Script::pickUpName(ItemId item, int piece) const {
    const Pieces* const set = findPieces(item);
    // An item with declared pieces is named by the piece, others by their id: with prefix "coin",
    // piece 2 gives "coin2", while item 4 without pieces gives "thing4" under profileC.
    return set ? numbered(set->prefix, piece) : numbered(profile.pickUpPrefix, item.number);
}

}  // namespace scene
