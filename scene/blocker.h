// `panel_stop`, the sheet over the page that close-up panels and the props' runs share.
#pragma once

#include "stage/clip.h"

namespace scene {

/// The sheet stays up for as long as a panel is open or a run on the page holds it. Were a closing panel to
/// lift it from under a run, the player could leave the page, and the run's last step would be lost.
class Blocker {
public:
    enum class User { page, panelContent };

    explicit Blocker(stage::Clip& sheet) : sheet_(sheet) {}

    void raise(User user) {
        heldByRun_ |= user == User::page;
        sheet_.show();
    }

    void lift(User user) {
        if (user == User::page) heldByRun_ = false;
        liftUnlessHeld();
    }

    void liftUnlessHeld() { sheet_.setVisible(heldByRun_ || heldByPanel_); }

    void holdForPanel(bool open) {
        heldByPanel_ = open;
        liftUnlessHeld();
    }

    /// The runs of a page end with it, though they may leave the sheet up.
    void pageLeft() { heldByRun_ = false; }

private:
    stage::Clip& sheet_;
    bool heldByRun_ = false;
    bool heldByPanel_ = false;
};

}  // namespace scene
