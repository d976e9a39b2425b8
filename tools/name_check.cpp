/*
 * Compares the names in a script with the art's definitions and returns each mismatch as a line of
 * text, without needing a stage. The constructor flattens the art into a list of instances, each
 * with its place and its dotted path. run then checks pages, props, rules and close-ups against
 * that list, mostly through require, which records a fault and still returns the clips it found.
 * So one failure does not end the check, and all faults gather in one list.
 */
#include "tools/name_check.h"

#include <algorithm>

namespace tools {
namespace {

using scene::Prop;
using stage::Part;
using stage::Symbol;

/// A clip that the art can make, on one frame or another.
struct Instance {
    // A page's label, or for the bar and the panels their own name.
    std::string place;
    std::string path;  ///< With a dot before every name.
    const Symbol* symbol;

    // The dot keeps door from matching .hall.trapdoor, while lock.dial matches .hall.lock.dial.
    bool answersTo(const std::string& name) const { return path.ends_with('.' + name); }
};

void collect(const Part& part, const std::string& place, const std::string& above,
             std::vector<Instance>& out) {
    // Plain pictures cannot be addressed and are passed over.
    if (!part.symbol) return;
    const std::string path = above + '.' + part.name;
    out.push_back({place, path, part.symbol});
    // Goes through all parts of the symbol, whatever frame they are on, so a clip counts for its
    // place even if its parent shows it on one frame only.
    for (const Part& inner : part.symbol->parts) collect(inner, place, path, out);
}

class NameCheck {
public:
    NameCheck(const scene::Script& script, const Symbol& art) : script_(script), art_(art) {
        for (const Symbol::Frame& frame : art.frames) {
            for (const Part* part : frame.parts) {
                const bool offThePage = part->name == "inventory" || scene::numberIn(part->name, "panel");
                if (!offThePage) collect(*part, frame.label, "", instances_);
                // Taken from the first frame alone, or they would be listed again for every page.
                if (offThePage && &frame == &art.frames.front()) collect(*part, part->name, "", instances_);
            }
        }
    }

    std::vector<std::string> run() {
        checkPages();
        for (const Prop& prop : script_.props) {
            // These need only exist somewhere in the art, hence no places.
            for (const std::string& name : prop.viewNames) require(name, {});
            // Each place has an instance of its own, and the frames are checked on every one of
            // them.
            for (const Instance* instance : require(prop.name, prop.places)) checkProp(prop, *instance);
        }
        for (const scene::Rule& rule : script_.rules) {
            if (rule.places.empty()) faults_.push_back("the rule on " + rule.target + " has no place");
            require(rule.target, rule.places);
            if (rule.item) requireIcon(rule.item);
        }
        for (const scene::CloseUp& closeUp : script_.closeUps) requireIcon(closeUp.item);
        return faults_;
    }

private:
    void checkPages() {
        for (const scene::Page& page : script_.pages) {
            for (const std::string& label : {page.label, page.parent, page.nextPage, page.prevPage}) {
                // An empty label means that the page has no such neighbour.
                if (!label.empty() && !art_.frameLabelled(label))
                    faults_.push_back("the art has no page " + label);
            }
        }
        for (const Symbol::Frame& frame : art_.frames) {
            if (!script_.findPage(frame.label))
                faults_.push_back("the level declares no page " + frame.label);
        }
    }

    /// The clips of a name in these places, each of which must have one. Without places, any will do.
    std::vector<const Instance*> require(const std::string& name, const scene::Places& places) {
        std::vector<const Instance*> found;
        for (const Instance& instance : instances_) {
            if (instance.answersTo(name)) found.push_back(&instance);
        }
        // Without places there is at most this one fault. With places it is left out, since the
        // loop below reports each place that lacks the name: a clip wanted on A and B but found on
        // A gives a fault for B alone.
        if (found.empty() && places.empty()) faults_.push_back("the art has no " + name);
        std::erase_if(found, [&](const Instance* one) { return !scene::includes(places, one->place); });
        for (const std::string& place : places) {
            if (std::ranges::count(found, place, &Instance::place) == 0)
                faults_.push_back(place + " has no " + name);
        }
        // The pointers lead into instances_, which does not change after construction.
        return found;
    }

    void requireIcon(scene::ItemId item) { require(scene::numbered("obj", item.number), {"inventory"}); }

    void checkProp(const Prop& prop, const Instance& clip) {
        for (const Prop::Entry& entry : prop.entries) requireFrames(clip, entry.frames);
        for (const Prop::Step& step : prop.timedSteps) requireFrames(clip, step.frames);
        for (const Prop::Tap& tap : prop.taps) requireFrames(clip, tap.frames, tap.child);
        for (const Prop::Offer& offer : prop.offered) {
            const std::string name = script_.pickUpName(offer.item, offer.piece);
            // If the prop is itself the thing picked up, no child of that name is asked for, only
            // the frame.
            requireFrames(clip, offer.frame, clip.answersTo(name) ? "" : name);
            requireIcon(offer.item);
        }
        // pressOrder is tested before it is followed, so a prop without one skips the loop. Pads
        // are numbered from 1.
        for (int pad = 1; prop.pressOrder && pad <= prop.pressOrder->pads; ++pad) {
            requireFrames(clip, 1, scene::numbered(prop.pressOrder->prefix, pad));
        }
    }

    /// The clip must have these frames, and `child` on each of them if one is named.
    void requireFrames(const Instance& clip, scene::Frames frames, const std::string& child = {}) {
        const auto lacks = [&](const std::string& what, int frame) {
            // The path begins with a dot, which is dropped for the message.
            faults_.push_back(clip.path.substr(1) + " on " + clip.place + " has no " + what +
                              std::to_string(frame));
        };
        const int count = clip.symbol->frameCount();
        // A range with an open end names no last frame, so only its first must exist. Frames 2 to
        // 5 on a clip of 4 give one fault, for frame 5.
        const int highest = frames.last == scene::everyFrame.last ? frames.first : frames.last;
        if (highest > count) lacks("frame ", highest);

        // Stops at the clip's last frame, as at() would throw beyond it. In the same example the
        // child is looked for on frames 2, 3 and 4.
        for (int frame = frames.first; !child.empty() && frame <= std::min(frames.last, count); ++frame) {
            std::vector<Instance> inside;
            // Only what this one frame holds, unlike instances_. The clip's path goes in front, so
            // that a child's name may include that of the clip.
            for (const Part* part : clip.symbol->frames.at(frame - 1).parts)
                collect(*part, "", clip.path, inside);
            const auto isChild = [&](const Instance& one) { return one.answersTo(child); };
            if (std::ranges::none_of(inside, isChild)) lacks(child + " on frame ", frame);
        }
    }

    const scene::Script& script_;
    const Symbol& art_;
    std::vector<Instance> instances_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> checkNames(const scene::Script& script, const Symbol& art) {
    return NameCheck(script, art).run();
}

}  // namespace tools
