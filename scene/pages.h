// Which page a level shows, and the back button and scene arrows with the stacks behind them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scene/script.h"

namespace scene {

class Pages {
public:
    explicit Pages(Level& level);

    const std::string& current() const;

    /// Leaves the page shown for another and runs its entry script.
    void show(std::string_view label);
    /// Runs the entry script of the page that the level is made on, with `makeProps` bringing its clips to
    /// life.
    void enterFirst(const stage::Action& makeProps);

    /// A prop holds the player on the page by hiding the back button.
    void withholdBack(bool withheld);
    bool backWithheld() const { return backWithheld_; }

private:
    /// A button that leads to the label on top of its stack. A page pushes on every entry, so the top is
    /// always the page's own; what lies below is stale.
    struct Way {
        stage::Clip& button;
        std::vector<std::string_view> stack{};

        void push(const std::string& label);
    };

    void enter(std::string_view label, const stage::Action& makeProps);
    void currentbg();
    void follow(Way& way);
    void backfun();

    Level& level_;
    const Page* page_ = nullptr;
    Way back_;  ///< `back_btn` and `backarray`.
    Way next_;  ///< `next_btn` and `nextarray`.
    Way prev_;  ///< `prev_btn` and `prevarray`.
    bool backWithheld_ = false;
};

}  // namespace scene
