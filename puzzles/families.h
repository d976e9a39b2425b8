// The five families of puzzle, each as the numbers that tell one instance from another. A piece is a clip
// named by a prefix and a number from 1, and its state is the frame that it shows.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "scene/progress.h"

namespace puzzles {

/// A frame for each piece, the first piece first.
using Arrangement = std::vector<int>;

/// A press turns a dial one symbol on, round from the last to the first.
struct DialLock {
    /// In a target: the dial's number is the clue that the player found in that position.
    static constexpr int clue = 0;

    /// The target with the clues filled in; empty while one is missing.
    Arrangement targetGiven(const scene::Progress& progress) const;

    std::string_view prefix;
    int symbols;
    Arrangement target;
};

/// A press selects a dial, and a button turns the selected one. The last dial has further frames after its
/// symbols, in which the lock opens.
struct SelectLock {
    static constexpr std::string_view prefix = "s";
    static constexpr std::string_view button = "zz";

    int symbols;
    Arrangement start;
    Arrangement target;
};

/// Two presses exchange two tiles of a row. The rows are equally long and start alike.
struct SwapTiles {
    struct Row {
        std::string_view prefix;
        Arrangement target;
    };

    std::vector<Row> rows;
    Arrangement start{};  ///< Shuffled if empty.
};

/// A press on a tile and one on the empty cell slide the tile there, if the two cells are linked. The start
/// is shuffled; every arrangement can be solved.
struct SlidingTiles {
    static constexpr std::string_view prefix = "s";
    static constexpr int cells = 9;
    static constexpr int empty = 1;  ///< The frame of a cell without a tile.

    /// Whether the cells with these numbers are linked.
    static bool linked(int one, int other);

    Arrangement target;
};

/// In each row a light starts on the first cell and walks on, and round, when the next cell is pressed. The
/// cells are numbered through, row by row.
struct RowLights {
    static constexpr std::string_view prefix = "fr";
    static constexpr int rowLength = 4;
    static constexpr int off = 1;
    static constexpr int lit = 2;

    std::vector<int> stops;  ///< Where each row's light has to be, from 1.
};

using Family = std::variant<DialLock, SelectLock, SwapTiles, SlidingTiles, RowLights>;

}  // namespace puzzles
