/*
 * Gathers a puzzle's clips in one list and sets or compares their frames by index there, so the
 * order in which a family adds them decides which index a press reports.
 */
#include "puzzles/mechanism.h"

#include <string>

#include "stage/stage.h"

namespace puzzles {

void Mechanism::addPiece(stage::Clip& clip, int frames) {
    // A shortfall is only reported; the clip still joins the list, so later indices don't shift.
    if (clip.onStage() && clip.frameCount() < frames) {
        clip.stage().reportFault(clip.path() + " has " + std::to_string(clip.frameCount()) +
                                 " frames and needs " + std::to_string(frames));
    }
    pieces_.push_back(&clip);
}

void Mechanism::addPieces(const stage::Clip& puzzle, std::string_view prefix, size_t count, int frames) {
    for (int number = 1; number <= static_cast<int>(count); ++number) {
        addPiece(puzzle.child(scene::numbered(prefix, number)), frames);
    }
}

void Mechanism::arrange(const Arrangement& frames, int first) {
    for (const int frame : frames) piece(first++).showFrame(frame);
}

bool Mechanism::shows(const Arrangement& frames, int first) const {
    return std::ranges::equal(frames, pieces().subspan(first, frames.size()), {}, {}, &stage::Clip::frame);
}

}  // namespace puzzles
