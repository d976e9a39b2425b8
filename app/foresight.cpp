#include "app/foresight.h"

#include <chrono>
#include <memory>
#include <ranges>
#include <utility>

#include "scene/host.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using stage::Point;
using stage::Sprite;

/// All that a copy is made from. Without a page, it is the level's start.
struct Moment {
    const stage::Art* art;
    const scene::Script* script;
    std::string page{};
    scene::Progress progress{};
    std::vector<scene::ItemId> bar{};
};

/// A level made from a moment of another, which it shares nothing of. The shell round it does nothing.
class Copy final : scene::Host {
public:
    explicit Copy(const Moment& moment)
        : stage_(moment.art->root()), level_(stage_.root(), *moment.script, *this) {
        if (const auto delay = level_.profile().startDelay) stage_.advance(*delay);
        if (moment.page.empty()) return;
        for (const scene::Page& page : moment.script->pages) {
            // The props of a page catch up from the progress as the page is entered, so it must be entered
            // anew.
            if (level_.pages().current() != moment.page) break;
            level_.pages().show(page.label);
        }
        level_.progress() = moment.progress;
        for (const scene::ItemId item : moment.bar) level_.bar().addstorage(item);
        level_.pages().show(moment.page);
    }

    stage::Stage& stage() { return stage_; }
    const stage::Stage& stage() const { return stage_; }

    struct Outcome {
        std::vector<Sprite> sprites;
        bool great;  ///< It leads to another page, or opens a panel.
    };

    /// Taps the point, and then lets anything that slides come to rest. Gives the sprites of both moments.
    Outcome tap(Point point) {
        const std::string page = level_.pages().current();
        stage_.press(point);
        stage_.release(point);
        Outcome outcome{stage_.sprites(), level_.pages().current() != page || level_.panels().panelvar1()};
        if (!stage_.inMotion()) return outcome;
        for (auto waited = 0ms; stage_.inMotion() && waited < 2s; waited += 100ms) stage_.advance(100ms);
        std::ranges::move(stage_.sprites(), std::back_inserter(outcome.sprites));
        return outcome;
    }

private:
    void startClock(int) override {}
    void scoreFunc(int) override {}
    void incFunc() override {}
    void setSelvar() override {}
    void interAdFun() override {}
    void setOphide(bool) override {}
    void hideOptions() override {}
    void leaveLevel(std::string_view) override {}
    std::vector<int> generateRandom(int lo, int hi) override {
        std::vector<int> numbers;
        for (int number = lo; number <= hi; ++number) numbers.push_back(number);
        return numbers;
    }

    stage::Stage stage_;
    scene::Level level_;
};

/// A point where a finger reaches the target and nothing above it, if there is one.
std::optional<Point> pointOn(const stage::Stage& stage, const stage::TouchTarget& target) {
    const stage::Rect& area = target.area;
    for (const auto& [x, y] : {std::pair(.5, .5), {.25, .25}, {.75, .25}, {.25, .75}, {.75, .75}}) {
        const Point point{area.x + x * area.width, area.y + y * area.height};
        if (stage::stageArea.contains(point) && stage.targetAt(point) == target.clip) return point;
    }
    return std::nullopt;
}

/// The taps to try. Trying one takes well under a millisecond, and drawing what it shows up to hundreds, so
/// all are tried first, and those that lead to another page or open a panel are given first.
struct Trials {
    Moment moment;
    std::optional<Point> finger;
    std::vector<std::vector<Sprite>> outcomes{};  ///< The last first.
    bool tried = false;

    std::optional<std::vector<Sprite>> next() {
        if (finger) return Copy(moment).tap(*std::exchange(finger, std::nullopt)).sprites;
        if (!std::exchange(tried, true)) tryAll();
        if (outcomes.empty()) return std::nullopt;
        std::vector<Sprite> sprites = std::move(outcomes.back());
        outcomes.pop_back();
        return sprites;
    }

    void tryAll() {
        Copy copy(moment);
        const std::vector<Sprite> still = copy.stage().sprites();
        std::vector<Point> points;
        for (const stage::TouchTarget& target : copy.stage().touchTargets()) {
            if (!target.clip->pressable()) continue;
            if (const std::optional<Point> point = pointOn(copy.stage(), target)) points.push_back(*point);
        }
        std::vector<std::vector<Sprite>> great;
        std::vector<std::vector<Sprite>> small;
        for (const Point point : points) {
            Copy::Outcome outcome = Copy(moment).tap(point);
            if (outcome.sprites == still) continue;
            auto& kind = outcome.great ? great : small;
            if (std::ranges::find(kind, outcome.sprites) == kind.end())
                kind.push_back(std::move(outcome.sprites));
        }
        std::ranges::move(small | std::views::reverse, std::back_inserter(outcomes));
        std::ranges::move(great | std::views::reverse, std::back_inserter(outcomes));
    }
};

/// The starts of the levels that a player may choose next, the likeliest first.
struct Starts {
    std::vector<Moment> levels;  ///< The last first.

    std::optional<std::vector<Sprite>> next() {
        if (levels.empty()) return std::nullopt;
        const Copy copy(levels.back());
        levels.pop_back();
        return copy.stage().sprites();
    }
};

bool withinReach(const stage::Stage& stage, const stage::Clip& clip) {
    return std::ranges::any_of(stage.touchTargets(), [&](const stage::TouchTarget& target) {
        return target.clip == &clip && pointOn(stage, target);
    });
}

}  // namespace

Outcomes Foresight::next(std::optional<Point> finger) {
    const scene::Level* const level = game_.level();
    if (!level) return levelStart();
    if (level->panels().panelvar1()) {
        lastSeen_.clear();
        return nullptr;
    }

    const std::string name = scene::numbered("level", level->script().number);
    std::string seen =
        name + ' ' + level->pages().current() + ' ' + std::to_string(level->progress().extent());
    for (const scene::ItemId item : level->bar().items()) seen += ' ' + std::to_string(item.number);
    if (seen == lastSeen_ && !finger) return nullptr;
    lastSeen_ = std::move(seen);

    const auto trials = std::make_shared<Trials>(Trials{
        .moment = {&library_.art(name), &library_.script(name), level->pages().current(), level->progress(),
                   level->bar().items()},
        .finger = finger,
    });
    return [trials] { return trials->next(); };
}

Outcomes Foresight::levelStart() {
    // A player going on with the game chooses the last level that is open, and may choose any that is in
    // sight.
    const stage::Stage& stage = game_.stage();
    const stage::Clip& timeline = stage.root();
    std::string seen = timeline.label();
    std::vector<Moment> levels;
    for (int number = shell::levelCount; number >= 1; --number) {
        const stage::Clip* const button = timeline.find(scene::numbered("levl", number));
        const std::string name = scene::numbered("level", number);
        if (!button || !button->pressable() || !library_.hasLevel(name)) continue;
        if (!levels.empty() && !withinReach(stage, *button)) continue;
        seen += ' ' + name;
        levels.insert(levels.begin(), Moment{&library_.art(name), &library_.script(name)});
    }
    if (seen == lastSeen_) return nullptr;
    lastSeen_ = std::move(seen);
    if (levels.empty()) return nullptr;
    const auto starts = std::make_shared<Starts>(Starts{std::move(levels)});
    return [starts] { return starts->next(); };
}

}  // namespace app
