// `panel_stop`, the sheet over the page that close-up panels and the page's own runs share.
#pragma once

#include "stage/clip.h"

namespace scene {

/// A run on the page lifts the blocker for everybody. A panel, or its content, never lifts it from under a
/// run: the player could leave the page then, and the run's last step would be lost.
class Blocker {
public:
    enum class User { page, panel };

    explicit Blocker(stage::Clip& sheet) : sheet_(sheet) {}

    void raise(User user) {
        heldByRun_ |= user == User::page;
        sheet_.show();
    }

    void lift(User user) {
        if (user == User::page) heldByRun_ = false;
        if (!heldByRun_) sheet_.hide();
    }

    /// The runs of a page end with it, though they may leave the blocker up.
    void pageLeft() { heldByRun_ = false; }

private:
    stage::Clip& sheet_;
    bool heldByRun_ = false;
};

}  // namespace scene
