// Gives each new clip of a level what the script says about its name: a prop's part, a target's rules, or
// an item's absence.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scene/script.h"

namespace scene {

class Actor;

class Cast {
public:
    explicit Cast(Level& level);

    /// `clips` come children first, so a prop's pieces are ready when the prop begins.
    void admit(std::span<stage::Clip* const> clips);

private:
    /// What the script says about one instance name.
    struct Role {
        std::vector<const Prop*> props;
        const Prop* viewOf = nullptr;
        std::vector<const Rule*> rules;
    };

    void hideIfTaken(stage::Clip& clip) const;
    void wireTarget(stage::Clip& clip, const Role& role, std::string_view place) const;
    void hireActors(stage::Clip& clip, const Role& role, std::string_view place,
                    std::vector<Actor*>& hired) const;

    Level& level_;
    std::unordered_map<std::string_view, Role> roles_;
};

}  // namespace scene
