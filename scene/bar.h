// The inventory bar: the items held, in an unbroken run of slots shown five at a time, and their glows.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "scene/profile.h"
#include "scene/terms.h"

namespace scene {

class Bar {
public:
    static constexpr int slotsPerPage = 5;

    Bar(stage::Clip& inventory, const Profile& profile);

    /// Sets the arrows and wires them and the icons.
    void start(const std::function<void(ItemId)>& selectfn);

    /// In slot order.
    const std::vector<ItemId>& items() const { return items_; }
    bool holds(ItemId item) const { return std::ranges::find(items_, item) != items_.end(); }
    bool full() const { return items_.size() >= slots_.size(); }
    /// The page shown, from 0.
    int scount1() const { return scount1_; }

    /// Puts the item into the first empty slot, unless it is held already or there is none.
    void addstorage(ItemId item);
    /// Takes the item out, if it is held, and closes the gap.
    void remove(ItemId item);

    stage::Clip& icon(ItemId item) const;
    /// The icon of an item that is not held stays hidden.
    void setIconVisible(ItemId item, bool visible);

    /// Moves the glows to this item's icon and slot.
    void mark(ItemId item);
    void clearSlotGlows();
    /// Clears every glow.
    void fillnull();

private:
    /// While its cover is shown, an arrow cannot be tapped.
    struct Arrow {
        stage::Clip& button;
        stage::Clip& cover;

        void set(bool enabled, double dim);
    };

    void movenext_inv();
    void moveprev_inv();
    void move_inv();
    bool moreAfter(int page) const;

    stage::Clip& clip_;
    const Profile& profile_;
    std::vector<stage::Clip*> slots_;
    std::vector<stage::Point> homes_;  ///< Where each slot stands on the first page.
    std::map<int, stage::Clip*> icons_;
    Arrow next_;
    Arrow prev_;

    std::vector<ItemId> items_;
    int scount1_ = 0;
};

}  // namespace scene
