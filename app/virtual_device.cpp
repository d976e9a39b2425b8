/*
 * Keeps what each service was asked in plain fields that a caller can read or preset.
 */
#include "app/virtual_device.h"

#include <utility>

namespace app {

std::optional<std::string> VirtualDevice::Store::get(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

void VirtualDevice::Store::set(std::string_view key, std::string value) {
    values.insert_or_assign(std::string(key), std::move(value));
}

void VirtualDevice::Music::play() {
    playing = true;
    // Counts calls, so playing music that is already playing adds another start.
    ++starts;
}

void VirtualDevice::Adverts::loadInterstitial(std::string_view unit) {
    loaded = unit;
    ++requests;
}

void VirtualDevice::Adverts::showInterstitial() {
    // Showing uses up the advert, so none is ready until the next load.
    loaded.reset();
    ++requests;
    ++shown;
}

// Gives values from 0 up to but not including 1: an engine value of 2^63 shifts to 2^52 and scales
// to 0.5.
double VirtualDevice::Random::next() {
    // The standard's distributions differ between libraries, so the top 53 bits are scaled by hand.
    return static_cast<double>(engine() >> 11) * 0x1p-53;
}

}  // namespace app
