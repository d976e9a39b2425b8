// Somebody at the game with one finger and no window: the real game, on a virtual device and virtual time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/virtual_device.h"

namespace tools {

/// Something that a player cannot do, or should never have seen.
struct PlayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Whatever cannot be done throws PlayError.
class Player {
public:
    /// Starts on the preloader. Without a store the progress record is kept in memory.
    explicit Player(app::Library& library, std::uint64_t seed = 1, stage::Store* store = nullptr);

    app::VirtualDevice& device() { return device_; }
    app::Game& game() { return game_; }
    stage::Stage& stage() { return game_.stage(); }
    const std::string& screen() { return stage().root().label(); }
    /// The level being played.
    scene::Level& level();

    /// From now on `watcher` is called after every tap and at every change that time brings.
    void watch(stage::Action watcher) { watcher_ = std::move(watcher); }

    void wait(stage::Duration time);
    void tapAt(stage::Point point);
    /// Taps the one clip within reach that answers to `name`.
    void tap(std::string_view name);
    void tap(const stage::Clip& clip);

    /// The one shown clip that answers to `name`; of several, the one that is or holds something to tap.
    stage::Clip& shown(std::string_view name);

    /// Taps the way from the preloader, the main menu or the level select to the start of a level.
    void enterLevel(int number);
    /// Pages the bar until the item shows, and taps it.
    void pick(scene::ItemId item);
    /// Enters the answer of the shown lock of this name, tap by tap.
    void solve(std::string_view name);

private:
    bool canReach(const stage::Clip& clip);
    void waitUntil(const std::function<bool()>& reached, const std::string& failure);

    app::VirtualDevice device_;
    app::Game game_;
    stage::Action watcher_;
};

}  // namespace tools
