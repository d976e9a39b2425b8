// The device services with no device behind them, for tools and tests: they only note what is asked of them.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "stage/services.h"

namespace app {

struct VirtualDevice {
    struct Store final : stage::Store {
        using Values = std::map<std::string, std::string, std::less<>>;

        std::optional<std::string> get(std::string_view key) const override;
        void set(std::string_view key, std::string value) override;
        void flush() override { flushed = values; }

        Values values;
        Values flushed;  ///< What a later run would find.
    };

    struct Music final : stage::Music {
        void play() override;
        void stop() override { playing = false; }

        bool playing = false;
        int starts = 0;
    };

    struct Links final : stage::Links {
        void open(const std::string& url) override { opened.push_back(url); }

        std::vector<std::string> opened;
    };

    /// An interstitial is ready as soon as it is loaded, and covers nothing.
    struct Adverts final : stage::AdvertClient {
        void showBanner(std::string_view unit, stage::Rect) override { banners.emplace_back(unit); }
        void loadInterstitial(std::string_view unit) override;
        bool isInterstitialReady() const override { return loaded.has_value(); }
        void showInterstitial() override;

        std::vector<std::string> banners;
        std::optional<std::string> loaded;  ///< The unit of the interstitial that is ready.
        int requests = 0;                   ///< Each of the game's requests either loads or shows one.
        int shown = 0;
    };

    struct Application final : stage::Application {
        double loadProgress() const override { return progress; }
        void exit() override { exited = true; }

        double progress = 1;
        bool exited = false;
    };

    /// A seed gives the same numbers on every machine.
    struct Random final : stage::RandomSource {
        double next() override;

        std::mt19937_64 engine;
    };

    explicit VirtualDevice(std::uint64_t seed = 1) { random.engine.seed(seed); }

    stage::Services services() { return {store, music, links, adverts, application, random}; }

    Store store;
    Music music;
    Links links;
    Adverts adverts;
    Application application;
    Random random;
};

}  // namespace app
