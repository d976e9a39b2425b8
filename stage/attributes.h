// The small languages of the attribute values that give a drawing its structure. All throw ArtError.
#pragma once

#include <bitset>
#include <string_view>
#include <vector>

#include "stage/geometry.h"

namespace stage::attributes {

inline constexpr int mostFrames = 127;

/// Some of a clip's frames.
struct Frames {
    std::bitset<mostFrames + 1> set = ~std::bitset<mostFrames + 1>{};  ///< By frame number.
    int highestNamed = 1;
};

/// Splits at spaces and commas.
std::vector<std::string_view> words(std::string_view text);

/// "-40 -80 80 80", which must hold `count` numbers.
std::vector<double> numbers(std::string_view text, size_t count);

/// "7"
int frameNumber(std::string_view text);

/// "2-4 7 9-"
Frames frames(std::string_view text);

/// "translate(4 5) rotate(20)"
Matrix transform(std::string_view text);

/// "2: rotate(-20); 4: translate(0 -9)", as one matrix for each frame up to the last one named.
std::vector<Matrix> poses(std::string_view text);

/// "385 500 4"
Matrix camera(std::string_view text);

}  // namespace stage::attributes
