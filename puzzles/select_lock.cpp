// The select-then-advance lock: dials that glow when pressed, and one button that turns the glowing dial.
#include "puzzles/mechanism.h"
#include "scene/profile.h"

namespace puzzles {
namespace {

class SelectedDials : public Mechanism {
public:
    SelectedDials(const SelectLock& lock, const scene::Cue& cue)
        : lock_(lock), dials_(static_cast<int>(lock.target.size())) {
        addPieces(cue.clip, SelectLock::prefix, dials_ - 1, lock.symbols);
        addPiece(cue.clip.child(scene::numbered(SelectLock::prefix, dials_)), firstOpeningFrame());
        addPiece(cue.clip.child(SelectLock::button), 1);
        arrange(lock.start);
    }

    bool click_fun(int index) override {
        if (index < dials_) {
            mkj(piece(index));
            return false;
        }
        if (st1_) turn(*st1_);
        return true;
    }

    bool success() const override { return shows(lock_.target); }

    void open() override {
        stage::Clip& dial = piece(dials_ - 1);
        if (dial.frameCount() > firstOpeningFrame()) {
            dial.playFrom(firstOpeningFrame(), dial.frameCount());
        } else {
            dial.showFrame(firstOpeningFrame());
        }
    }

    bool staysLive() const override { return true; }

private:
    int firstOpeningFrame() const { return lock_.symbols + 1; }

    /// Selects a dial.
    void mkj(stage::Clip& dial) {
        if (st1_) st1_->setGlow(std::nullopt);
        st1_ = &dial;
        dial.setGlow(scene::glow);
    }

    /// A dial in its opening run steps on along that.
    void turn(stage::Clip& dial) const {
        dial.showFrame(dial.frame() == lock_.symbols ? 1 : std::min(dial.frame() + 1, dial.frameCount()));
    }

    const SelectLock& lock_;
    int dials_;                   ///< How many there are; the button is the piece after them.
    stage::Clip* st1_ = nullptr;  ///< The selected dial.
};

}  // namespace

std::unique_ptr<Mechanism> makeMechanism(const SelectLock& lock, const scene::Cue& cue) {
    return std::make_unique<SelectedDials>(lock, cue);
}

}  // namespace puzzles
