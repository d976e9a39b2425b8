/*
 * Puts the art on a stage with no script running and takes still views of it: the frames of clips
 * that have several, and the icons of the bar. For propViews, a PropSurvey walks the level's
 * frames and then its close-up panels, leaving one strip for each clip with several frames in each
 * place; propViews then picks among the strips by drawing, script use and size. The whole survey
 * shares one stage, so each step shows a clip, reads the stage and puts the clip back before the
 * next one is looked at. iconViews has a stage of its own and passes the icons through one slot in
 * turn.
 */
#include "tools/frame_views.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/raster.h"
#include "tools/reach.h"

namespace tools {
namespace {

using stage::Clip;
using stage::Rect;
using stage::Sprite;

/// Hides all that stands over a level's pages.
void clearOverlay(Clip& level) {
    for (const auto& child : level.children()) {
        const std::string& name = child->name();
        const bool overlay = name.starts_with("panel") || name.ends_with("_btn") || name == "stop_mc" ||
                             name == "inventory" || name == "levelCompleted";
        if (overlay) child->hide();
    }
}

/// Equal for clips that are made from one definition.
std::string drawingOf(const stage::Symbol& symbol) {
    // Names and positions of parts are left out, so a copy under another name or in another spot
    // still gives an equal string. Nested symbols add their own frame count and parts by
    // recursion.
    std::string drawing = std::to_string(symbol.frameCount());
    for (const stage::Part& part : symbol.parts)
        drawing += part.picture ? part.picture->markup() : drawingOf(*part.symbol);
    return drawing;
}

/// One clip in one place, on all its frames.
struct Strip {
    std::string place;
    std::string drawing;
    // True if the clip, or one that holds it, is a prop of the script in this place.
    bool live;
    Rect ink{};  ///< What it covers of the scene, on one frame or another.
    std::vector<View> views{};
};

class PropSurvey {
public:
    PropSurvey(const stage::Art& art, const scene::Script& script) : stage_(art.root()), script_(script) {
        Clip& level = stage_.root();
        for (int frame = 1; frame <= level.frameCount(); ++frame) {
            level.showFrame(frame);
            // Done anew on each frame, as a frame can bring children of its own. The buttons
            // hidden here are still surveyed, because survey shows a clip while it works on it.
            clearOverlay(level);
            for (const auto& child : level.children()) {
                // Panels wait for the loop below, where the place is the panel's own name and not
                // a page label. The inventory is left to iconViews.
                const bool isOverlay =
                    child->name() == "inventory" || scene::numberIn(child->name(), "panel");
                if (!isOverlay) survey(*child, level.label(), false);
            }
        }
        level.showFrame(1);
        for (const scene::CloseUp& closeUp : script.closeUps) {
            Clip& panel = level.essential(scene::numbered("panel", closeUp.number));
            panel.moveTo(script.profile.panelIn);
            survey(panel, panel.name(), false);
        }
    }

    const std::vector<Strip>& strips() const { return strips_; }

private:
    void survey(Clip& clip, const std::string& place, bool live) {
        // A clip that stays through several frames of its parent is met on each of them, and only
        // the first visit counts. The place is part of the key, so the same clip is surveyed again
        // under another label.
        if (!surveyed_.insert(place + ' ' + clip.path()).second) return;
        // Passed down the recursion: whatever lies inside a live prop is live too, even if the
        // script does not name it.
        live = live || std::ranges::any_of(script_.props, [&](const scene::Prop& prop) {
                   return clip.answersTo(prop.name) && scene::includes(prop.places, place);
               });
        const bool wasVisible = clip.visible();
        clip.show();
        // This leaves the clip on its last frame, which does not matter to the loop below, since
        // that shows each frame itself.
        if (clip.frameCount() > 1) strips_.push_back(stripOf(clip, place, live));
        for (int frame = 1; frame <= clip.frameCount(); ++frame) {
            clip.showFrame(frame);
            for (const auto& child : clip.children()) survey(*child, place, live);
        }
        // Without this the clip would stand in the views of later clips as the survey happened to
        // leave it.
        clip.showFrame(1);
        clip.setVisible(wasVisible);
    }

    Strip stripOf(Clip& clip, const std::string& place, bool live) {
        Strip strip{place, drawingOf(clip.symbol()), live};
        for (int frame = 1; frame <= clip.frameCount(); ++frame) {
            clip.showFrame(frame);
            View view{clip.name() + ' ' + std::to_string(frame) + " (" + place + ')', stage_.sprites()};
            view.areas = areasOf(clip);
            // Cut to the scene before it is added, so that parts lying outside count neither for
            // the size by which strips compete nor for the crop.
            strip.ink = strip.ink.hull(inkOf(clip, view.sprites).intersection(stage::sceneArea));
            strip.views.push_back(std::move(view));
        }
        constexpr double margin = 40;
        // Set only now, when the ink of all frames is known. Every view of the strip gets the same
        // crop, so the frames can be compared with each other.
        for (View& view : strip.views) view.subject = strip.ink.grown(margin).intersection(stage::sceneArea);
        return strip;
    }

