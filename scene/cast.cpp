/*
 * Indexes the script by instance name once, then matches new clips against that index. The
 * constructor fills roles_ with pointers and string views into the script, so the script must
 * outlive it. For each batch, admit hides what is already taken, wires use targets and hires
 * actors, and begins the actors only when the whole batch is done.
 */
#include "scene/cast.h"

#include "scene/actor.h"
#include "scene/level.h"

namespace scene {
namespace {

using stage::Clip;

// Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back; "a.b"
// gives "b".
std::string_view lastName(std::string_view path) { return path.substr(path.rfind('.') + 1); }

}  // namespace

Cast::Cast(Level& level) : level_(level) {
    for (const Prop& prop : level.script().props) {
        roles_[lastName(prop.name)].props.push_back(&prop);
        for (const std::string& name : prop.viewNames) roles_[name].viewOf = &prop;
    }
    for (const Rule& rule : level.script().rules) roles_[lastName(rule.target)].rules.push_back(&rule);
}

void Cast::admit(std::span<Clip* const> clips) {
    std::vector<Actor*> hired;
    for (Clip* clip : clips) {
        hideIfTaken(*clip);
        const auto role = roles_.find(clip->name());
        if (role == roles_.end()) continue;
        const std::string_view place = level_.placeOf(*clip);
        wireTarget(*clip, role->second, place);
        hireActors(*clip, role->second, place, hired);
    }
    // Only now, since a prop may send its neighbours to a frame as it begins.
    for (Actor* actor : hired) actor->begin();
}

void Cast::hideIfTaken(Clip& clip) const {
    const Progress& progress = level_.progress();
    const int id = numberIn(clip.name(), level_.profile().pickUpPrefix);
    if (id && progress.taken(ItemId(id))) clip.hide();

    for (const Pieces& pieces : level_.script().pieces) {
        const int piece = numberIn(clip.name(), pieces.prefix);
        if (piece && progress.taken(pieces.item, piece)) clip.hide();
    }
}

void Cast::wireTarget(Clip& clip, const Role& role, std::string_view place) const {
    for (const Rule* rule : role.rules) {
        // Roles are keyed by last name alone, so the full path still has to be checked here.
        if (!clip.answersTo(rule->target)) continue;
        if (rule->hides && rule->spent(level_)) clip.hide();
        if (includes(rule->places, place)) {
            clip.on(stage::Gesture::press, "hitobject", [&level = level_, &clip] { level.hitobject(clip); });
        }
    }
}

void Cast::hireActors(Clip& clip, const Role& role, std::string_view place,
                      std::vector<Actor*>& hired) const {
    // Live props win. A prop for another place, or one whose condition fails, is only a fallback
    // for when role.viewOf is null; at most one view is hired, and none beside a live actor.
    const Prop* viewOf = role.viewOf;
    bool live = false;
    for (const Prop* prop : role.props) {
        if (!clip.answersTo(prop->name)) continue;
        if (includes(prop->places, place) && prop->liveCondition(level_)) {
            hired.push_back(&clip.keep<Actor>(*prop, Cue{level_, clip}));
            live = true;
        } else if (!viewOf) {
            viewOf = prop;
        }
    }
    if (viewOf && !live) hired.push_back(&clip.keep<Actor>(*viewOf, Cue{level_, clip, true}));
}

}  // namespace scene
