// The frame that all puzzles share: install, test after a press, solve once, and open a moment later.
#include "puzzles/puzzles.h"

#include <stdexcept>
#include <string>

#include "puzzles/instances.h"
#include "puzzles/mechanism.h"
#include "scene/level.h"

namespace puzzles {
namespace {

constexpr std::string_view pressHandler = "click_fun";

/// One visit to a puzzle. Its clip keeps it and owns its timers, so a solve is dropped if the player leaves
/// before it has taken effect.
class Puzzle {
public:
    Puzzle(const Instance& instance, const Binding& binding, const scene::Cue& cue)
        : instance_(instance),
          binding_(binding),
          cue_(cue),
          mechanism_(
              std::visit([&](const auto& family) { return makeMechanism(family, cue); }, instance.family)) {
        if (instance.installDelay) {
            cue.clip.after(*instance.installDelay, [this] { buttonfunc(); });
        } else {
            buttonfunc();
        }
    }
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

private:
    bool gateOpen() const { return binding_.gate(cue_.level); }

    /// The install: from here on the pieces take presses.
    void buttonfunc() {
        if (mechanism_->needsGateToInstall() && !gateOpen()) return;
        mechanism_->startfun();
        for (int index = 0; stage::Clip * piece : mechanism_->pieces()) {
            piece->on(instance_.gesture, pressHandler, [this, index] { press(index); });
            ++index;
        }
    }

    void press(int index) {
        const bool tests = mechanism_->click_fun(index);
        if (tests && !solved_ && mechanism_->success() && gateOpen()) solve();
    }

    void solve() {
        solved_ = true;
        if (!mechanism_->staysLive()) {
            for (stage::Clip* piece : mechanism_->pieces()) piece->off(pressHandler);
        }
        mechanism_->open();
        cue_.clip.after(instance_.solveDelay, [this] { out1fun1(); });
        if (instance_.advert == Instance::Advert::atSolve) cue_.level.host().interAdFun();
    }

    /// The solve handler. The flag comes first, since the consume table and the page returned to both read
    /// it.
    void out1fun1() const {
        scene::Level& level = cue_.level;
        level.progress().set(binding_.solved);
        if (binding_.frees) level.freefun(binding_.frees);
        if (binding_.consumes) level.moveinventory();
        instance_.opens(cue_);
        if (instance_.advert == Instance::Advert::inHandler) level.host().interAdFun();
    }

    const Instance& instance_;
    Binding binding_;
    scene::Cue cue_;
    std::unique_ptr<Mechanism> mechanism_;
    bool solved_ = false;
};

}  // namespace

scene::Prop& place(scene::Script& script, std::string_view name, const Binding& binding) {
    const Instance* const instance = findInstance(name);
    if (!instance) throw std::invalid_argument("there is no puzzle " + std::string(name));

    const scene::Effect begin([=](const scene::Cue& cue) { cue.clip.keep<Puzzle>(*instance, binding, cue); });
    return script.prop(std::string(name)).on(instance->place).restores({begin});
}

}  // namespace puzzles
