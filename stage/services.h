// What the game asks of the device, apart from pictures and touches. No service reports a failure: without
// sound, a browser or a place to write, the game plays on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stage/geometry.h"

namespace stage {

/// Texts by key that outlast the run. What they mean, and whether they make sense, is for the reader to say.
class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<std::string> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string value) = 0;
    /// Puts all that was set on the device.
    virtual void flush() = 0;
};

/// The loop `bgSound`, which is the game's only sound.
class Music {
public:
    virtual ~Music() = default;

    /// Plays it from its beginning, without end.
    virtual void play() = 0;
    virtual void stop() = 0;
};

class Links {
public:
    virtual ~Links() = default;

    /// Opens the address in the external browser.
    virtual void open(const std::string& url) = 0;
};

class AdvertClient {
public:
    virtual ~AdvertClient() = default;

    virtual void showBanner(std::string_view unit, Rect area) = 0;
    virtual void loadInterstitial(std::string_view unit) = 0;
    virtual bool isInterstitialReady() const = 0;
    /// Shows the one that is ready, which uses it up.
    virtual void showInterstitial() = 0;
};

class Application {
public:
    virtual ~Application() = default;

    /// How much of the application's package is loaded, from 0 to 1.
    virtual double loadProgress() const = 0;
    /// Ends the run once the event at hand is over.
    virtual void exit() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// At least 0 and less than 1.
    virtual double next() = 0;
};

/// The name of the store that holds the progress record.
inline constexpr std::string_view storeName = "Vollisk";

/// One device. The services must outlive the game that is handed them.
struct Services {
    Store& store;
    Music& music;
    Links& links;
    AdvertClient& adverts;
    Application& application;
    RandomSource& random;
};

}  // namespace stage
