// The row-lights puzzle: a light in each row, to be walked to the right cell and left there.
#include "puzzles/mechanism.h"
#include "scene/profile.h"

namespace puzzles {
namespace {

constexpr int rowLength = RowLights::rowLength;

class Lights : public Mechanism {
public:
    Lights(const RowLights& lights, const scene::Cue& cue)
        : lights_(lights), positions_(lights.stops.size()) {
        addPieces(cue.clip, RowLights::prefix, lights.stops.size() * rowLength, RowLights::lit);
    }

    /// The glows show where to begin.
    void startfun() override {
        for (int row = 0; row < std::ssize(positions_); ++row) cell(row, 1).setGlow(scene::glow);
    }

    bool click_fun(int index) override {
        const int row = index / rowLength;
        const int pressed = index % rowLength + 1;
        int& light = positions_[row];
        if (pressed == light % rowLength + 1) {
            if (light) cell(row, light).showFrame(RowLights::off);
            light = pressed;
            cell(row, light).showFrame(RowLights::lit);
            cell(row, light).setGlow(std::nullopt);
        }
        return true;
    }

    bool success() const override { return positions_ == lights_.stops; }
    bool staysLive() const override { return true; }
    bool needsGateToInstall() const override { return true; }

private:
    stage::Clip& cell(int row, int position) const { return piece(row * rowLength + position - 1); }

    const RowLights& lights_;
    std::vector<int> positions_;  ///< Where each row's light is, from 1; 0 before it has been lit.
};

}  // namespace

std::unique_ptr<Mechanism> makeMechanism(const RowLights& lights, const scene::Cue& cue) {
    return std::make_unique<Lights>(lights, cue);
}

}  // namespace puzzles
