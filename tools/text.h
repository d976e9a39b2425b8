// Numbers read from words, and lists written as lines.
#pragma once

#include <charconv>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tools {

/// Throws std::invalid_argument unless the whole word is such a number.
template <class Number>
Number parsed(std::string_view word) {
    Number number{};
    const char* const end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    if (error != std::errc{} || stop != end) throw std::invalid_argument("bad number " + std::string(word));
    return number;
}

template <class Range, class Projection = std::identity>
std::string joined(const Range& range, std::string_view separator, Projection projection = {}) {
    std::ostringstream text;
    std::string_view before;
    for (const auto& element : range) text << std::exchange(before, separator) << projection(element);
    return text.str();
}

}  // namespace tools
