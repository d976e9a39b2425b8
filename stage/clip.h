// A thing on the stage: it shows one frame of its symbol at a time and holds that frame's child clips.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stage/art.h"
#include "stage/clock.h"

namespace stage {

class Stage;

enum class Gesture {
    press,  ///< The touch goes down on the clip.
    click,  ///< It also comes up there.
};

/// A clip belongs to its parent. When it leaves the stage its timers and tweens end at once and it runs no
/// more actions, but it lives, with all that it keeps, until the event at hand is over. So a handler may
/// remove its own clip, page or level and carry on.
class Clip {
public:
    Clip(Stage& stage, Clip* parent, const Part& part);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // The tree.

    Stage& stage() const { return stage_; }
    Clip* parent() const { return parent_; }
    bool onStage() const { return onStage_; }
    const Symbol& symbol() const { return *part_.symbol; }
    const std::string& name() const { return part_.name; }
    /// The instance names from below the root down to this clip, joined by dots.
    std::string path() const;
    /// Whether the path ends in these whole names: "close2", "panel2.close2".
    bool answersTo(std::string_view pathEnd) const;

    /// Bottom first.
    std::span<const std::unique_ptr<Clip>> children() const { return children_; }
    /// The nearest clip below this one that answers to `pathEnd`, if any.
    Clip* find(std::string_view pathEnd) const;
    /// The same for a clip that must be there. Its absence is a fault, and gives a harmless stand-in.
    Clip& child(std::string_view pathEnd) const;
    /// The same for a clip that the caller holds on to and cannot do without. Throws ArtError.
    Clip& essential(std::string_view pathEnd) const;

    /// Adds a topmost child that stays through all frames.
    Clip& add(const Part& part);

    /// Makes an object that lives as long as this clip.
    template <class T, class... Args>
    T& keep(Args&&... args) {
        const auto object = std::make_shared<T>(std::forward<Args>(args)...);
        kept_.push_back(object);
        return *object;
    }

    // Frames, counted from 1.

    int frame() const { return frame_; }
    int frameCount() const { return symbol().frameCount(); }
    const std::string& label() const { return symbol().frames[frame_ - 1].label; }

    /// Enters the frame and runs its actions before returning; on the frame already shown, only stops.
    /// A frame that the art lacks is a fault: a number past the end then gives the last frame.
    void showFrame(int frame);
    void showFrame(std::string_view label);
    /// Enters the frame and plays on, round from the last frame to the first, until it is stopped or comes
    /// to `restFrame`.
    void playFrom(int frame, std::optional<int> restFrame = std::nullopt);
    void stop();

    /// Adds an action for every later entry into a frame.
    void onFrame(Action action) { frameActions_.push_back(std::move(action)); }
    /// Adds an action that runs once, when the clip leaves the stage, after all below it have left. It may
    /// settle what the clip owes the world outside it, but must not change frames or add clips.
    void onLeave(Action action) { leaveActions_.push_back(std::move(action)); }

    /// Hears of the clips that a change of frame makes anywhere below this one, children before their
    /// parents, ahead of that frame's actions.
    using SpawnListener = std::function<void(std::span<Clip* const>)>;
    void onSpawn(SpawnListener listener) { spawnListener_ = std::move(listener); }
    /// This clip's present descendants in the same order.
    std::vector<Clip*> descendants() const;

    // Looks.

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    /// Whether this clip and all above it are visible.
    bool shown() const { return visible_ && (!parent_ || parent_->shown()); }

    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }

    double x() const { return place_.e; }
    double y() const { return place_.f; }
    Point position() const { return {x(), y()}; }
    void setX(double x) { moveTo({x, y()}); }
    void setY(double y) { moveTo({x(), y}); }
    void moveTo(Point position);

    /// Relative to the size it was drawn at.
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    const std::optional<Glow>& glow() const { return glow_; }
    void setGlow(std::optional<Glow> glow) { glow_ = glow; }

    // Touch. A clip with a handler shows the hand cursor.

    /// Adds a handler unless the clip has one of this name, which must be a literal. A touch runs the
    /// handlers that the clip had when it began, in the order in which they were added.
    void on(Gesture gesture, std::string_view handlerName, Action action);
    void off(std::string_view handlerName);
    bool pressable() const { return !handlers_.empty(); }

    // Time.

    TimerId after(Duration delay, Action action);
    TimerId every(Duration period, Action action);
    void tween(Tween tween);
    /// Leaves the clip as it is now; the tweens' `done` actions never run.
    void stopTweens();

private:
    friend class Stage;

    struct Handler {
        Gesture gesture;
        std::string_view name;
        Action action;
    };

    Matrix matrix() const { return place_ * Matrix::scaling(scale_, scale_); }
    void enter(int frame);
    std::vector<Clip*> changeChildren();
    void appendDescendants(std::vector<Clip*>& out) const;
    void leaveStage();
    void handle(Gesture gesture);

    Stage& stage_;
    Clip* parent_;
    const Part& part_;
    std::vector<std::unique_ptr<Clip>> children_;
    bool added_ = false;  ///< It was put here by add(), not by a frame.
    bool onStage_ = true;

    int frame_ = 1;
    TimerId playing_ = TimerId::none;

    Matrix place_;
    double scale_ = 1;
    double alpha_;
    bool visible_;
    bool mobile_ = false;
    std::string text_;
    std::optional<Glow> glow_;

    std::vector<Handler> handlers_;
    std::vector<Action> frameActions_;
    std::vector<Action> leaveActions_;
    SpawnListener spawnListener_;
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace stage
