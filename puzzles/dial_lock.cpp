// Dial locks: a row of dials, each turned by pressing it.
#include "puzzles/mechanism.h"
#include "scene/level.h"

namespace puzzles {
namespace {

class Dials : public Mechanism {
public:
    Dials(const DialLock& lock, const scene::Cue& cue) : lock_(lock), progress_(cue.level.progress()) {
        addPieces(cue.clip, lock.prefix, lock.target.size(), lock.symbols);
    }

    bool click_fun(int index) override {
        stage::Clip& dial = piece(index);
        // Frames count from 1: with 6 symbols, frame 5 gives 5 % 6 + 1 = 6, and frame 6 gives 1.
        dial.showFrame(dial.frame() % lock_.symbols + 1);
        return true;
    }

    bool success() const override {
        // Worked out afresh each time, so a clue found after the lock was made still counts. While
        // one is missing, no arrangement opens the lock.
        const Arrangement target = lock_.targetGiven(progress_);
        return !target.empty() && shows(target);
    }

private:
    const DialLock& lock_;
    const scene::Progress& progress_;
};

}  // namespace

Arrangement DialLock::targetGiven(const scene::Progress& progress) const {
    const std::vector<int>& clues = progress.pusharray();
    Arrangement frames = target;
    for (size_t dial = 0; dial < frames.size(); ++dial) {
        // A clue is taken from the dial's own position, not in order of use: target {3, 0, 5} with
        // clues {7, 2} becomes {3, 2, 5}, and with clues {7} the result is empty.
        if (frames[dial] != clue) continue;
        if (dial >= clues.size()) return {};
        frames[dial] = clues[dial];
    }
    return frames;
}

std::unique_ptr<Mechanism> makeMechanism(const DialLock& lock, const scene::Cue& cue) {
    return std::make_unique<Dials>(lock, cue);
}

}  // namespace puzzles
