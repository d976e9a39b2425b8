/*
 * Acts on the game through the player and examines the result of each act. An act is first written
 * to the replay, then carried out, then followed by inspect(), which throws if the stage has
 * faults; the replay thus includes the act that failed. The list of what is within reach is kept
 * between acts and made anew after an inspection.
 */
#include "tools/finger.h"

#include <algorithm>
#include <ostream>

#include "tools/hash.h"
#include "tools/text.h"

namespace tools {

ClipId idOf(const stage::Clip& clip) {
    // A clip's name lies in the art, once for each place where the art puts a clip.
    std::uint64_t id = 0;
    // Hashes the addresses of the names, not their text, from the clip up to the root. Ids are
    // thus comparable only within one run of the program.
    for (const stage::Clip* each = &clip; each; each = each->parent()) id = hashOf(id, &each->name());
    return ClipId{id};
}

// The player uses the store inside invariants_, which must therefore stay declared before player_.
Finger::Finger(app::Library& library, std::uint64_t seed, Check& check, std::ostream* replay)
    : player_(library, seed, &invariants_.store()), check_(check), replay_(replay) {}

void Finger::enterLevel(int number) {
    if (replay_) *replay_ << "level " << number << '\n';
    player_.enterLevel(number);
    inspect();
}

const std::vector<Reach>& Finger::within() {
    if (within_) return *within_;
    within_ = level() ? reachable(player_.stage()) : std::vector<Reach>{};
    std::erase_if(*within_, [](const Reach& reach) {
        return reach.clip->answersTo("optionsPanel.levelSelectBtn") ||
               reach.clip->answersTo("optionsPanel.menuBtn");
    });
    return *within_;
}

void Finger::wait(std::chrono::milliseconds time) {
    if (time.count() == 0) return;
    if (replay_) *replay_ << "wait " << time.count() << '\n';
    stage::Stage& stage = player_.stage();
    // Worked out before waiting, which moves now(). With the next change at 1400 and now at 1000,
    // a wait of 300 needs no inspection but one of 400 does.
    const bool changes =
        stage.inMotion() || stage.nextChange().value_or(stage::Duration::max()) <= stage.now() + time;
    player_.wait(time);
    if (changes) inspect();
}

// Takes a copy, because inspect() destroys the list that the other overloads found it in.
void Finger::tap(Reach reach) {
    if (replay_) {
        *replay_ << "tapat " << reach.point.x << ' ' << reach.point.y << " # " << level()->pages().current()
                 << ": " << reach.clip->name() << '\n';
    }
    ++taps_;
    player_.tapAt(reach.point);
    inspect();
}

bool Finger::tap(ClipId id) {
    const auto found = std::ranges::find(within(), id, [](const Reach& reach) { return idOf(*reach.clip); });
    if (found == within().end()) return false;
    tap(*found);
    return true;
}

bool Finger::tap(std::string_view name) {
    const auto found =
        std::ranges::find_if(within(), [&](const Reach& reach) { return reach.clip->answersTo(name); });
    if (found == within().end()) return false;
    tap(*found);
    return true;
}

void Finger::inspect() {
    // Comes before the checks, since a throw from here must not leave a list of clips that may be
    // gone.
    within_.reset();
    invariants_.inspect(player_.game());
    check_.inspect(player_.game());
    const std::vector<std::string> faults = player_.stage().takeFaults();
    if (!faults.empty()) throw PlayError(joined(faults, "; "));
}

}  // namespace tools
