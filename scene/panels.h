// The close-up panels: one at a time slides in over the page and shows an item large.
#pragma once

#include "scene/script.h"

namespace scene {

class Panels {
public:
    explicit Panels(Level& level);

    /// Whether a panel is open. It changes as a slide starts.
    bool panelvar1() const { return open_ != nullptr; }

    /// Opens the item's panel, if it has one and none is open.
    void open(ItemId item);

private:
    void close(const CloseUp& closeUp);
    stage::Clip& panelOf(const CloseUp& closeUp) const;

    Level& level_;
    const CloseUp* open_ = nullptr;
};

}  // namespace scene
