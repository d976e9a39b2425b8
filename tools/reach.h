// What a finger can reach: the parts of touch areas that nothing lies over.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stage/stage.h"

namespace tools {

/// A square with sides of this length that lies within `area` and meets none of the covers.
std::optional<stage::Rect> freeSquare(const stage::Rect& area, std::span<const stage::Rect> covers,
                                      double side);

/// A clip with a handler, and a point at which a touch goes to it.
struct Reach {
    stage::Clip* clip;
    stage::Point point;
};

/// Topmost first. The banner advert takes the touches that fall on it.
std::vector<Reach> reachable(const stage::Stage& stage);

/// Whether one of the targets is a blocker that covers the whole area.
bool isBlocked(const stage::Rect& area, std::span<const stage::TouchTarget> targets);

/// Whether `clip` is `ancestor` or lies somewhere below it.
bool isWithin(const stage::Clip& clip, const stage::Clip& ancestor);
/// The path of a clip that lies below `ancestor`, from there down.
std::string pathBelow(const stage::Clip& ancestor, const stage::Clip& clip);

}  // namespace tools
