// Boils several values down to one number by which to recognise them.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace tools {

template <class... Values>
std::uint64_t hashOf(Values... values) {
    std::uint64_t hash = 0;
    const auto mix = [&hash]<class Value>(Value value) {
        if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
            hash ^= static_cast<std::uint64_t>(value);
        } else if constexpr (std::is_pointer_v<Value>) {
            hash ^= reinterpret_cast<std::uintptr_t>(value);
        } else {
            hash ^= std::bit_cast<std::uint64_t>(value);
        }
        hash = (hash + 1) * 0x9e3779b97f4a7c15;
        hash ^= hash >> 29;
    };
    (mix(values), ...);
    return hash;
}

}  // namespace tools
