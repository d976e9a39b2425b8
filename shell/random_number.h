// The shuffle that gives puzzles their starting positions.
#pragma once

#include <concepts>
#include <string_view>
#include <vector>

#include "stage/services.h"

namespace nature {

struct randomNumber {
    /// The integers from `lo` to `hi` in random order. The draw is not even: at each step the lowest and the
    /// highest value left are half as likely as each of the others.
    static std::vector<int> generateRandom(stage::RandomSource& random, int lo, int hi);

    /// The entries in random order, less the empty text that heads a table numbered from 1.
    template <class T>
    static std::vector<T> randomize(stage::RandomSource& random, const std::vector<T>& table) {
        int first = 0;
        if constexpr (std::convertible_to<T, std::string_view>) {
            if (!table.empty() && std::string_view(table.front()).empty()) first = 1;
        }
        std::vector<T> drawn;
        for (const int index : generateRandom(random, first, static_cast<int>(table.size()) - 1)) {
            drawn.push_back(table[index]);
        }
        return drawn;
    }
};

}  // namespace nature
