/*
 * Turns pattern fills into ordinary elements: a clip path of the shape's outline, and inside it
 * rows of uses of one tile. All files' ids are gathered first; then each tree is walked with the
 * paint inherited so far, and a shape whose fill names a pattern has the pattern read, its own
 * bounds measured, a tile built or reused, and the rows laid out in strips. New definitions go
 * into the generated document, which needs a root element beforehand. The caches of tiles and
 * copies get their entry before the work behind it starts, which stops definitions that lead back
 * to themselves.
 */
#include "stage/pattern_fills.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "stage/art.h"
#include "stage/attributes.h"

namespace stage {
namespace {

using namespace std::string_view_literals;
using pugi::xml_attribute;
using pugi::xml_node;
using xml_node_struct_ptr = pugi::xml_node_struct*;

/// More tiles than this over one shape, and the pattern is cheaper after all.
constexpr long mostTiles = 20000;
/// Deeper than this, definitions refer to themselves.
constexpr int deepest = 24;

// The elements whose outline geometryOf() can measure. Text and images are drawable too, but they
// are not here, so a pattern fill on them is left as it is.
constexpr std::array shapeNames{"path"sv, "rect"sv,    "circle"sv,  "ellipse"sv,
                                "line"sv, "polygon"sv, "polyline"sv};
// The elements that walk() goes down into. Patterns, clip paths and masks are missing, so what
// they hold is not rewritten in place; a pattern's content is rewritten only in the copy that
// tileOf() makes of it.
constexpr std::array containerNames{"g"sv, "svg"sv, "symbol"sv, "defs"sv, "a"sv, "switch"sv};
// What the copy of a shape keeps when it becomes a clip path. Anything not listed here, such as
// paint, is stripped from that copy, so a new attribute of geometry must be added here to have
// effect in the clip.
constexpr std::array geometryNames{"d"sv,  "x"sv,  "y"sv,      "width"sv,     "height"sv, "rx"sv,
                                   "ry"sv, "cx"sv, "cy"sv,     "r"sv,         "x1"sv,     "y1"sv,
                                   "x2"sv, "y2"sv, "points"sv, "pathLength"sv};
/// Attributes of a shape that belong to the whole of it, fill and stroke together.
constexpr std::array wholeNames{"id"sv,      "transform"sv, "clip-path"sv,  "mask"sv, "filter"sv,
                                "opacity"sv, "display"sv,   "visibility"sv, "class"sv};

/// The paint that a pattern's tile must not take from where the pattern is used, with its initial values.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> paintDefaults{{
    {"fill", "black"},
    {"fill-opacity", "1"},
    {"fill-rule", "nonzero"},
    {"stroke", "none"},
    {"stroke-width", "1"},
    {"stroke-opacity", "1"},
    {"stroke-linecap", "butt"},
    {"stroke-linejoin", "miter"},
    {"stroke-miterlimit", "4"},
    {"stroke-dasharray", "none"},
    {"stroke-dashoffset", "0"},
}};

bool isAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

bool isShape(xml_node element) { return isAmong(shapeNames, element.name()); }

/// Whether an attribute is one that passes from an element to what it holds.
bool isInherited(std::string_view name) {
    // Names are matched by prefix, so that "stroke" lets "stroke-width" through and "font" lets
    // "font-size" through. Plain "opacity" is not here, as it applies to an element as a whole and
    // does not pass to its children.
    for (const auto family : {"fill"sv, "stroke"sv, "font"sv, "color"sv, "text-"sv, "letter-"sv, "word-"sv,
                              "paint-"sv, "clip-rule"sv, "visibility"sv, "direction"sv, "writing-mode"sv}) {
        if (name.starts_with(family)) return true;
    }
    return false;
}

// One attribute whose name begins with "data-" is enough, whatever its value. unfoldShape() leaves
// such a shape with its pattern.
bool isMarked(xml_node element) {
    return std::ranges::any_of(element.attributes(), [](xml_attribute attribute) {
        return std::string_view(attribute.name()).starts_with("data-");
    });
}

