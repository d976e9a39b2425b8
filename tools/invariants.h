// What must hold at every moment of a level, however it is played.
#pragma once

#include "app/game.h"

namespace tools {

class Invariants {
public:
    /// The game's store, which counts the saves: there is one for each completion.
    struct Store final : stage::Store {
        std::optional<std::string> get(std::string_view) const override { return std::nullopt; }
        void set(std::string_view, std::string) override {}
        void flush() override { ++saves; }

        int saves = 0;
    };

    Store& store() { return store_; }

    /// Reports each one that is broken as a fault of the game's stage.
    void inspect(app::Game& game);

private:
    Store store_;
    std::optional<stage::Duration> start_;  ///< When the level was first seen.
};

}  // namespace tools
