/*
 * Plays the game through its stage: a tap is a press and a release at a point that reachable found
 * free, and a wait moves virtual time on. The larger moves, enterLevel, pick and solve, are put
 * together from tap, shown and wait, and so fail with PlayError when one of these does. All of
 * them pass through wait and tapAt, which is where the watcher is called.
 */
#include "tools/player.h"

#include <algorithm>

#include "tools/reach.h"
#include "tools/solver.h"

namespace tools {
namespace {

using namespace std::chrono_literals;
using stage::Clip;

stage::Services servicesOf(app::VirtualDevice& device, stage::Store* store) {
    return {store ? *store : device.store,
            device.music,
            device.links,
            device.adverts,
            device.application,
            device.random};
}

// Guards against guessing: several matches are as much an error as none, and the message lists
// their paths so that the caller can give a longer name.
Clip& theOnly(const std::vector<Clip*>& clips, std::string_view name, const std::string& state) {
    if (clips.empty()) throw PlayError("no " + std::string(name) + " is " + state);
    if (clips.size() == 1) return *clips.front();
    std::string paths;
    for (const Clip* clip : clips) paths += ' ' + clip->path();
    throw PlayError(std::string(name) + " is ambiguous:" + paths);
}

}  // namespace

// device_ is declared before game_ and so exists when the services are taken from it.
Player::Player(app::Library& library, std::uint64_t seed, stage::Store* store)
    : device_(seed), game_(library, servicesOf(device_, store)) {}

scene::Level& Player::level() {
    if (!game_.level()) throw PlayError("no level is being played");
    return *game_.level();
}

void Player::wait(stage::Duration time) {
    const stage::Duration end = stage().now() + time;
    if (!watcher_) return stage().advance(time);
    // Halts at each change on the way. With changes at 30 and 70 ms in a wait of 100 ms, the
    // watcher runs at 30, 70 and 100. The body runs at least once, so even a wait of zero calls
    // it.
    do {
        stage().advance(std::min(stage().nextChange().value_or(end), end) - stage().now());
        watcher_();
    } while (stage().now() < end);
}

void Player::tapAt(stage::Point point) {
    stage().press(point);
    stage().release(point);
    if (watcher_) watcher_();
}

void Player::tap(std::string_view name) {
    std::vector<Clip*> clips;
    for (const Reach& reach : reachable(stage())) {
        if (reach.clip->answersTo(name)) clips.push_back(reach.clip);
    }
    tap(theOnly(clips, name, "within reach"));
}

void Player::tap(const Clip& clip) {
    const std::vector<Reach> reached = reachable(stage());
    // The clip itself must be within reach here; canReach also accepts a clip inside it.
    const auto reach = std::ranges::find(reached, &clip, &Reach::clip);
    if (reach == reached.end()) throw PlayError(clip.path() + " is out of reach");
    tapAt(reach->point);
}

bool Player::canReach(const Clip& clip) {
    return std::ranges::any_of(reachable(stage()), [&](const Reach& r) { return isWithin(*r.clip, clip); });
}

Clip& Player::shown(std::string_view name) {
    std::vector<Clip*> clips = stage().root().descendants();
    std::erase_if(clips, [&](const Clip* clip) { return !clip->answersTo(name) || !clip->shown(); });
    const auto outOfReach = [this](const Clip* clip) { return !canReach(*clip); };
    // Narrows the choice only if at least one clip can be reached, so that something merely on
    // show can still be found.
    if (!std::ranges::all_of(clips, outOfReach)) std::erase_if(clips, outOfReach);
    return theOnly(clips, name, "shown");
}

// Looks before it waits, so a condition that already holds costs no time. The limit of 10 s is in
// the stage's time.
void Player::waitUntil(const std::function<bool()>& reached, const std::string& failure) {
    const stage::Duration deadline = stage().now() + 10s;
    while (!reached()) {
        if (stage().now() >= deadline) throw PlayError(failure);
        wait(10ms);
    }
}

void Player::enterLevel(int number) {
    const std::string level = "level " + std::to_string(number);
    waitUntil([this] { return screen() != "preloader" && !screen().empty(); }, "the game does not load");
    // The screen is read again right away, so this relies on the tap changing it without a wait.
    if (screen() == "playPage") tap("play_btn");
    if (screen() != "levelpage") throw PlayError("no way leads from " + screen() + " to " + level);

    const Clip* const button = stage().root().find(scene::numbered("levl", number));
    if (!button) throw PlayError("there is no " + level);
    // Asked before the strip is moved, since a locked button would never come within reach and the
    // error would hide the reason.
    if (!button->pressable()) throw PlayError(level + " is locked");
    constexpr auto stripSlide = 1s;
    // The bound ends the search if the button never comes within reach; the tap after the loop
    // then throws.
    for (int slides = 0; !canReach(*button) && slides <= shell::levelCount; ++slides) {
        // The arrows are named for the way the strip moves.
        tap(button->parent()->x() + button->x() < stage::stageArea.centre().x ? "nextlevel" : "prevlevel");
        // Lets the slide finish before the button's position is read again.
        wait(stripSlide);
    }
    tap(*button);
    waitUntil([this] { return game_.level() && game_.level()->gameStart(); }, level + " does not start");
}

void Player::pick(scene::ItemId item) {
    const scene::Bar& bar = level().bar();
    if (!bar.holds(item)) throw PlayError("item " + std::to_string(item.number) + " is not in the bar");
    // Slots and pages both count from 0 here: with five slots to a page, index 7 would be on page
    // 1.
    const auto slot = std::ranges::find(bar.items(), item) - bar.items().begin();
    const auto page = slot / scene::Bar::slotsPerPage;
    for (auto turns = std::abs(page - bar.scount1()); turns > 0; --turns) {
        tap(page > bar.scount1() ? "next_inv" : "prev_inv");
    }
    tap(bar.icon(item));
}

void Player::solve(std::string_view name) {
    const Clip& lock = shown(name);
    if (!isWithin(lock, level().clip()) || !isLock(lock, level()))
        throw PlayError(lock.path() + " is no lock");
    // Kept as text because the lock is looked up afresh for every piece. If it goes out of view
    // before the answer is complete, shown throws.
    const std::string path = lock.path();
    const std::vector<std::string> answer = answerTo(lock, level());
    if (answer.empty()) throw PlayError(path + " has no answer yet");
    for (const std::string& piece : answer) tap(shown(path).essential(piece));
}

}  // namespace tools
