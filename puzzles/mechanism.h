// What a family does for the frame that all puzzles share: it moves the pieces and knows its answer.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "puzzles/families.h"
#include "scene/effects.h"

namespace puzzles {

class Mechanism {
public:
    virtual ~Mechanism() = default;

    /// The clips that take presses.
    std::span<stage::Clip* const> pieces() const { return pieces_; }

    /// Sets the pieces out, just before they start to take presses.
    virtual void startfun() {}
    /// Answers a press on the piece with this index, and says whether the answer is to be tested now.
    virtual bool click_fun(int index) = 0;
    /// Whether the pieces show the answer.
    virtual bool success() const = 0;
    /// Shows that the puzzle has been solved.
    virtual void open() {}

    /// The pieces go on taking presses after the solve.
    virtual bool staysLive() const { return false; }
    /// If the gate is shut at the install, the puzzle is dead for the whole visit.
    virtual bool needsGateToInstall() const { return false; }

protected:
    /// Takes a clip of the puzzle as the next piece. It is a fault if it has fewer frames than these.
    void addPiece(stage::Clip& clip, int frames);
    /// The same for a numbered family of clips.
    void addPieces(const stage::Clip& puzzle, std::string_view prefix, size_t count, int frames);

    stage::Clip& piece(int index) const { return *pieces_[index]; }
    /// These two work on as many pieces as the arrangement has, from index `first`.
    void arrange(const Arrangement& frames, int first = 0);
    bool shows(const Arrangement& frames, int first = 0) const;

private:
    std::vector<stage::Clip*> pieces_;
};

// Each makes its family's mechanism on the cue's clip. The numbers must outlive it.

std::unique_ptr<Mechanism> makeMechanism(const DialLock& lock, const scene::Cue& cue);
std::unique_ptr<Mechanism> makeMechanism(const SelectLock& lock, const scene::Cue& cue);
std::unique_ptr<Mechanism> makeMechanism(const SwapTiles& tiles, const scene::Cue& cue);
std::unique_ptr<Mechanism> makeMechanism(const SlidingTiles& tiles, const scene::Cue& cue);
std::unique_ptr<Mechanism> makeMechanism(const RowLights& lights, const scene::Cue& cue);

}  // namespace puzzles