std::string numberText(double value) {
    // Rounding noise, such as the 6e-17 that the cosine of a right angle comes to, is written as a
    // plain 0, and so is minus zero.
    if (std::abs(value) < 1e-9) value = 0;
    std::array<char, 32> text{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double
    // and pays no heed to the locale. That takes at most 24 characters, so the buffer cannot run
    // out and the error needs no check.
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

void setAttribute(xml_node element, const char* name, std::string_view value) {
    xml_attribute attribute = element.attribute(name);
    if (!attribute) attribute = element.append_attribute(name);
    // A view need not end in a null character, which set_value() counts on, so the text goes
    // through a string.
    attribute.set_value(std::string(value).c_str());
}

std::string matrixText(const Matrix& m) {
    return "matrix(" + numberText(m.a) + ' ' + numberText(m.b) + ' ' + numberText(m.c) + ' ' +
           numberText(m.d) + ' ' + numberText(m.e) + ' ' + numberText(m.f) + ')';
}

Matrix transformOf(xml_node element) { return attributes::transform(element.attribute("transform").value()); }

/// A plain number, as an attribute of geometry gives it; none for units or percentages.
std::optional<double> plainNumber(std::string_view text, double otherwise = 0) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A missing attribute arrives as empty text, as a blank one does after the trimming, and both
    // take the default. Text that is there but cannot be read gives none instead.
    if (text.empty()) return otherwise;
    if (text.ends_with("px")) text.remove_suffix(2);
    // from_chars does not accept a leading plus, though SVG does.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text. "12px" has lost its unit by now and gives 12, while
    // "50%" and "2em" stop short of their end and give none, since their size depends on things
    // outside the attribute.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> numberOf(xml_node element, const char* name, double otherwise = 0) {
    return plainNumber(element.attribute(name).value(), otherwise);
}

/// Where a drawing reaches, gathered point by point.
struct Extent {
    // The extent starts inside out, with its left at plus infinity and its right at minus
    // infinity, so that the first point added sets all four sides.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;

    void add(Point p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // No points at all make an extent empty, but a single point or a level line does not, although
    // Rect::empty() holds for the rectangle made of it. reachOf() needs the difference: a level
    // line has no area, yet its stroke puts ink in the tile.
    bool empty() const { return !(left <= right && top <= bottom); }
    Rect rect() const { return empty() ? Rect{} : Rect{left, top, right - left, bottom - top}; }
};

/// The values of t in (0, 1) where a quadratic or cubic Bézier's coordinate turns, from the coefficients of
/// its derivative: a t² + b t + c.
std::vector<double> turningPoints(double a, double b, double c) {
    std::vector<double> found;
    const auto keep = [&](double t) {
        if (t > 0 && t < 1) found.push_back(t);
    };
    // Without a square term the equation is linear, and the formula below would divide by zero. If
    // b vanishes too, the derivative is constant and the coordinate has no turn.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) keep(-c / b);
        return found;
    }
    const double discriminant = b * b - 4 * a * c;
    // With no real root the derivative keeps its sign, so the coordinate runs one way and its
    // extremes are the curve's ends, which the caller has.
    if (discriminant < 0) return found;
    const double root = std::sqrt(discriminant);
    keep((-b + root) / (2 * a));
    keep((-b - root) / (2 * a));
    return found;
}

// Adds the curve's end and the points where x or y turns back, since the extremes of a curve lie
// at one or the other. The control points themselves are not added, as the curve seldom reaches
// them. The start is left to the caller: in a path it is the end of the piece before, and already
// counted.
void addCubic(Extent& extent, Point p0, Point p1, Point p2, Point p3) {
    const auto at = [&](double t) {
        const double u = 1 - t;
        return Point{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
    };
    extent.add(p3);
    for (const auto coordinate : {&Point::x, &Point::y}) {
        // The derivative divided by 3, which does not move its zeros. For the coordinates 0, 10,
        // 10, 0 this gives a = 0, b = -20 and c = 10, so the turn is at t = 0.5, where the curve
        // reaches 7.5 and not the 10 of its control points.
        const double a = -(p0.*coordinate) + 3 * (p1.*coordinate) - 3 * (p2.*coordinate) + p3.*coordinate;
        const double b = 2 * ((p0.*coordinate) - 2 * (p1.*coordinate) + p2.*coordinate);
        const double c = (p1.*coordinate) - (p0.*coordinate);
        for (const double t : turningPoints(a, b, c)) extent.add(at(t));
    }
}

void addQuadratic(Extent& extent, Point p0, Point p1, Point p2) {
    // A quadratic is the cubic whose control points lie two thirds of the way from either end to
    // its own. For the coordinates 0, 3, 0 both become 2, and the middle of the cubic is 1.5, as
    // it is for the quadratic.
    addCubic(extent, p0, {p0.x + 2 * (p1.x - p0.x) / 3, p0.y + 2 * (p1.y - p0.y) / 3},
             {p2.x + 2 * (p1.x - p2.x) / 3, p2.y + 2 * (p1.y - p2.y) / 3}, p2);
}

/// Adds points along an elliptical arc, found as SVG's implementation notes find its centre. Enough of them
/// that the extent falls short of the arc's by far less than a unit.
void addArc(Extent& extent, Point from, Point to, double rx, double ry, double degrees, bool large,
            bool sweep) {
    extent.add(to);
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An arc with a zero radius is a straight line in SVG, and its end is already added. Going on
    // would divide by zero.
    if (rx == 0 || ry == 0) return;
    const double turn = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(turn);
    const double sine = std::sin(turn);
    // Half the way between the ends, turned back by the ellipse's rotation, so that the ellipse
    // stands upright with the midpoint of the ends at the origin. In this frame the ends are (x1,
    // y1) and (-x1, -y1).
    const double dx = (from.x - to.x) / 2;
    const double dy = (from.y - to.y) / 2;
    const double x1 = cosine * dx + sine * dy;
    const double y1 = -sine * dx + cosine * dy;
    // Above 1 the radii are too small to span the ends, and both grow by the same factor until
    // they just do. From (0, 0) to (10, 0) with radii of 1 the excess is 25, so the radii become 5
    // and the centre falls midway.
    const double excess = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (excess > 1) {
        rx *= std::sqrt(excess);
        ry *= std::sqrt(excess);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // The denominator is zero if both ends are one point. After the radii have grown, the
    // numerator should be zero but may come out slightly negative, and its root would then not be
    // a number.
    double factor = denominator == 0 ? 0 : std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses of this size pass through both ends, with their centres on opposite sides of
    // the midpoint. The two flags together choose between them.
    if (large == sweep) factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const Point centre{cosine * cx1 - sine * cy1 + (from.x + to.x) / 2,
                       sine * cx1 + cosine * cy1 + (from.y + to.y) / 2};
    const auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    // The angle comes back between minus and plus half a turn. The sweep flag fixes the direction,
    // so a span of the wrong sign is taken the other way round by a full turn: -90 degrees with
    // sweep set becomes 270.
    double span = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && span > 0) span -= 2 * std::numbers::pi;
    if (sweep && span < 0) span += 2 * std::numbers::pi;
    constexpr int steps = 64;
    // Both ends are left out, being added already. Over a full turn the points are 5.6 degrees
    // apart, so an extreme lies at most 2.8 degrees from one of them, and the extent misses about
    // 0.12 per cent of the half-width there.
    for (int step = 1; step < steps; ++step) {
        const double t = start + span * step / steps;
        const double x = rx * std::cos(t);
        const double y = ry * std::sin(t);
        extent.add({centre.x + cosine * x - sine * y, centre.y + sine * x + cosine * y});
    }
}

/// Reads SVG path data as far as it is well formed, as librsvg draws it.
class PathReader {
public:
    // The reader keeps a view and no copy, so the text must outlive it. Its position only moves
    // forward, so one reader serves for one reading.
    explicit PathReader(std::string_view data) : data_(data) {}

    Extent extent() {
        struct Measure {
            Extent extent;
            void move(Point p) { extent.add(p); }
            void line(Point p) { extent.add(p); }
            void cubic(Point from, Point p1, Point p2, Point to) { addCubic(extent, from, p1, p2, to); }
            void quadratic(Point from, Point p1, Point to) { addQuadratic(extent, from, p1, to); }
            void arc(Point from, Point to, double rx, double ry, double turn, bool large, bool sweep) {
                addArc(extent, from, to, rx, ry, turn, large, sweep);
            }
            // Closing leads back to the start of the subpath, a point that is counted already.
            void close() {}
        } measure;
        // The result is ignored on purpose: what came before a mistake in the data is drawn, so it
        // counts towards the extent.
        read(measure);
        return measure.extent;
    }

    /// Follows the path, telling `sink` of each of its pieces in absolute coordinates. Returns whether the
    /// whole of it was well formed.
    template <class Sink>
    bool read(Sink& sink) {
        char command = 0;
        char previous = 0;
        Point at;
        Point start;
        Point control;
        for (skip(); at_ < data_.size(); skip()) {
            // A letter starts a new command. Anything else is left for the command in force, which
            // is how "L 1 1 2 2" draws two lines with one letter.
            if (std::isalpha(static_cast<unsigned char>(data_[at_]))) {
                command = data_[at_++];
            } else if (command == 0) {
                break;
            }
            const bool relative = std::islower(static_cast<unsigned char>(command));
            // Taken before `at` moves, so that all the points of one relative segment count from
            // where that segment starts and not from each other.
            const Point origin = relative ? at : Point{};
            const auto point = [&](Point& p) {
                double x = 0;
                double y = 0;
                if (!number(x) || !number(y)) return false;
                p = {origin.x + x, origin.y + y};
                return true;
            };
            const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
            Point p1;
            Point p2;
            Point end;
            double value = 0;
            switch (kind) {
                case 'M':
                    if (!point(end)) return false;
                    at = start = end;
                    sink.move(at);
                    // Further pairs after a move are lines, relative or absolute as the move was:
                    // "m 1 1 2 0" moves to (1, 1) and then draws a line to (3, 1).
                    command = relative ? 'l' : 'L';
                    break;
                case 'L':
                    if (!point(end)) return false;
                    sink.line(at = end);
                    break;
                case 'H':
                    if (!number(value)) return false;
                    sink.line(at = {origin.x + value, at.y});
                    break;
                case 'V':
                    if (!number(value)) return false;
                    sink.line(at = {at.x, (relative ? at.y : 0) + value});
                    break;
                case 'C':
                case 'S':
                    if (kind == 'C' && !point(p1)) return false;
                    if (kind == 'S') {
                        // A smooth curve starts with the last control point mirrored in the
                        // current point: with the point at 10 and the control at 8, the new one is
                        // at 12. `control` may be left over from a quadratic or from an earlier
                        // piece, so it counts only straight after another cubic.
                        p1 = previous == 'C' || previous == 'S'
                                 ? Point{2 * at.x - control.x, 2 * at.y - control.y}
                                 : at;
                    }
                    if (!point(p2) || !point(end)) return false;
                    sink.cubic(at, p1, p2, end);
                    control = p2;
                    at = end;
                    break;
                case 'Q':
                case 'T':
                    if (kind == 'Q' && !point(p1)) return false;
                    if (kind == 'T') {
                        // The same mirroring for quadratics, and only after a quadratic. The
                        // mirrored point is stored in `control` below, so that a run of T commands
                        // passes it on from one to the next.
                        p1 = previous == 'Q' || previous == 'T'
                                 ? Point{2 * at.x - control.x, 2 * at.y - control.y}
                                 : at;
                    }
                    if (!point(end)) return false;
                    sink.quadratic(at, p1, end);
                    control = p1;
                    at = end;
                    break;
                case 'A': {
                    double rx = 0;
                    double ry = 0;
                    double turn = 0;
                    double large = 0;
                    double sweep = 0;
                    // The order of these calls is the order of the arc's seven values in the text,
                    // and a failed one ends the reading before the sink hears of the arc.
                    if (!number(rx) || !number(ry) || !number(turn) || !flag(large) || !flag(sweep) ||
                        !point(end)) {
                        return false;
                    }
                    sink.arc(at, end, rx, ry, turn, large != 0, sweep != 0);
                    at = end;
                    break;
                }
                case 'Z':
                    sink.close();
                    // Drawing goes on from the start of the subpath, so a relative command after Z
                    // counts from there.
                    at = start;
                    break;
                default:
                    return false;
            }
            // The upper-case letter is stored, so that the smooth curves need not tell relative
            // commands from absolute ones.
            previous = kind;
        }
        return true;
    }

private:
    void skip() {
        while (at_ < data_.size() &&
               (std::isspace(static_cast<unsigned char>(data_[at_])) || data_[at_] == ','))
            ++at_;
    }

    bool number(double& value) {
        skip();
        // As in plainNumber(), from_chars would refuse the plus.
        if (at_ < data_.size() && data_[at_] == '+') ++at_;
        // Reads as far as the number goes and no further, so values may stand without a gap: "1-2"
        // is 1 and then -2, and "1.5.5" is 1.5 and then .5.
        const auto [end, error] = std::from_chars(data_.data() + at_, data_.data() + data_.size(), value);
        if (error != std::errc{}) return false;
        at_ = end - data_.data();
        return true;
    }

    bool flag(double& value) {
        skip();
        // A flag is a single character and may run into what follows. In "0110 5" the flags are 0
        // and 1 and the next number is 10, whereas number() would take all of "0110" for the first
        // flag.
        if (at_ == data_.size() || (data_[at_] != '0' && data_[at_] != '1')) return false;
        value = data_[at_++] - '0';
        return true;
    }

    std::string_view data_;
    size_t at_ = 0;
};

/// Path data as `matrix` places it, in absolute coordinates; none if it has arcs or is not well formed.
std::optional<std::string> placedPath(std::string_view data, const Matrix& matrix) {
    // A sink that writes what it is told. Since read() reports lines for H and V, whole curves for
    // S and T, and absolute points throughout, the text holds only M, L, C, Q and Z. That matters
    // under a rotation, where a level line is no longer level, and when texts are joined, where a
    // relative start would count from the end of the text before.
    struct Write {
        const Matrix& matrix;
        std::string out;
        bool arcs = false;
        void add(char command, std::initializer_list<Point> points) {
            out += command;
            for (const Point p : points) {
                // Under a move by (10, 0), "m1 1 2 0" is written as "M11 1 L13 1 ".
                const Point placed = matrix * p;
                out += numberText(placed.x) + ' ' + numberText(placed.y) + ' ';
            }
        }
        void move(Point p) { add('M', {p}); }
        void line(Point p) { add('L', {p}); }
        void cubic(Point, Point p1, Point p2, Point to) { add('C', {p1, p2, to}); }
        void quadratic(Point, Point p1, Point to) { add('Q', {p1, to}); }
        // Moving an arc's ends would not do, as its radii and its rotation change with the matrix
        // too, so one arc makes placedPath() give up the whole path.
        void arc(Point, Point, double, double, double, bool, bool) { arcs = true; }
        void close() { out += 'Z'; }
    } write{matrix, {}};
    if (!PathReader(data).read(write) || write.arcs) return std::nullopt;
    return std::move(write.out);
}

/// Where a shape's fill lies, in its own coordinates; none if it cannot be told.
std::optional<Extent> geometryOf(xml_node shape) {
    const std::string_view name = shape.name();
    Extent extent;
    const auto add = [&](std::optional<double> x, std::optional<double> y) {
        if (!x || !y) return false;
        extent.add({*x, *y});
        return true;
    };
    // Bad path data still gives an extent, of the part before the mistake, and missing data gives
    // an empty one. Neither counts as unknown.
    if (name == "path") return PathReader(shape.attribute("d").value()).extent();
    if (name == "rect") {
        const auto x = numberOf(shape, "x");
        const auto y = numberOf(shape, "y");
        const auto width = numberOf(shape, "width");
        const auto height = numberOf(shape, "height");
        if (!x || !y || !width || !height) return std::nullopt;
        // A rectangle without width or height draws nothing, so its extent stays empty; that is a
        // known result, unlike the none given for sizes such as "50%".
        if (*width > 0 && *height > 0 && (!add(*x, *y) || !add(*x + *width, *y + *height)))
            return std::nullopt;
        return extent;
    }
    if (name == "circle" || name == "ellipse") {
        const auto cx = numberOf(shape, "cx");
        const auto cy = numberOf(shape, "cy");
        // A circle has one radius for both directions. Its extent is set by two opposite corners
        // of the square round it.
        const auto rx = numberOf(shape, name == "circle" ? "r" : "rx");
        const auto ry = numberOf(shape, name == "circle" ? "r" : "ry");
        if (!cx || !cy || !rx || !ry) return std::nullopt;
        if (*rx > 0 && *ry > 0) {
            add(*cx - *rx, *cy - *ry);
            add(*cx + *rx, *cy + *ry);
        }
        return extent;
    }
    if (name == "line") {
        if (!add(numberOf(shape, "x1"), numberOf(shape, "y1")) ||
            !add(numberOf(shape, "x2"), numberOf(shape, "y2")))
            return std::nullopt;
        return extent;
    }
    if (name == "polygon" || name == "polyline") {
        const std::vector<std::string_view> words = attributes::words(shape.attribute("points").value());
        // Coordinates go in pairs, and an odd one left at the end is ignored.
        for (size_t i = 0; i + 1 < words.size(); i += 2) {
            if (!add(plainNumber(words[i]), plainNumber(words[i + 1]))) return std::nullopt;
        }
        return extent;
    }
    return std::nullopt;
}

/// The element that `fill="url(#id)"` names, if it names one.
std::string_view referredId(std::string_view paint) {
    while (!paint.empty() && paint.front() == ' ') paint.remove_prefix(1);
    // A colour or "none" is no reference and gives an empty id, which patternNamed() answers with
    // a null node. Quotes and spaces inside the brackets are dropped, so "url('#dots')" gives
    // "dots". The result is a view into `paint` and lives no longer than that text.
    if (!paint.starts_with("url(")) return {};
    paint.remove_prefix(4);
    const size_t close = paint.find(')');
    if (close == paint.npos) return {};
    paint = paint.substr(0, close);
    while (!paint.empty() && (paint.front() == '\'' || paint.front() == '"' || paint.front() == ' '))
        paint.remove_prefix(1);
    while (!paint.empty() && (paint.back() == '\'' || paint.back() == '"' || paint.back() == ' '))
        paint.remove_suffix(1);
    // A reference that begins with a file's name and not with '#' gives no id.
    return paint.starts_with('#') ? paint.substr(1) : std::string_view{};
}

/// What an element takes from the elements round it, as far as the rewriting needs to know.
struct Context {
    // Initial values as SVG has them. The members are views into the attributes of the tree, so an
    // attribute must not be changed or removed while a context that took its value is still read.
    std::string_view fill = "black";
    std::string_view fillRule = "nonzero";
    std::string_view fillOpacity = "1";
    std::string_view stroke = "none";
    /// No style attribute may decide the fill.
    bool known = true;
    /// The fill came through an element that may also be used elsewhere, with another fill.
    bool shared = false;

    Context inside(xml_node element) const {
        Context context = *this;
        const xml_attribute fillAttribute = element.attribute("fill");
        if (fillAttribute) {
            context.fill = fillAttribute.value();
            // An element's own fill is the same wherever the element is used, so it settles the
            // matter even if the element has an id or stands inside one that has.
            context.shared = false;
        } else if (element.attribute("id")) {
            // An id lets a use elsewhere draw this element under another fill. Rewriting it in
            // place for the fill that it has here would be wrong there, so walk() passes over its
            // shapes; retarget() rewrites a copy instead.
            context.shared = true;
        }
        // Once set to false it stays so for all that lies inside, even below an element with a
        // fill of its own.
        if (element.attribute("style")) context.known = false;
        if (const xml_attribute a = element.attribute("fill-rule")) context.fillRule = a.value();
        if (const xml_attribute a = element.attribute("fill-opacity")) context.fillOpacity = a.value();
        if (const xml_attribute a = element.attribute("stroke")) context.stroke = a.value();
        return context;
    }

    // The inherited paint as text of its own, because the key stays in `copies_` after the
    // attributes behind the views may have changed.
    auto key() const {
        return std::tuple(std::string(fill), std::string(fillRule), std::string(fillOpacity),
                          std::string(stroke));
    }
};

/// A pattern with what it inherits from the patterns that it refers to.
struct Pattern {
    std::string id;
    xml_node content;  ///< The pattern whose children are drawn; null if none has any.
    Rect tile;
    Matrix transform;
    /// The paint that the pattern's content takes from the pattern and the elements round it.
    std::map<std::string, std::string> paint;
};

/// A piece of a tile: an element with the transform and the paint that its groups and uses give it.
struct Leaf {
    xml_node element;
    Matrix matrix;
    std::map<std::string, std::string> inherited;
};

// Holds the ids of all files, the place for new definitions, and what has been made so far. Tiles
// and copies are shared between all the shapes that it rewrites, in whichever file they are.
class Unfolder {
public:
    Unfolder(std::deque<pugi::xml_document>& files, pugi::xml_document& generated)
        : generated_(generated.document_element()) {
        // All ids are known before the first rewrite, so a shape may name a pattern that stands
        // later or in another file.
        for (pugi::xml_document& file : files) gatherIds(file.document_element());
    }

    void unfold(xml_node root) { walk(root, Context{}.inside(root), 0); }

private:
    struct Tile {
        std::string id;  ///< Empty if the pattern draws nothing.
        std::vector<xml_node>
            backdrops;            ///< Rects that fill the whole tile, drawn once over the whole shape.
        bool reachesOut = false;  ///< It draws beyond itself, into the tiles round it.
    };

    void gatherIds(xml_node element) {
        // The first element with an id keeps it; a later one with the same id, in this file or
        // another, is not found by it.
        if (const xml_attribute id = element.attribute("id")) ids_.try_emplace(id.value(), element);
        for (const xml_node child : element.children()) gatherIds(child);
    }

    xml_node find(std::string_view id) const {
        const auto found = ids_.find(std::string(id));
        return found == ids_.end() ? xml_node{} : found->second;
    }

    // Gives `wanted` or, if that is taken, the first free one of "wanted-2", "wanted-3" and so on.
    // The id is reserved at once with a null node; the caller puts the real element in its place.
    std::string freshId(const std::string& wanted) {
        std::string id = wanted;
        for (int n = 2; ids_.contains(id); ++n) id = wanted + '-' + std::to_string(n);
        ids_.emplace(id, xml_node{});
        return id;
    }

    xml_node define(const char* name, const std::string& wanted) {
        xml_node made = generated_.append_child(name);
        const std::string id = freshId(wanted);
        made.append_attribute("id") = id.c_str();
        ids_[id] = made;
        return made;
    }

    /// Rewrites what `element` draws, as `outer` says it is painted; returns how many fills it rewrote.
    int walk(xml_node element, const Context& outer, int depth) {
        // The depth grows when a copy of a used element or a new tile is walked, not with plain
        // nesting, so deeply nested groups do not run into the limit.
        if (depth > deepest) return 0;
        const std::string_view name = element.name();
        const Context context = outer.inside(element);
        if (isShape(element)) {
            // The shape keeps its pattern if a style attribute could override the fill, or if the
            // fill comes from outside an element with an id.
            if (!context.known || context.shared) return 0;
            const xml_node pattern = patternNamed(referredId(context.fill));
            return pattern && unfoldShape(element, context, pattern, depth) ? 1 : 0;
        }
        if (name == "use") return retarget(element, context, depth);
        if (!isAmong(containerNames, name)) return 0;
        int count = 0;
        for (xml_node child = element.first_child(); child;) {
            // Taken beforehand, because a rewritten shape is moved into a new group. Its next
            // sibling would then be sought inside that group, and the rest of this element's
            // children would be missed.
            const xml_node next = child.next_sibling();
            count += walk(child, context, depth);
            child = next;
        }
        return count;
    }

    xml_node patternNamed(std::string_view id) const {
        if (id.empty()) return {};
        const xml_node found = find(id);
        return found.name() == "pattern"sv ? found : xml_node{};
    }

    /// Points a use whose fill is a pattern at a copy of what it uses, with the fills rewritten.
    int retarget(xml_node use, const Context& context, int depth) {
        if (!context.known || context.shared || !patternNamed(referredId(context.fill))) return 0;
        const std::string_view href = use.attribute("href").value();
        if (!href.starts_with('#')) return 0;
        const xml_node used = find(href.substr(1));
        if (!used) return 0;

        // One copy serves all uses of the same element under the same paint. The element is known
        // by its node and not by its id.
        const auto key = std::tuple_cat(std::tuple(used.internal_object()), context.key());
        // The entry exists, with an empty id, before the copy is walked. A use inside the copy
        // that leads back to the same element and paint finds it empty and returns 0, which ends
        // the recursion. A map's iterators outlast insertions, so `entry` still holds after the
        // walk.
        const auto [entry, isNew] = copies_.try_emplace(key);
        if (isNew) {
            xml_node copy = generated_.append_copy(used);
            // The ids in the copy would otherwise occur twice, and their presence would make
            // inside() treat the inherited fill as shared and leave it alone.
            withoutIds(copy);
            // The node before the copy marks its place. What the walk adds to the generated
            // document goes to the end, so the copy, or the group that replaces it, still comes
            // right after this one.
            const xml_node before = copy.previous_sibling();
            Context through = context;
            // The copy belongs to this fill alone, so what it inherits may be rewritten.
            through.shared = false;
            const int rewritten = walk(copy, through, depth + 1);
            // A shape that was rewritten has a group in its place.
            copy = before ? before.next_sibling() : generated_.first_child();
            if (rewritten == 0) {
                // Nothing inside took the pattern from the use, so the copy is of no help. The
                // empty entry stays and spares later uses the same attempt.
                generated_.remove_child(copy);
            } else {
                // A use of "leaf" filled with the pattern "dots" leads to a copy called
                // "leaf.dots".
                entry->second =
                    freshId(std::string(href.substr(1)) + '.' + std::string(referredId(context.fill)));
                copy.prepend_attribute("id") = entry->second.c_str();
                ids_[entry->second] = copy;
            }
        }
        if (entry->second.empty()) return 0;
        use.attribute("href").set_value(('#' + entry->second).c_str());
        return 1;
    }

    static void withoutIds(xml_node element) {
        element.remove_attribute("id");
        for (const xml_node child : element.children()) withoutIds(child);
    }

    std::optional<Pattern> read(xml_node element) const {
        Pattern pattern;
        pattern.id = element.attribute("id").value();
        std::map<std::string, std::string_view> given;
        // The patterns met so far. A chain of references that comes back to one of them ends
        // there.
        std::set<xml_node_struct_ptr> seen;
        for (xml_node at = element; at && seen.insert(at.internal_object()).second;) {
            for (const xml_attribute attribute : at.attributes())
                given.try_emplace(attribute.name(), attribute.value());
            if (!pattern.content &&
                at.find_child([](xml_node child) { return child.type() == pugi::node_element; })) {
                // The nearest pattern in the chain with an element among its children supplies all
                // the content; children are not combined. Text and comments do not count.
                pattern.content = at;
            }
            const std::string_view href = at.attribute("href").value();
            // Attributes go in with try_emplace, so a pattern's own value wins over that of the
            // pattern it refers to, which only fills gaps.
            at = href.starts_with('#') ? patternNamed(href.substr(1)) : xml_node{};
        }
        const auto value = [&](const char* name) {
            const auto found = given.find(name);
            return found == given.end() ? std::string_view{} : found->second;
        };
        // librsvg places a tile in the units of a shape's bounds by the bounds that the shape has on the
        // device, so that its place cannot be known beforehand.
        if (!value("viewBox").empty() || value("patternUnits") != "userSpaceOnUse") return std::nullopt;

        std::array<double, 4> tile{};
        const std::array<const char*, 4> names{"x", "y", "width", "height"};
        for (size_t i = 0; i < tile.size(); ++i) {
            // A missing value reads as 0. A missing width or height thus gives an empty tile, and
            // unfoldShape() takes that for a pattern that draws nothing.
            const std::optional<double> number = plainNumber(value(names[i]));
            if (!number) return std::nullopt;
            tile[i] = *number;
        }
        pattern.tile = {tile[0], tile[1], tile[2], tile[3]};
        pattern.transform = attributes::transform(value("patternTransform"));

        if (pattern.content) {
            // Goes up from the pattern that owns the content, the innermost value winning, and
            // stops at the document node. The paint therefore depends on the content alone, which
            // is why tileOf() can leave it out of its key.
            for (xml_node at = pattern.content; at.type() == pugi::node_element; at = at.parent()) {
                for (const xml_attribute attribute : at.attributes()) {
                    if (isInherited(attribute.name()))
                        pattern.paint.try_emplace(attribute.name(), attribute.value());
                }
            }
        }
        return pattern;
    }

    bool unfoldShape(xml_node shape, const Context& context, xml_node element, int depth) {
        // All the refusals come before the first change to the shape, so that a false result
        // leaves it just as it was.
        if (isMarked(shape) || shape.parent().name() == "clipPath"sv) return false;
        const std::optional<Pattern> pattern = read(element);
        const std::optional<Extent> geometry = geometryOf(shape);
        if (!pattern || !geometry) return false;

        // In the shape's own coordinates, before its transform, because that transform moves to
        // the group round it further down.
        const Rect bounds = geometry->rect();
        const Rect& tile = pattern->tile;
        const Matrix& m = pattern->transform;
        // A shape or tile without area and a matrix that flattens everything all paint nothing.
        // The determinant is tested here because inverse() divides by it.
        const bool drawsNothing = bounds.empty() || tile.empty() || std::abs(m.a * m.d - m.b * m.c) < 1e-12;
        // The shape's bounds taken back into the pattern's coordinates, where tiles are upright
        // and evenly spaced. Under a rotation this is the upright rectangle round the turned
        // bounds, so some of the tiles counted may miss the shape.
        const Rect covered = drawsNothing ? Rect{} : m.inverse() * bounds;
        // The grid starts at the tile's own x and y. With tiles 10 wide from 0 and a shape
        // covering 12 to 35, the first column is 1 and there are ceil(3.5) - 1 = 3 of them. If the
        // tile is empty this may not be finite, but then it is not used.
        const double firstColumn = std::floor((covered.x - tile.x) / tile.width);
        const double firstRow = std::floor((covered.y - tile.y) / tile.height);
        const double columns =
            drawsNothing ? 0 : std::ceil((covered.right() - tile.x) / tile.width) - firstColumn;
        const double rows =
            drawsNothing ? 0 : std::ceil((covered.bottom() - tile.y) / tile.height) - firstRow;
        // Checked before the tile is made, so that a refusal here leaves no definitions behind.
        if (columns * rows > mostTiles) return false;

        const Tile* made = drawsNothing ? nullptr : tileOf(*pattern, tile.width, tile.height, depth);
        // No tile can be had if the pattern is still being made, as when its own content is filled
        // with it, or if definitions are nested too deep.
        if (!drawsNothing && !made) return false;
        // Tiles beyond the shape's bounds may reach into them.
        const double margin = made && made->reachesOut ? 1 : 0;
        if (drawsNothing || (made->id.empty() && made->backdrops.empty())) {
            // Painting nothing is a result too: the fill goes, any stroke stays, and no group is
            // needed.
            setAttribute(shape, "fill", "none");
            return true;
        }

        // Takes the shape's place among its siblings, so the order of painting is unchanged. What
        // applies to the shape as a whole moves here; the transform must, so that the clip, the
        // strips and the outline all share the shape's own coordinates.
        xml_node whole = shape.parent().insert_child_before("g", shape);
        for (const std::string_view name : wholeNames) {
            if (const xml_attribute attribute = shape.attribute(std::string(name).c_str())) {
                whole.append_attribute(attribute.name()) = attribute.value();
                shape.remove_attribute(attribute);
            }
        }

        xml_node outline = define("clipPath", pattern->id + ".clip");
        xml_node copy = outline.append_copy(shape);
        // The next attribute is fetched first, since the current one may be removed.
        for (xml_attribute attribute = copy.first_attribute(); attribute;) {
            const xml_attribute next = attribute.next_attribute();
            if (!isAmong(geometryNames, attribute.name())) copy.remove_attribute(attribute);
            attribute = next;
        }
        // Inside a clip path the clip-rule decides what counts as inside, and not the fill-rule,
        // so the rule in force for the fill is carried over. A shape with holes would lose them
        // otherwise.
        copy.append_attribute("clip-rule") = std::string(context.fillRule).c_str();

        // The fill is drawn in strips, a row of tiles each, that a painter can leave out where they are out
        // of sight. Each holds an unpainted box of where it draws, by which it is measured.
        const std::string clip = "url(#" + std::string(outline.attribute("id").value()) + ")";
        // librsvg measures curves only to within a unit, so that a strip's box keeps that far inside the
        // shape's bounds lest it make the picture larger; what a painter measures, it grows by as much.
        const Rect inner = bounds.grown(-std::min({1.0, bounds.width / 4, bounds.height / 4}));
        // A translucent fill is one layer, lest its strips overlap.
        const bool translucent = plainNumber(context.fillOpacity, 1).value_or(1) != 1;
        // Set once the translucent layer exists; from then on strip() returns that layer, whatever
        // box it is given.
        xml_node single;
        const auto strip = [&](const Rect& box) {
            if (single) return single;
            xml_node piece = whole.append_child("g");
            xml_node measure = piece.append_child("rect");
            measure.append_attribute("x") = numberText(box.x).c_str();
            measure.append_attribute("y") = numberText(box.y).c_str();
            measure.append_attribute("width") = numberText(box.width).c_str();
            measure.append_attribute("height") = numberText(box.height).c_str();
            measure.append_attribute("fill") = "none";
            xml_node fill = piece.append_child("g");
            fill.append_attribute("class") = std::string(Picture::unmeasured).c_str();
            // The clip is on the outer group and the pattern's transform on the inner one, so that
            // the clip stays in the shape's coordinates and is not turned with the tiles.
            fill.append_attribute("clip-path") = clip.c_str();
            if (translucent) fill.append_attribute("opacity") = std::string(context.fillOpacity).c_str();
            if (m != Matrix{}) {
                fill = fill.append_child("g");
                fill.append_attribute("transform") = matrixText(m).c_str();
            }
            if (translucent) single = fill;
            return fill;
        };
        // From here on the measures are in the pattern's coordinates, inside the transformed
        // group, and include the extra tiles on either side.
        const double left = tile.x + (firstColumn - margin) * tile.width;
        const double top = tile.y + (firstRow - margin) * tile.height;
        const double across = columns + 2 * margin;
        const double down = rows + 2 * margin;
        if (!made->backdrops.empty()) {
            // One rect under all the strips, so that no seam shows between them.
            const Rect all{left, top, across * tile.width, down * tile.height};
            // This strip comes first and so lies under the rows. A translucent fill gets the
            // shape's whole bounds, because the rows will share this one layer.
            xml_node fill = strip(translucent ? bounds : inner);
            for (const xml_node backdrop : made->backdrops) {
                xml_node rect = fill.append_copy(backdrop);
                // A backdrop fills its tile exactly, so stretching it over the whole grid looks
                // the same as repeating it.
                setAttribute(rect, "x", numberText(all.x));
                setAttribute(rect, "y", numberText(all.y));
                setAttribute(rect, "width", numberText(all.width));
                setAttribute(rect, "height", numberText(all.height));
            }
        }
        if (!made->id.empty()) {
            const std::string href = '#' + made->id;
            xml_node fill;
            std::vector<double> waiting;  // Rows along the edge, that go with the next strip.
            // Adds one row of tiles to whichever strip `fill` holds at the time of the call, so
            // `fill` must be set before it.
            const auto addRow = [&](double y) {
                for (double column = 0; column < across; ++column) {
                    xml_node use = fill.append_child("use");
                    use.append_attribute("href") = href.c_str();
                    use.append_attribute("x") = numberText(left + column * tile.width).c_str();
                    use.append_attribute("y") = numberText(y).c_str();
                }
            };
            for (double row = 0; row < down; ++row) {
                const double y = top + row * tile.height;
                // Where the row draws, in the shape's coordinates. If tiles draw beyond
                // themselves, it grows by a tile's longer side.
                const Rect reach = m * Rect{left, y, across * tile.width, tile.height}.grown(
                                           margin * std::max(tile.width, tile.height));
                // With a turned pattern, rows near the corners of the grid may miss the shape
                // altogether.
                if (reach.intersection(bounds).empty()) continue;
                // A row that touches only the outermost edge gets an empty box. If the shape
                // starts at 29.5 and tiles are 30 high, the row from 0 to 30 covers half a unit of
                // it, while `inner` starts at 30.5. Such a row still has to be drawn, but joins a
                // neighbouring strip.
                const Rect box = reach.intersection(inner);
                if (translucent || !box.empty()) {
                    fill = strip(translucent ? bounds : box);
                    for (const double early : std::exchange(waiting, {})) addRow(early);
                } else if (!fill) {
                    // No strip exists yet to join, so the row waits for the first one and is added
                    // ahead of that strip's own row, which keeps the rows in order.
                    waiting.push_back(y);
                    continue;
                }
                addRow(y);
            }
            // Reached only if no row had a box of its own, since the first strip empties the list.
            if (!waiting.empty()) {
                fill = strip(inner);
                for (const double early : waiting) addRow(early);
            }
        }

        // The shape stays, unfilled, for its stroke and for its bounds.
        xml_node outlined = whole.append_move(shape);
        setAttribute(outlined, "fill", "none");
        // Done only now, because the context's opacity may be a view into this very attribute and
        // strip() reads it.
        outlined.remove_attribute("fill-opacity");
        return true;
    }

    /// The pattern's content as leaves, each with the paint and place that it has in the tile.
    void gather(xml_node element, const Matrix& matrix, const std::map<std::string, std::string>& inherited,
                std::vector<Leaf>& leaves, int depth) const {
        if (element.type() != pugi::node_element) return;
        const std::string_view name = element.name();
        if (!isShape(element) && !isAmong(containerNames, name) && name != "use"sv && name != "text"sv &&
            name != "image"sv)
            return;
        // A defs element is a container but draws nothing in its place; its contents count only
        // where a use names them.
        if (name == "defs"sv) return;

        // A plain group or use is taken apart, so that what fills the tile and what crosses its edge
        // can be told apart from the rest.
        bool plain = (name == "g"sv || name == "use"sv) && depth < deepest;
        // Any attribute outside this list, such as opacity, a clip path or a style, acts on the
        // element as a whole. Taking the element apart would lose it, so it stays one leaf.
        for (const xml_attribute attribute : element.attributes()) {
            const std::string_view attributeName = attribute.name();
            if (!isInherited(attributeName) && attributeName != "transform" && attributeName != "id" &&
                attributeName != "href" && attributeName != "x" && attributeName != "y")
                plain = false;
        }
        xml_node used;
        if (plain && name == "use"sv) {
            const std::string_view href = element.attribute("href").value();
            used = href.starts_with('#') ? find(href.substr(1)) : xml_node{};
            // Only groups and single shapes are looked into. A use of a symbol, or of something
            // not found, stays a leaf as it is.
            plain = used && (used.name() == "g"sv || isShape(used));
        }
        if (!plain) {
            // The leaf's own transform is not in `matrix`; those who place or measure the leaf
            // multiply it in.
            leaves.push_back({element, matrix, inherited});
            return;
        }
        std::map<std::string, std::string> inner = inherited;
        for (const xml_attribute attribute : element.attributes()) {
            if (isInherited(attribute.name())) inner[attribute.name()] = attribute.value();
        }
        Matrix placed = matrix * transformOf(element);
        if (used) {
            // SVG applies the x and y of a use after the use's own transform in the list, that is,
            // closest to the content, so the translation goes on the right.
            placed = placed * Matrix::translation(numberOf(element, "x").value_or(0),
                                                  numberOf(element, "y").value_or(0));
            gather(used, placed, inner, leaves, depth + 1);
        } else {
            for (const xml_node child : element.children()) gather(child, placed, inner, leaves, depth + 1);
        }
    }

    /// What a leaf paints with, as drawn in the tile.
    static std::string_view paintOf(const Leaf& leaf, const Pattern& pattern, std::string_view name) {
        // Looks from the inside out: the leaf's own attribute, then its groups and uses, then the
        // pattern and what is round it, then the initial value. `name` must be one of
        // paintDefaults, because the last lookup is used without a check.
        if (const xml_attribute own = leaf.element.attribute(std::string(name).c_str())) return own.value();
        if (const auto found = leaf.inherited.find(std::string(name)); found != leaf.inherited.end())
            return found->second;
        if (const auto found = pattern.paint.find(std::string(name)); found != pattern.paint.end())
            return found->second;
        return std::ranges::find(paintDefaults, name, &std::pair<std::string_view, std::string_view>::first)
            ->second;
    }

    /// Where a leaf may put ink, in the tile; none if it cannot be told.
    static std::optional<Rect> reachOf(const Leaf& leaf, const Pattern& pattern) {
        // Groups, text, images and uses that were kept whole are not measured, and tileOf() clips
        // them to the tile.
        if (!isShape(leaf.element)) return std::nullopt;
        const std::optional<Extent> geometry = geometryOf(leaf.element);
        if (!geometry) return std::nullopt;
        if (geometry->empty()) return Rect{};
        Rect reach = geometry->rect();
        if (paintOf(leaf, pattern, "stroke") != "none") {
            const std::optional<double> width = plainNumber(paintOf(leaf, pattern, "stroke-width"), 1);
            const std::optional<double> limit = plainNumber(paintOf(leaf, pattern, "stroke-miterlimit"), 4);
            if (!width || !limit) return std::nullopt;
            const bool mitred = paintOf(leaf, pattern, "stroke-linejoin") == "miter";
            // A mitred corner reaches out by up to half the width times the miter limit, and the
            // corner of a square cap by half the width times the root of 2. A stroke 2 wide with
            // the default limit of 4 grows the reach by 4 on all sides.
            reach = reach.grown(*width / 2 * std::max(mitred ? *limit : 1.0, std::sqrt(2.0)));
        }
        return leaf.matrix * transformOf(leaf.element) * reach;
    }

    /// Whether a leaf is a plain rectangle that fills exactly the whole tile.
    static bool fillsTile(const Leaf& leaf, const Pattern& pattern, double width, double height) {
        const xml_node e = leaf.element;
        if (e.name() != "rect"sv || paintOf(leaf, pattern, "stroke") != "none") return false;
        for (const char* name : {"rx", "ry", "clip-path", "mask", "filter", "opacity", "style", "display"}) {
            if (e.attribute(name)) return false;
        }
        // The comparison is exact, and a size that cannot be read is equal to no number, so a
        // doubtful rectangle is treated as an ordinary leaf.
        return leaf.matrix * transformOf(e) == Matrix{} && numberOf(e, "x") == 0.0 &&
               numberOf(e, "y") == 0.0 && numberOf(e, "width") == width && numberOf(e, "height") == height;
    }

    /// A copy of a leaf that draws the same where it is put.
    xml_node place(const Leaf& leaf, xml_node into) const {
        xml_node copy = into.append_copy(leaf.element);
        withoutIds(copy);
        // The groups that gave these values are not copied, so the copy carries them itself. Its
        // own attributes come first, as they did inside the groups.
        for (const auto& [name, value] : leaf.inherited) {
            if (!copy.attribute(name.c_str())) copy.append_attribute(name.c_str()) = value.c_str();
        }
        const Matrix matrix = leaf.matrix * transformOf(leaf.element);
        copy.remove_attribute("transform");
        if (matrix != Matrix{}) copy.append_attribute("transform") = matrixText(matrix).c_str();
        return copy;
    }

    /// What a leaf has in common with the leaves that it may be drawn as one with; empty if it may not be.
    /// Filled copies of one path, turned and moved but never mirrored, fill the same whole as one path as
    /// they do one by one, if they are opaque.
    static std::string mergeKey(const Leaf& leaf, const Pattern& pattern) {
        const xml_node e = leaf.element;
        const Matrix m = leaf.matrix * transformOf(e);
        // A mirrored copy runs round the other way. Where it overlapped an unmirrored one in the
        // same path, the windings would cancel under the nonzero rule and leave a hole.
        if (e.name() != "path"sv || m.a * m.d - m.b * m.c <= 0) return {};
        if (paintOf(leaf, pattern, "stroke") != "none" || paintOf(leaf, pattern, "fill-opacity") != "1" ||
            paintOf(leaf, pattern, "fill-rule") != "nonzero" ||
            paintOf(leaf, pattern, "fill").starts_with("url"))
            return {};
        std::string key;
        // The path data is part of the key, so only copies of one path match. The transform is
        // left out, since placedPath() works it into the points, and the id is, since place()
        // drops it.
        for (const xml_attribute attribute : e.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "transform" || name == "id") continue;
            if (name == "opacity" || name == "clip-path" || name == "mask" || name == "filter" ||
                name == "style")
                return {};
            key += std::string(name) + '=' + attribute.value() + ' ';
        }
        for (const auto& [name, value] : leaf.inherited) key += ';' + name + '=' + value;
        return key;
    }

    /// Where a leaf stands, and all else about it.
    struct Placement {
        Point at;
        std::string rest;
    };

    static Placement placementOf(const Leaf& leaf) {
        const xml_node e = leaf.element;
        const std::string_view name = e.name();
        const bool centred = name == "circle" || name == "ellipse";
        const bool placed = centred || name == "rect" || name == "use";
        const char* across = centred ? "cx" : "x";
        const char* down = centred ? "cy" : "y";
        const std::optional<double> x = placed ? numberOf(e, across) : 0.0;
        const std::optional<double> y = placed ? numberOf(e, down) : 0.0;
        // An empty `rest` marks a place that could not be read, and wrapsRound() then refuses the
        // leaf.
        if (!x || !y) return {{}, {}};
        // The translation moves the leaf's own x and y into the matrix, so that e and f say where
        // it stands however that was written. Circles with r = 2 at cx = 0 and at cx = 10 then
        // differ in `at` alone.
        const Matrix m = leaf.matrix * transformOf(e) * Matrix::translation(*x, *y);
        std::string rest = std::string(name) + matrixText({m.a, m.b, m.c, m.d, 0, 0});
        for (const xml_attribute attribute : e.attributes()) {
            const std::string_view attributeName = attribute.name();
            if (attributeName == "transform" || attributeName == "id") continue;
            if (placed && (attributeName == across || attributeName == down)) continue;
            rest += ' ' + std::string(attributeName) + '=' + attribute.value();
        }
        for (const auto& [attributeName, value] : leaf.inherited) rest += ';' + attributeName + '=' + value;
        return {{m.e, m.f}, rest};
    }

    /// Whether what leaf `i` draws beyond the tile is what copies of it, one tile over, draw inside it, as
    /// in a pattern drawn to repeat without a seam. If so, it alone is drawn, whole, and the copies are
    /// dropped, so that no seam shows where the tiles meet.
    static bool wrapsRound(size_t i, const std::vector<std::optional<Rect>>& reaches,
                           const std::vector<Placement>& placements, std::vector<bool>& dropped, double width,
                           double height) {
        // The caller must have checked that this leaf has a reach.
        const Rect& reach = *reaches[i];
        const Placement& own = placements[i];
        if (own.rest.empty()) return false;
        // The range of tiles that the reach touches, with 0 for this one. With tiles 10 wide, a
        // reach from -2 to 2 gives left = -1 and right = 0. A reach that ends exactly at 10 gives
        // right = 0 and does not count as touching the next tile.
        const int left = static_cast<int>(std::floor(reach.x / width));
        const int top = static_cast<int>(std::floor(reach.y / height));
        const int right = static_cast<int>(std::ceil(reach.right() / width)) - 1;
        const int bottom = static_cast<int>(std::ceil(reach.bottom() / height)) - 1;
        // The leaf must touch this tile and go no further than its direct neighbours, because
        // unfoldShape() adds just one extra tile on each side.
        if (left < -1 || top < -1 || right > 1 || bottom > 1 || left > 0 || top > 0 || right < 0 ||
            bottom < 0)
            return false;

        std::vector<size_t> copies;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                if (row == 0 && column == 0) continue;
                // What the leaf draws one tile to the left must be drawn at this tile's right end
                // by a copy: for a circle at 0 and column -1, one at 10. A dot on the tile's
                // corner touches four tiles and so needs three copies.
                const Point at{own.at.x - column * width, own.at.y - row * height};
                const auto isCopy = [&](size_t j) {
                    return j != i && !dropped[j] && placements[j].rest == own.rest &&
                           std::abs(placements[j].at.x - at.x) < 1e-6 &&
                           std::abs(placements[j].at.y - at.y) < 1e-6;
                };
                size_t j = 0;
                while (j < placements.size() && !isCopy(j)) ++j;
                if (j == placements.size()) return false;
                copies.push_back(j);
            }
        }
        // Marked only once all the copies are found, so that a failed search drops nothing.
        for (const size_t j : copies) dropped[j] = true;
        return true;
    }

    const Tile* tileOf(const Pattern& pattern, double width, double height, int depth) {
        // The pattern's x, y and transform are not part of the key, as unfoldShape() applies them
        // outside the tile. Patterns that differ only in these share one.
        const auto key = std::tuple(pattern.content.internal_object(), width, height);
        if (const auto known = tiles_.find(key); known != tiles_.end())
            return known->second ? &*known->second : nullptr;
        // Stored without a tile before the work starts, so that a shape inside the content filled
        // with this same pattern finds it, gets a null pointer and keeps its fill. References into
        // a map stay valid when more is added, so `made` and the pointers returned hold on.
        std::optional<Tile>& made = tiles_[key];
        if (!pattern.content || depth >= deepest) {
            // A pattern without content is a known case, drawn as nothing, whereas too great a
            // depth is a failure.
            if (!pattern.content) made = Tile{};
            return made ? &*made : nullptr;
        }

        std::vector<Leaf> leaves;
        for (const xml_node child : pattern.content.children()) gather(child, {}, {}, leaves, 0);

        Tile tile;
        xml_node group = define("g", pattern.id + ".tile");
        // A use passes its own inherited paint on to what it draws. Setting all these on the group
        // keeps the paint at the place of use out of the tile.
        for (const auto& [name, value] : paintDefaults) {
            const auto given = pattern.paint.find(std::string(name));
            group.append_attribute(std::string(name).c_str()) =
                std::string(given == pattern.paint.end() ? value : given->second).c_str();
        }
        for (const auto& [name, value] : pattern.paint) {
            if (!group.attribute(name.c_str())) group.append_attribute(name.c_str()) = value.c_str();
        }

        std::string cell;
        xml_node clipped;
        // Copies of one path, opaque and painted alike, are drawn as one.
        xml_node merged;
        std::string mergedKey;
        bool backdrop = true;
        std::vector<std::optional<Rect>> reaches;
        std::vector<Placement> placements;
        // Measured for all leaves in advance, because wrapsRound() compares a leaf with those
        // before and after it.
        for (const Leaf& leaf : leaves) {
            reaches.push_back(reachOf(leaf, pattern));
            placements.push_back(placementOf(leaf));
        }
        std::vector<bool> dropped(leaves.size());
        for (size_t i = 0; i < leaves.size(); ++i) {
            const Leaf& leaf = leaves[i];
            if (dropped[i]) continue;
            // Only the rectangles at the very start can be backdrops. After the first leaf of
            // another kind, a full rectangle covers what was drawn before it and must keep its
            // place in the tile.
            backdrop = backdrop && fillsTile(leaf, pattern, width, height);
            if (backdrop) {
                // Drawn once under all the tiles, it has no seams between them.
                xml_node rect = place(leaf, backdrops_);
                // A backdrop is copied straight into the group round a shape, without the tile's
                // group, so it must name its paint itself or take the shape's.
                for (const auto& [name, value] : paintDefaults) {
                    if (!rect.attribute(std::string(name).c_str())) {
                        setAttribute(rect, std::string(name).c_str(), paintOf(leaf, pattern, name));
                    }
                }
                tile.backdrops.push_back(rect);
                continue;
            }
            const std::optional<Rect>& reach = reaches[i];
            const bool inside =
                reach && (reach->empty() || (reach->x >= 0 && reach->y >= 0 && reach->right() <= width &&
                                             reach->bottom() <= height));
            // A leaf that lies within the tile, or that wraps round it, is drawn without a clip.
            // Clipped edges are smoothed, and would show as seams where tiles meet.
            if (inside || (reach && wrapsRound(i, reaches, placements, dropped, width, height))) {
                tile.reachesOut = tile.reachesOut || !inside;
                const std::string key = mergeKey(leaf, pattern);
                const std::optional<std::string> data =
                    key.empty() ? std::nullopt
                                : placedPath(leaf.element.attribute("d").value(),
                                             leaf.matrix * transformOf(leaf.element));
                // `merged` is the path drawn just before, if it may be added to. Requiring the
                // same key and no other leaf in between keeps the order of painting.
                if (data && merged && key == mergedKey) {
                    merged.attribute("d").set_value((merged.attribute("d").value() + *data).c_str());
                } else {
                    merged = place(leaf, group);
                    mergedKey = data ? key : std::string();
                    if (data) {
                        // The points now have the transform worked into them, so keeping it would
                        // apply it twice.
                        merged.remove_attribute("transform");
                        merged.attribute("d").set_value(data->c_str());
                    } else {
                        // A path that could not be rewritten, such as one with arcs, stands alone,
                        // and the next leaf starts afresh.
                        merged = {};
                    }
                }
                // A later clipped leaf must be painted above this one, so it needs a new clipped
                // group after it and cannot go into the earlier one.
                clipped = {};
                continue;
            }
            merged = {};
            // The clip of the tile's outline is defined once, when the first leaf needs it. Its
            // rectangle has no x or y because the tile's content starts at its own origin.
            if (cell.empty()) {
                xml_node clip = define("clipPath", pattern.id + ".cell");
                xml_node rect = clip.append_child("rect");
                rect.append_attribute("width") = numberText(width).c_str();
                rect.append_attribute("height") = numberText(height).c_str();
                cell = "url(#" + std::string(clip.attribute("id").value()) + ')';
            }
            // Clipped leaves that follow one another share a group.
            if (!clipped) {
                clipped = group.append_child("g");
                clipped.append_attribute("clip-path") = cell.c_str();
            }
            place(leaf, clipped);
        }

        if (group.first_child()) {
            tile.id = group.attribute("id").value();
            // The content may itself be filled with other patterns, which are unfolded here. The
            // group has an id, but also a fill of its own from the defaults above, so that its
            // shapes do not count as shared.
            walk(group, Context{}, depth + 1);
        } else {
            // With nothing but backdrops, or no leaves at all, the tile keeps an empty id and no
            // uses are laid out for it.
            generated_.remove_child(group);
        }
        // Set last, so that while the walk above is under way the tile still counts as not to be
        // had.
        made = std::move(tile);
        return &*made;
    }

    xml_node generated_;
    // Members are initialised in the order of their declaration, so this must stay below
    // `generated_`, which it appends to.
    xml_node backdrops_ = generated_.append_child("defs");
    std::map<std::string, xml_node> ids_;
    std::map<std::tuple<xml_node_struct_ptr, std::string, std::string, std::string, std::string>, std::string>
        copies_;
    // An entry without a value stands for a tile still being made or one that could not be made;
    // tileOf() answers both with a null pointer.
    std::map<std::tuple<xml_node_struct_ptr, double, double>, std::optional<Tile>> tiles_;
};

}  // namespace

void unfoldPatternFills(std::deque<pugi::xml_document>& files, pugi::xml_document& generated) {
    Unfolder unfolder(files, generated);
    for (pugi::xml_document& file : files) {
        // The generated document may be among the files, so that its ids are known, but it is not
        // walked: what is put there is rewritten as it is made.
        if (&file != &generated) unfolder.unfold(file.document_element());
    }
}

}  // namespace stage
