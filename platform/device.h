// The real device as a whole: its services, and the loop that hands a stage real time and real touches.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/file_store.h"
#include "platform/house_adverts.h"
#include "platform/looped_music.h"
#include "platform/window.h"
#include "stage/services.h"
#include "stage/stage.h"

namespace platform {

/// The folder that holds `art` and `levels`. It is found from the executable, both where that was built and
/// where it is installed.
std::filesystem::path findDataRoot();

/// What a device runs.
struct Program {
    stage::Stage& stage;
    /// The steps that load the application's package. One runs after each of the first frames.
    std::vector<std::function<const stage::Art&()>> loading;
    stage::Action onBackKey;
    stage::Action onActivate;
    stage::Action onDeactivate;
    /// Asked whenever the stage has come to rest: what the next tap can show, drawn ahead while the player
    /// does nothing. It gives nothing if what it gave last still holds; `finger` is where a touch is down.
    std::function<Foresight(std::optional<stage::Point> finger)> foresee{};
};

class Device final : stage::Links, stage::Application, stage::RandomSource {
public:
    /// Opens the window. Throws stage::ArtError, or std::runtime_error if there is no display.
    explicit Device(const std::filesystem::path& dataRoot);

    stage::Services services() { return {store_, music_, *this, adverts_, *this, *this}; }

    /// Returns when the program exits or the window is closed. Throws stage::ArtError.
    void run(const Program& program);

private:
    void open(const std::string& url) override;
    double loadProgress() const override { return loadProgress_; }
    void exit() override { running_ = false; }
    double next() override { return std::uniform_real_distribution<>()(random_); }

    void show(stage::Stage& game);
    void deliver(const Input& input, const Program& program);
    /// The stage that a touch here goes to.
    stage::Stage& stageAt(stage::Point point, stage::Stage& game);

    HouseAdverts adverts_;
    Window window_;
    LoopedMusic music_;
    FileStore store_;
    std::mt19937_64 random_{std::random_device()()};

    double loadProgress_ = 0;
    bool running_ = true;
};

}  // namespace platform
