/*
 * Pictures and touch targets both come from a walk down the clip tree that multiplies matrices
 * from the root and skips a hidden clip with all it holds. A touch goes to the topmost target
 * under it, and an `advance` of no time then runs what its handler made due. Clips in `retired_`
 * are freed only at the end of `advance`, so an action may still use a clip that was retired while
 * it ran.
 */
#include "stage/stage.h"

#include <algorithm>

namespace stage {

Stage::Stage(const Part& root) : root_(std::make_unique<Clip>(*this, nullptr, root)) {
    blankSymbol_.frames.resize(1);
    blankPart_.symbol = &blankSymbol_;
}

void Stage::advance(Duration time) {
    const Duration limit = now() + time;
    while (const std::optional<Action> action = clock_.advanceTowards(limit)) (*action)();
    retired_.clear();
}

void Stage::press(Point point) {
    pressed_ = targetAt(point);
    if (pressed_) pressed_->handle(Gesture::press);
    advance({});
}

void Stage::release(Point point) {
    // Forgotten before the handler runs. A click needs the release to find the clip that took the
    // press, so sliding off a button calls it off.
    Clip* const pressed = std::exchange(pressed_, nullptr);
    if (pressed && pressed == targetAt(point)) pressed->handle(Gesture::click);
    advance({});
}

std::vector<TouchTarget> Stage::touchTargets() const {
    std::vector<TouchTarget> targets;
    collectTargets(*root_, {}, targets);
    std::ranges::reverse(targets);
    return targets;
}

void Stage::collectTargets(Clip& clip, const Matrix& outer, std::vector<TouchTarget>& out) {
    const Symbol& symbol = clip.symbol();
    const bool takesTouches = symbol.touchArea && (symbol.blocker || clip.pressable());
    if (!clip.visible_ || (!takesTouches && clip.children_.empty())) return;

    const Matrix matrix = outer * clip.matrix();
    if (takesTouches) {
        const Rect area = (matrix * *symbol.touchArea).intersection(stageArea);
        if (!area.empty()) out.push_back({&clip, area});
    }
    for (const auto& child : clip.children_) collectTargets(*child, matrix, out);
}

Clip* Stage::targetAt(Point point) const {
    for (const TouchTarget& target : touchTargets()) {
        if (target.area.contains(point)) return target.clip;
    }
    return nullptr;
}

std::vector<Sprite> Stage::sprites() const {
    std::vector<Sprite> sprites;
    collectSprites(*root_, {}, sprites);
    return sprites;
}

void Stage::collectSprites(const Clip& clip, Sprite outer, std::vector<Sprite>& out) {
    if (!clip.visible_ || clip.alpha_ <= 0) return;
    outer.matrix = outer.matrix * clip.matrix();
    outer.alpha *= clip.alpha_;
    outer.mobile |= clip.mobile_;

    const size_t first = out.size();
    auto child = clip.children_.begin();
    // Children match the parts that have a symbol, in order; for picture, symbol, picture, the
    // first child is drawn between the two pictures. Children beyond the parts go on top. Frames
    // count from 1.
    for (const Part* part : clip.symbol().frames[clip.frame_ - 1].parts) {
        if (part->symbol) {
            collectSprites(**child++, outer, out);
        } else {
            out.push_back({part->picture, outer.matrix * part->pose(clip.frame_), outer.alpha * part->alpha,
                           clip.text_, std::nullopt, outer.mobile});
        }
    }
    for (; child != clip.children_.end(); ++child) collectSprites(**child, outer, out);

    if (clip.glow_) {
        // Copied before the insertion, so that every glow lies below all the clip's own sprites:
        // A, B becomes glow A, glow B, A, B.
        std::vector<Sprite> glows(out.begin() + first, out.end());
        for (Sprite& sprite : glows) sprite.glow = clip.glow_;
        out.insert(out.begin() + first, glows.begin(), glows.end());
    }
}

void Stage::reportFault(std::string fault) {
    if (std::ranges::find(faults_, fault) == faults_.end()) faults_.push_back(std::move(fault));
}

Clip& Stage::standIn() {
    Clip& clip = *retired_.emplace_back(std::make_unique<Clip>(*this, nullptr, blankPart_));
    clip.leaveStage();
    return clip;
}

}  // namespace stage
