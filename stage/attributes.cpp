/*
 * Parses the attribute values that place a drawing's parts and spread them over frames. The
 * parsers cut pieces off the front of a view with takeUpTo and pass the innermost ones to
 * allNumbers or frameNumber; poses gives each frame's text to transform, which gives each
 * operation's arguments to operation. Text that fails a check goes to reject, whose ArtError
 * quotes it.
 */
#include "stage/attributes.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "stage/art.h"

namespace stage::attributes {
namespace {

// The comma counts as blank space, so "4,5" and "4 5" read alike.
constexpr std::string_view separators = " ,\t\r\n";
constexpr size_t none = std::string_view::npos;

[[noreturn]] void reject(std::string_view what, std::string_view text) {
    throw ArtError("bad " + std::string(what) + " \"" + std::string(text) + '"');
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(separators);
    return first == none ? std::string_view{}
                         : text.substr(first, text.find_last_not_of(separators) - first + 1);
}

/// Takes what comes before the next `mark` off the front of `text`, and the mark too.
std::string_view takeUpTo(std::string_view& text, char mark) {
    const size_t at = text.find(mark);
    const std::string_view head = text.substr(0, at);
    // Without a mark the head is the whole text and the rest becomes empty, so the last pose needs
    // no semicolon.
    text = at == none ? std::string_view{} : text.substr(at + 1);
    return trimmed(head);
}

std::vector<double> allNumbers(std::string_view text) {
    std::vector<double> values;
    // from_chars skips no blanks, so the text is trimmed before each number. A number ends where
    // it can go no further: "4-5" gives 4 and -5. Blank text gives an empty list.
    for (std::string_view rest = trimmed(text); !rest.empty();) {
        const auto [end, error] = std::from_chars(rest.begin(), rest.end(), values.emplace_back());
        if (error != std::errc{}) reject("numbers", text);
        rest = trimmed({end, rest.end()});
    }
    return values;
}

Matrix operation(std::string_view name, const std::vector<double>& v) {
    const size_t count = v.size();
    const double angle = count > 0 ? v[0] * std::numbers::pi / 180 : 0;
    const Matrix turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};

    if (name == "translate" && count == 1) return Matrix::translation(v[0], 0);
    if (name == "translate" && count == 2) return Matrix::translation(v[0], v[1]);
    if (name == "scale" && (count == 1 || count == 2)) return Matrix::scaling(v.front(), v.back());
    if (name == "rotate" && count == 1) return turn;
    if (name == "rotate" && count == 3) {
        // Read from the right: brings the pivot to the origin, turns, and shifts back.
        return Matrix::translation(v[1], v[2]) * turn * Matrix::translation(-v[1], -v[2]);
    }
    if (name == "skewX" && count == 1) return {1, 0, std::tan(angle), 1, 0, 0};
    if (name == "skewY" && count == 1) return {1, std::tan(angle), 0, 1, 0, 0};
    if (name == "matrix" && count == 6) return {v[0], v[1], v[2], v[3], v[4], v[5]};
    reject("transform", name);
}

}  // namespace

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    // The trimmed text starts with the word just found, so that word's length is what to cut off.
    // The words are views into the caller's text and must not outlive it.
    for (text = trimmed(text); !text.empty(); text = trimmed(text.substr(found.back().size()))) {
        found.push_back(text.substr(0, text.find_first_of(separators)));
    }
    return found;
}

std::vector<double> numbers(std::string_view text, size_t count) {
    std::vector<double> values = allNumbers(text);
    if (values.size() != count) reject("numbers", text);
    return values;
}

int frameNumber(std::string_view text) {
    int frame = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), frame);
    if (error != std::errc{} || end != text.end() || frame < 1 || frame > mostFrames) reject("frame", text);
    return frame;
}

Frames frames(std::string_view text) {
    Frames result;
    result.set.reset();
    for (std::string_view range : words(text)) {
        // Must be asked before takeUpTo removes the dash. "2-4 7 9-" sets 2 to 4, 7, and 9 to 127,
        // but highestNamed is 9, as an open range counts only its first frame there.
        const bool open = range.ends_with('-');
        const int first = frameNumber(takeUpTo(range, '-'));
        const int last = range.empty() ? first : frameNumber(range);
        for (int frame = first; frame <= (open ? mostFrames : last); ++frame) result.set.set(frame);
        result.highestNamed = std::max(result.highestNamed, last);
    }
    if (result.set.none()) reject("frames", text);
    return result;
}

Matrix transform(std::string_view text) {
    Matrix matrix;
    while (!trimmed(text).empty()) {
        const std::string_view name = takeUpTo(text, '(');
        // Multiplying on the right lets the last operation act on a point first: "translate(4 5)
        // rotate(20)" turns, then shifts.
        matrix = matrix * operation(name, allNumbers(takeUpTo(text, ')')));
    }
    return matrix;
}

std::vector<Matrix> poses(std::string_view text) {
    std::vector<Matrix> result(1);
    for (std::string_view rest = text; !trimmed(rest).empty();) {
        std::string_view pose = takeUpTo(rest, ';');
        const size_t frame = frameNumber(takeUpTo(pose, ':'));
        if (frame < result.size()) reject("order of poses", text);
        // Fills the gap with the pose before it. "2: rotate(-20); 4: translate(0 -9)" leaves frame
        // 1 at the default matrix, turns 2 and 3, and shifts 4.
        result.resize(frame, Matrix(result.back()));
        result.back() = transform(pose);
    }
    return result;
}

Matrix camera(std::string_view text) {
    const std::vector<double> v = numbers(text, 3);
    const Point middle = sceneArea.centre();
    // Puts the point (v[0], v[1]) at the middle of the scene, scaled by v[2]: with "385 500 4",
    // the point (386, 500) lands 4 to the right of the middle.
    return Matrix::translation(middle.x, middle.y) * Matrix::scaling(v[2], v[2]) *
           Matrix::translation(-v[0], -v[1]);
}

}  // namespace stage::attributes
