/*
 * Lists the pressable clips in view whose touch area leaves no free square for a finger. For each
 * clip, crowding gathers what covers its area and words the reason, and isIdleTarget then excuses
 * targets on which nothing can be used. The answer holds only for the level's present state, so it
 * has to be asked again as play goes on.
 */
#include "tools/area_check.h"

#include <algorithm>
#include <cmath>

#include "tools/reach.h"
#include "tools/text.h"

namespace tools {
namespace {

using stage::Clip;
using stage::Rect;
using stage::TouchTarget;

constexpr Rect barArea{stage::sceneArea.right(), 0, stage::stageArea.width - stage::sceneArea.width,
                       stage::stageArea.height};

bool isButton(const Clip& clip) {
    return clip.name() == "back_btn" || clip.name() == "next_btn" || clip.name() == "prev_btn";
}

/// Whether the clip takes touches only as a target, for rules of which none can fire as things stand.
bool isIdleTarget(const Clip& clip, const scene::Level& level) {
    const std::string_view place = level.placeOf(clip);
    for (const scene::Prop& prop : level.script().props) {
        for (const scene::Prop::Tap& tap : prop.taps) {
            const bool tapped = clip.answersTo(tap.child.empty() ? prop.name : tap.child);
            // A clip that answers a plain tap here is not idle, whatever its rules say.
            if (tapped && scene::includes(prop.places, place)) return false;
        }
    }
    bool isTarget = false;
    for (const scene::Rule& rule : level.script().rules) {
        if (!clip.answersTo(rule.target) || !scene::includes(rule.places, place)) continue;
        // An item that was taken and has left the bar cannot be used again, so its rule no longer
        // counts.
        const bool usedUp = rule.item && level.progress().taken(rule.item) && !level.bar().holds(rule.item);
        if (!rule.spent(level) && !usedUp && rule.condition(level)) return false;
        isTarget = true;
    }
    // A clip that no rule names gives false, so its lack of room is still reported.
    return isTarget;
}

/// Why the clip has no room for a finger; nothing, if it has or needs none.
std::optional<std::string> crowding(const Clip& clip, const scene::Level& level,
                                    std::span<const TouchTarget> targets) {
    const bool inBar = level.placeOf(clip) == "inventory";
    const auto own = std::ranges::find(targets, &clip, &TouchTarget::clip);
    // A clip may be missing from the targets because a blocker covers the whole scene; only
    // without one is it a fault.
    if (own == targets.end()) {
        // The bar keeps its other pages off the stage.
        if (inBar || isBlocked(stage::sceneArea, targets)) return std::nullopt;
        return "it lies off the stage";
    }
    const Rect area = own->area;
    // Targets that come before the clip's own lie over it.
    if (isBlocked(area, {targets.begin(), own})) return std::nullopt;

    std::vector<Rect> covers;
    std::vector<std::string> names;
    const auto cover = [&](const Rect& other, const std::string& name) {
        if (other.intersection(area).empty()) return;
        covers.push_back(other);
        names.push_back(name);
    };
    cover(stage::bannerArea, "the banner advert");
    if (!inBar) cover(barArea, "the bar");
    for (auto other = targets.begin(); other != targets.end(); ++other) {
        // The page buttons must be kept clear even where they lie below the clip, but only by
        // clips on a page.
        const bool keepsClear = other != own && isButton(*other->clip) && level.isOnPage(clip);
        if (other < own || keepsClear) cover(other->area, other->clip->name());
    }
    if (freeSquare(area, covers, fingerRoom)) return std::nullopt;

    // Rounding down keeps a side of 79.6 from being printed as 80, which would look like enough.
    const auto whole = [](double length) { return std::to_string(static_cast<int>(std::floor(length))); };
    return "it is " + whole(area.width) + 'x' + whole(area.height) + " at " + whole(area.x) + ',' +
           whole(area.y) + (names.empty() ? "" : " and meets " + joined(names, ", "));
}

}  // namespace

std::vector<std::string> checkAreas(const scene::Level& level) {
    const std::vector<TouchTarget> targets = level.clip().stage().touchTargets();
    std::vector<std::string> faults;
    for (const Clip* clip : level.clip().descendants()) {
        if (!clip->pressable() || !clip->shown()) continue;
        const std::optional<std::string> why = crowding(*clip, level, targets);
        if (!why || isIdleTarget(*clip, level)) continue;
        faults.push_back(pathBelow(level.clip(), *clip) + " on " + std::string(level.placeOf(*clip)) +
                         " has no room for a finger: " + *why);
    }
    return faults;
}

}  // namespace tools
