/*
 * Finds where a finger can land on the stage. reachable takes the touch targets in order and
 * collects their areas as covers for those that follow; freePoint tries the middle of an area, and
 * freeSquare searches the rest if that is taken. The helpers at the end follow parent links to
 * name clips and to tell what lies inside what.
 */
#include "tools/reach.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

using stage::Point;
using stage::Rect;

/// What the arithmetic of transforms may be out by.
constexpr double rounding = 1e-6;

bool encloses(const Rect& outer, const Rect& inner) {
    const Rect loose = outer.grown(rounding);
    return loose.contains({inner.x, inner.y}) && loose.contains({inner.right(), inner.bottom()});
}

/// A whole-numbered point, so that a script can name it: the middle of the area if that is free.
std::optional<Point> freePoint(const Rect& area, std::span<const Rect> covers) {
    const auto whole = [](Point p) { return Point{std::round(p.x), std::round(p.y)}; };
    const Point middle = whole(area.centre());
    const auto hides = [&](const Rect& cover) { return cover.contains(middle); };
    // Rounding can carry the middle out of a narrow area: between 10.1 and 10.5 it is 10.3, which
    // rounds to 10.
    if (area.contains(middle) && std::ranges::none_of(covers, hides)) return middle;

    // The centre of a square of side 2 is 1 away from each edge and rounding moves it by at most
    // 0.5, so the whole point stays inside.
    const std::optional<Rect> square = freeSquare(area, covers, 2);
    return square ? std::optional(whole(square->centre())) : std::nullopt;
}

}  // namespace

std::optional<Rect> freeSquare(const Rect& area, std::span<const Rect> covers, double side) {
    std::vector<Rect> near;
    for (const Rect& cover : covers) {
        if (encloses(cover, area)) return {};
        if (!cover.intersection(area).empty()) near.push_back(cover);
    }

    // A free square can be pushed left and up until it rests against the area's edges or against covers.
    for (size_t i = 0; i <= near.size(); ++i) {
        for (size_t j = 0; j <= near.size(); ++j) {
            // Index 0 stands for the area's own edge, the others for near[i - 1] and near[j - 1].
            // In an area of 10 by 10 whose left 6 are covered, the square at x 6, y 0 is found.
            const Rect square{i ? near[i - 1].right() : area.x, j ? near[j - 1].bottom() : area.y, side,
                              side};
            // Shrunk a little, so that a square resting against a cover does not count as
            // overlapping it.
            const Rect core = square.grown(-rounding);
            const auto meets = [&](const Rect& cover) { return !cover.intersection(core).empty(); };
            if (encloses(area, square) && std::ranges::none_of(near, meets)) return square;
        }
    }
    return {};
}

std::vector<Reach> reachable(const stage::Stage& stage) {
    const std::vector<stage::TouchTarget> targets = stage.touchTargets();
    std::vector<Reach> reached;
    std::vector<Rect> covers;
    reached.reserve(targets.size());
    covers.reserve(targets.size() + 1);

    covers.push_back(stage::bannerArea);
    for (const auto& [clip, area] : targets) {
        if (clip->pressable()) {
            if (const std::optional<Point> point = freePoint(area, covers)) reached.push_back({clip, *point});
        }
        // Added after its own test, or it would hide itself. Targets that cannot be pressed are
        // added too, as they still cover what follows.
        covers.push_back(area);
    }
    return reached;
}

bool isBlocked(const Rect& area, std::span<const stage::TouchTarget> targets) {
    return std::ranges::any_of(targets, [&](const stage::TouchTarget& target) {
        // One blocker must enclose the whole area; two that cover half each do not count.
        return target.clip->symbol().blocker && encloses(target.area, area);
    });
}

std::string pathBelow(const stage::Clip& ancestor, const stage::Clip& clip) {
    // `ancestor` must be a true ancestor of `clip`, as the recursion follows parents until it
    // meets it without testing for null.
    return clip.parent() == &ancestor ? clip.name() : pathBelow(ancestor, *clip.parent()) + '.' + clip.name();
}

bool isWithin(const stage::Clip& clip, const stage::Clip& ancestor) {
    // A clip counts as within itself. The climb ends at the root, which has no parent.
    return &clip == &ancestor || (clip.parent() && isWithin(*clip.parent(), ancestor));
}

}  // namespace tools
