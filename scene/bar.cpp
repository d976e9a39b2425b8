/*
 * Keeps the held items in a list without gaps, where an item's index is also its slot. The
 * constructor notes where the slots stand and hides the icons; start() must follow before arrows
 * and icons answer taps. Adding, removing and paging all lay the bar out anew from the list and
 * the page shown, and set the arrows by the rule that the profile chooses.
 */
#include "scene/bar.h"

namespace scene {

using stage::Clip;

void Bar::Arrow::set(bool enabled, double dim) {
    button.setAlpha(enabled ? 1 : dim);
    cover.setVisible(!enabled);
}

Bar::Bar(Clip& inventory, const Profile& profile)
    : clip_(inventory),
      profile_(profile),
      next_{inventory.essential("next_inv"), inventory.essential("next_hit")},
      prev_{inventory.essential("prev_inv"), inventory.essential("prev_hit")} {
    // Positions are read before any paging moves the slots, because every later layout is worked
    // out from them.
    for (int slot = 1; slot <= profile.slotCount; ++slot) {
        slots_.push_back(&inventory.essential(numbered("pos", slot)));
        homes_.push_back(slots_.back()->position());
    }
    for (const auto& child : inventory.children()) {
        if (const int id = numberIn(child->name(), "obj")) {
            icons_[id] = child.get();
            child->hide();
        }
    }
}

void Bar::start(const std::function<void(ItemId)>& selectfn) {
    next_.set(false, profile_.dimAtStart);
    prev_.set(false, profile_.dimAtStart);
    next_.button.on(profile_.gesture, "movenext_inv", [this] { movenext_inv(); });
    prev_.button.on(profile_.gesture, "moveprev_inv", [this] { moveprev_inv(); });
    for (const auto& [id, icon] : icons_) {
        icon->on(profile_.gesture, "selectfn", [selectfn, item = ItemId(id)] { selectfn(item); });
    }
}

void Bar::addstorage(ItemId item) {
    if (holds(item) || full()) return;
    items_.push_back(item);
    icon(item).show();
    move_inv();

    // Except under byNextPage, a pick-up can enable the next arrow only while the first page is
    // shown.
    const bool heedsPickUps = profile_.arrows == Profile::Arrows::byNextPage || scount1_ == 0;
    if (heedsPickUps && moreAfter(scount1_)) next_.set(true, profile_.dim);
}

void Bar::remove(ItemId item) {
    if (!holds(item)) return;
    // Must be worked out before the erase, which changes what the last item is.
    const bool othersMove = item != items_.back();
    std::erase(items_, item);
    icon(item).hide();
    if (profile_.keepsSelection) fillnull();
    move_inv();

    const bool bySixthSlot = profile_.arrows == Profile::Arrows::bySixthSlot;
    // Under bySixthSlot the count is held against the first page, whichever page is shown.
    const bool more = moreAfter(bySixthSlot ? 0 : scount1_);
    // Taking out the last item while more remain leaves the arrow as it was. Of seven items on the
    // first page, losing the seventh changes nothing, while losing the first sets the arrow on, as
    // six are still more than five.
    if (!more || othersMove) next_.set(more, profile_.dim);
}

void Bar::movenext_inv() {
    scount1_ = std::min(scount1_ + 1, profile_.barPages - 1);
    constexpr double dimOnLaterPages = 0.58;
    prev_.set(true, profile_.dim);
    next_.set(profile_.arrows == Profile::Arrows::byNextPage && moreAfter(scount1_),
              scount1_ > 1 ? dimOnLaterPages : profile_.dim);
    move_inv();
}

void Bar::moveprev_inv() {
    scount1_ = std::max(scount1_ - 1, 0);
    prev_.set(scount1_ > 0, profile_.dim);
    next_.set(profile_.arrows == Profile::Arrows::bySixthSlot || moreAfter(scount1_), profile_.dim);
    move_inv();
}

/// Puts every slot where the page shown wants it, and every icon on its slot.
void Bar::move_inv() {
    // On page 1 this is 5: slots 0 to 4 go to the paged-out place, and slot 5 takes the home of
    // slot 0. Icons follow by the same index.
    const size_t pagedOut = scount1_ * slotsPerPage;
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        const stage::Point place = slot < pagedOut ? profile_.pagedOut : homes_[slot - pagedOut];
        slots_[slot]->moveTo(place);
        if (slot < items_.size()) icon(items_[slot]).moveTo(place);
    }
}

bool Bar::moreAfter(int page) const {
    // From page 0, five items give false and a sixth gives true, provided the profile has a second
    // page.
    return page + 1 < profile_.barPages && std::ssize(items_) > (page + 1) * slotsPerPage;
}

Clip& Bar::icon(ItemId item) const {
    const auto found = icons_.find(item.number);
    return found != icons_.end() ? *found->second : clip_.child(numbered("inventory.obj", item.number));
}

void Bar::setIconVisible(ItemId item, bool visible) { icon(item).setVisible(visible && holds(item)); }

void Bar::mark(ItemId item) {
    // Clearing comes before the check, so marking an item that is not held leaves no glow on the
    // bar's slots.
    fillnull();
    if (!holds(item)) return;
    icon(item).setGlow(profile_.iconGlow);
    slots_[std::ranges::find(items_, item) - items_.begin()]->setGlow(profile_.slotGlow);
}

void Bar::clearSlotGlows() {
    for (Clip* slot : slots_) slot->setGlow(std::nullopt);
}

void Bar::fillnull() {
    clearSlotGlows();
    for (const auto& [id, icon] : icons_) icon->setGlow(std::nullopt);
}

}  // namespace scene
