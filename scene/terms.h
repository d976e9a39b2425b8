// The small typed words in which a level is written: items, flags, frames and places.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace scene {

/// One of a level's `enum class Item`, whose values are the item ids; or none.
struct ItemId {
    constexpr ItemId() = default;
    constexpr explicit ItemId(int id) : number(id) {}
    template <class Item>
    requires(std::is_enum_v<Item> && !std::is_convertible_v<Item, int>) constexpr ItemId(Item item)
        : number(static_cast<int>(item)) {}

    constexpr explicit operator bool() const { return number != 0; }
    bool operator==(const ItemId&) const = default;

    int number = 0;
};

template <class Flag>
concept LevelFlag = std::is_enum_v<Flag> && std::is_convertible_v<Flag, int>;

/// One of a level's plain `enum Flag`. A flag starts false, and once set stays set.
struct FlagId {
    template <LevelFlag Flag>
    constexpr FlagId(Flag flag) : index(flag) {}

    int index;
};

/// One frame of a clip, or a range of them with both ends: `3` or `{3, 13}`.
struct Frames {
    constexpr Frames(int only) : first(only), last(only) {}
    constexpr Frames(int from, int to) : first(from), last(to) {}

    constexpr bool contains(int frame) const { return frame >= first && frame <= last; }

    int first;
    int last;
};

inline constexpr Frames everyFrame{1, std::numeric_limits<int>::max()};

/// Where a clip is: the label of its page, the name of its close-up panel ("panel3"), or "inventory".
using Places = std::vector<std::string>;

inline bool includes(const Places& places, std::string_view place) {
    return std::ranges::find(places, place) != places.end();
}

/// The instance name of one of a numbered family: "pos" and 7 give "pos7".
inline std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

/// The reverse; 0 if the name is not of that family.
constexpr int numberIn(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    int number = 0;
    for (const char digit : name.substr(prefix.size())) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return number;
}

}  // namespace scene