    std::vector<View::Area> areasOf(Clip& clip) {
        std::vector<Clip*> clips = clip.descendants();
        clips.push_back(&clip);
        for (Clip* each : clips) {
            // No script is there to attach handlers, so an empty one makes each clip with a touch
            // area count as a touch target.
            if (each->symbol().touchArea) each->on(stage::Gesture::press, "outlined", [] {});
        }
        std::vector<View::Area> areas;
        // The targets are those of the whole stage, including clips outside this one.
        for (const auto& [target, area] : stage_.touchTargets()) {
            if (isWithin(*target, clip)) areas.push_back({target->name(), area});
        }
        return areas;
    }

    /// The clip's own sprites are the run of them that goes when it is hidden.
    Rect inkOf(Clip& clip, const std::vector<Sprite>& sprites) {
        // Expects `sprites` to have been taken with the clip shown on its present frame; hiding it
        // may be the only difference between the two lists.
        clip.hide();
        const std::vector<Sprite> others = stage_.sprites();
        clip.show();
        // With sprites A B C D and others A D, the lists part at B, and 4 - 2 = 2 sprites from
        // there, B and C, are the clip's. If the clip draws nothing, the run is empty and so is
        // the ink.
        const auto first = std::ranges::mismatch(sprites, others).in1;

        Rect ink;
        for (const Sprite& sprite : std::span(first, sprites.size() - others.size())) {
            // Each markup is measured once, in its own coordinates; the sprite's matrix then
            // carries the box to where it stands.
            const auto [bounds, isNew] = bounds_.try_emplace(sprite.picture->markup());
            if (isNew) bounds->second = platform::measureSvg(sprite.picture->content(sprite.text));
            ink = ink.hull(sprite.matrix * bounds->second);
        }
        return ink;
    }

    stage::Stage stage_;
    const scene::Script& script_;
    std::set<std::string> surveyed_;
    std::map<std::string, Rect> bounds_;
    std::vector<Strip> strips_;
};

}  // namespace

std::vector<View> propViews(const stage::Art& art, const scene::Script& script) {
    const PropSurvey survey(art, script);
    const auto merit = [](const Strip& strip) {
        // Pairs compare their first members first: a live strip of 20 by 20 beats an idle one of
        // 100 by 100, and area decides only between equals.
        return std::pair(strip.live, strip.ink.width * strip.ink.height);
    };
    std::map<std::string_view, const Strip*> best;
    for (const Strip& strip : survey.strips()) {
        const Strip*& rival = best[strip.drawing];
        // A tie keeps the earlier strip. The pointers and string views reach into the survey's
        // strips, which no longer change.
        if (!rival || merit(strip) > merit(*rival)) rival = &strip;
    }

    std::vector<View> views;
    std::set<std::pair<std::string_view, std::string_view>> shown;
    for (const Strip& strip : survey.strips()) {
        // Live strips pass wherever they are, idle ones only as the best of their drawing. So a
        // drawing that is live somewhere with ink is not shown idle.
        if (strip.ink.empty() || (!strip.live && best[strip.drawing] != &strip)) continue;
        if (!shown.emplace(strip.drawing, strip.place).second) continue;
        views.insert(views.end(), strip.views.begin(), strip.views.end());
    }
    return views;
}

std::vector<View> iconViews(const stage::Art& art) {
    stage::Stage stage(art.root());
    clearOverlay(stage.root());
    Clip& bar = stage.root().essential("inventory");
    bar.show();
    std::vector<Clip*> icons;
    for (const auto& child : bar.children()) {
        if (scene::numberIn(child->name(), "obj")) icons.push_back(child.get());
    }
    // All are hidden first, so that each view below holds just the one icon whose turn it is.
    for (Clip* icon : icons) icon->hide();

    const stage::Point slot = bar.essential("pos3").position();
    std::vector<View> views;
    for (Clip* icon : icons) {
        icon->moveTo(slot);
        icon->show();
        icon->on(stage::Gesture::press, "outlined", [] {});
        for (int frame = 1; frame <= icon->frameCount(); ++frame) {
            icon->showFrame(frame);
            View view = View::of(stage, icon->name() + (frame > 1 ? ", frame " + std::to_string(frame) : ""));
            // The slot is given within the bar, so the bar's own position is added to get the
            // place on the stage.
            view.subject = Rect{bar.x() + slot.x, bar.y() + slot.y}.grown(54);
            // Frame 1 is kept without a comparison, which also ensures that views.back() exists
            // and belongs to this icon. Frames that look like A A B A give views of 1, 3 and 4.
            if (frame == 1 || view.sprites != views.back().sprites) views.push_back(std::move(view));
        }
        icon->hide();
    }
    return views;
}

}  // namespace tools
