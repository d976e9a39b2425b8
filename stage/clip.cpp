/*
 * Builds the tree of clips and moves it from frame to frame. Both showFrame and playFrom end in
 * enter, which sets the frame, swaps the children, tells the spawn listeners from this clip
 * upwards, and only then runs the frame's actions, so these find the new children in place. Clips
 * that drop out are marked as off the stage and handed to the stage's retired list instead of
 * being destroyed at once. Timers and tweens are passed to the stage's clock with this clip as
 * owner.
 */
#include "stage/clip.h"

#include <algorithm>
#include <utility>

#include "stage/stage.h"

namespace stage {

// Makes the whole subtree of frame 1 by recursion. The parent's frame must be set before this
// runs, since it picks the pose. The part is held by reference and must outlive the clip.
Clip::Clip(Stage& stage, Clip* parent, const Part& part)
    : stage_(stage),
      parent_(parent),
      part_(part),
      onStage_(!parent || parent->onStage_),
      place_(part.pose(parent ? parent->frame_ : 1)),
      alpha_(part.alpha),
      visible_(part.visible),
      text_(symbol().text) {
    for (const Part* standing : symbol().frames.front().parts) {
        if (standing->symbol) children_.push_back(std::make_unique<Clip>(stage, this, *standing));
    }
}

std::string Clip::path() const {
    // The root's name appears only in the root's own path.
    return parent_ && parent_->parent_ ? parent_->path() + '.' + name() : name();
}

bool Clip::answersTo(std::string_view pathEnd) const {
    if (!pathEnd.ends_with(name())) return false;
    pathEnd.remove_suffix(name().size());
    if (pathEnd.empty()) return true;
    // The names are matched from the end, one per level: for "panel2.close2" this clip must be
    // close2 and its parent panel2; what stands above them does not matter.
    return pathEnd.back() == '.' && parent_ && parent_->answersTo(pathEnd.substr(0, pathEnd.size() - 1));
}

Clip* Clip::find(std::string_view pathEnd) const {
    for (const auto& child : children_) {
        if (child->answersTo(pathEnd)) return child.get();
    }
    // Direct children come first; after that each child's whole branch is searched before the next
    // child's.
    for (const auto& child : children_) {
        if (Clip* found = child->find(pathEnd)) return found;
    }
    return nullptr;
}

Clip& Clip::child(std::string_view pathEnd) const {
    if (Clip* found = find(pathEnd)) return *found;
    if (onStage_) {
        const std::string where = label().empty() ? "frame " + std::to_string(frame_) : '"' + label() + '"';
        stage_.reportFault(path() + " has no " + std::string(pathEnd) + " on " + where);
    }
    return stage_.standIn();
}

Clip& Clip::essential(std::string_view pathEnd) const {
    if (Clip* found = find(pathEnd)) return *found;
    throw ArtError(path() + " has no " + std::string(pathEnd));
}

Clip& Clip::add(const Part& part) {
    Clip& clip = *children_.emplace_back(std::make_unique<Clip>(stage_, this, part));
    // Tells changeChildren to carry the clip over, since no frame lists its part.
    clip.added_ = true;
    return clip;
}

std::vector<Clip*> Clip::descendants() const {
    std::vector<Clip*> found;
    appendDescendants(found);
    return found;
}

void Clip::appendDescendants(std::vector<Clip*>& out) const {
    for (const auto& child : children_) {
        child->appendDescendants(out);
        out.push_back(child.get());
    }
}

void Clip::showFrame(int frame) {
    // Stops before entering, so that a frame action which starts the clip playing is not undone.
    stop();
    enter(frame);
}

void Clip::showFrame(std::string_view label) {
    if (const std::optional<int> frame = symbol().frameLabelled(label)) {
        showFrame(*frame);
    } else if (onStage_) {
        stage_.reportFault(path() + " has no frame \"" + std::string(label) + '"');
    }
}

void Clip::playFrom(int frame, std::optional<int> restFrame) {
    stop();
    // The timer is set before the frame is entered, so that the frame's own actions can stop it.
    // With 4 frames, 3 leads to 4 and 4 to 1. The first frame is not compared with restFrame; only
    // the steps are.
    playing_ = every(playPeriod, [this, restFrame] {
        const int next = frame_ % frameCount() + 1;
        if (next == restFrame) stop();
        enter(next);
    });
    enter(frame);
}

void Clip::stop() {
    if (playing_ != TimerId::none) stage_.clock_.cancel(std::exchange(playing_, TimerId::none));
}

void Clip::enter(int frame) {
    if (!onStage_) return;
    const int nearest = std::clamp(frame, 1, frameCount());
    if (nearest != frame) stage_.reportFault(path() + " has no frame " + std::to_string(frame));
    // The frame already shown is not entered again: its children stay and its actions do not run.
    if (nearest == frame_) return;

    frame_ = nearest;
    const std::vector<Clip*> spawned = changeChildren();
    for (const Clip* above = this; above && !spawned.empty(); above = above->parent_) {
        if (above->spawnListener_) above->spawnListener_(spawned);
    }
    // An action may add actions, or move the clip on; then the rest are for a frame that has been left.
    for (size_t i = 0, count = frameActions_.size(); i < count && onStage_ && frame_ == nearest; ++i) {
        // Copied because the action may add to frameActions_, which can move the stored ones while
        // this one runs. Added actions wait for the next entry, as the count is taken beforehand.
        const Action action = frameActions_[i];
        action();
    }
}

/// Keeps the children that stand on the new frame too, retires the others, and returns the clips it made.
std::vector<Clip*> Clip::changeChildren() {
    std::vector<std::unique_ptr<Clip>> before = std::exchange(children_, {});
    std::vector<Clip*> spawned;
    for (const Part* part : symbol().frames[frame_ - 1].parts) {
        if (!part->symbol) continue;
        // A child is known by the address of its part. Entries already moved to children_ are null
        // and must be skipped.
        const auto stays =
            std::ranges::find_if(before, [&](const auto& old) { return old && &old->part_ == part; });
        if (stays != before.end()) {
            // A part with a single pose leaves the clip where moveTo may have put it.
            if (part->poses.size() > 1) (*stays)->place_ = part->pose(frame_);
            children_.push_back(std::move(*stays));
        } else {
            children_.push_back(std::make_unique<Clip>(stage_, this, *part));
            children_.back()->appendDescendants(spawned);
            spawned.push_back(children_.back().get());
        }
    }
    for (std::unique_ptr<Clip>& old : before) {
        if (!old) continue;
        if (old->added_) {
            // Goes in after the frame's own children, and so stays on top.
            children_.push_back(std::move(old));
        } else {
            old->leaveStage();
            stage_.retired_.push_back(std::move(old));
        }
    }
    // Finds its victims by onStage(), so it must follow leaveStage.
    stage_.clock_.dropOrphans();
    return spawned;
}

void Clip::leaveStage() {
    if (!std::exchange(onStage_, false)) return;
    if (stage_.pressed_ == this) stage_.pressed_ = nullptr;
    // The flag is already down here, so leave actions cannot start timers or tweens on this clip.
    for (const auto& child : children_) child->leaveStage();
    for (const Action& action : std::exchange(leaveActions_, {})) action();
}

void Clip::moveTo(Point position) {
    place_.e = position.x;
    place_.f = position.y;
    mobile_ = true;
}

void Clip::on(Gesture gesture, std::string_view handlerName, Action action) {
    // The first handler of a name wins, even if the gesture differs.
    if (!onStage_ || std::ranges::find(handlers_, handlerName, &Handler::name) != handlers_.end()) return;
    if (!symbol().touchArea) stage_.reportFault(path() + " has no touch area");
    handlers_.push_back({gesture, handlerName, std::move(action)});
}

void Clip::off(std::string_view handlerName) {
    std::erase_if(handlers_, [&](const Handler& handler) { return handler.name == handlerName; });
}

void Clip::handle(Gesture gesture) {
    // Runs over a copy, so handlers may call on and off freely; once one takes the clip off the
    // stage, the rest are skipped.
    for (const Handler& handler : std::vector(handlers_)) {
        if (handler.gesture == gesture && onStage_) handler.action();
    }
}

// Off the stage the clock drops the action and returns TimerId::none.
TimerId Clip::after(Duration delay, Action action) {
    return stage_.clock_.schedule(*this, delay, false, std::move(action));
}

TimerId Clip::every(Duration period, Action action) {
    return stage_.clock_.schedule(*this, period, true, std::move(action));
}

void Clip::tween(Tween tween) { stage_.clock_.start(*this, std::move(tween)); }

void Clip::stopTweens() { stage_.clock_.stopTweens(*this); }

}  // namespace stage
