#include "app/foresight.h"

#include <chrono>
#include <memory>
#include <utility>

#include "scene/host.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using stage::Point;
using stage::Sprite;

/// All that a copy is made from.
struct Moment {
    const stage::Art* art;
    const scene::Script* script;
    std::string page;
    scene::Progress progress;
    std::vector<scene::ItemId> bar;
};

/// A level made from a moment of another, which it shares nothing of. The shell round it does nothing.
class Copy final : scene::Host {
public:
    explicit Copy(const Moment& moment)
        : stage_(moment.art->root()), level_(stage_.root(), *moment.script, *this) {
        if (const auto delay = level_.profile().startDelay) stage_.advance(*delay);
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

    /// Taps the point, and then lets anything that slides come to rest. Gives the sprites of both moments.
    std::vector<Sprite> tap(Point point) {
        stage_.press(point);
        stage_.release(point);
        std::vector<Sprite> sprites = stage_.sprites();
        if (!stage_.inMotion()) return sprites;
        for (auto waited = 0ms; stage_.inMotion() && waited < 2s; waited += 100ms) stage_.advance(100ms);
        std::ranges::move(stage_.sprites(), std::back_inserter(sprites));
        return sprites;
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
    for (const auto [x, y] : {std::pair(.5, .5), {.25, .25}, {.75, .25}, {.25, .75}, {.75, .75}}) {
        const Point point{area.x + x * area.width, area.y + y * area.height};
        if (stage::stageArea.contains(point) && stage.targetAt(point) == target.clip) return point;
    }
    return std::nullopt;
}

/// The taps to try, in the order in which they are tried.
struct Trials {
    Moment moment;
    std::optional<Point> finger;
    std::vector<Point> points;
    std::vector<Sprite> still;  ///< What shows if nothing changes.
    bool listed = false;

    std::optional<std::vector<Sprite>> next() {
        if (finger) return Copy(moment).tap(*std::exchange(finger, std::nullopt));
        if (!listed) {
            listed = true;
            Copy copy(moment);
            still = copy.stage().sprites();
            for (const stage::TouchTarget& target : copy.stage().touchTargets()) {
                if (!target.clip->pressable()) continue;
                if (const std::optional<Point> point = pointOn(copy.stage(), target))
                    points.push_back(*point);
            }
            std::ranges::reverse(points);
        }
        while (!points.empty()) {
            const Point point = points.back();
            points.pop_back();
            std::vector<Sprite> sprites = Copy(moment).tap(point);
            if (sprites != still) return sprites;
        }
        return std::nullopt;
    }
};

}  // namespace

Outcomes Foresight::next(std::optional<Point> finger) {
    const scene::Level* const level = game_.level();
    if (!level || level->panels().panelvar1()) {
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
    });
    trials->finger = finger;
    return [trials]() mutable { return trials->next(); };
}

}  // namespace app
