// Points, rectangles and affine maps in stage units, and the measures of the stage itself.
#pragma once

#include <algorithm>

namespace stage {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    /// What both rectangles cover; empty if they lie apart.
    constexpr Rect intersection(const Rect& other) const {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        return {left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    }

    /// The smallest rectangle that holds both.
    constexpr Rect hull(const Rect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const double left = std::min(x, other.x);
        const double top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    constexpr Rect grown(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    bool operator==(const Rect&) const = default;
};

/// An affine map in SVG's order: x' = ax + cy + e, y' = bx + dy + f.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static constexpr Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

    /// The map that applies `inner` first.
    constexpr Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }

    constexpr Point operator*(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

    /// The upright rectangle round the image of `r`.
    constexpr Rect operator*(const Rect& r) const {
        const Point corner = *this * Point{r.x, r.y};
        const Point across{a * r.width, b * r.width};
        const Point down{c * r.height, d * r.height};
        const double left = std::min(across.x, 0.0) + std::min(down.x, 0.0);
        const double top = std::min(across.y, 0.0) + std::min(down.y, 0.0);
        return {corner.x + left, corner.y + top, std::max(across.x, 0.0) + std::max(down.x, 0.0) - left,
                std::max(across.y, 0.0) + std::max(down.y, 0.0) - top};
    }

    constexpr Matrix inverse() const {
        const double det = a * d - b * c;
        return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    }

    auto operator<=>(const Matrix&) const = default;
};

inline constexpr Rect stageArea{0, 0, 1280, 720};
/// What a level's pages fill; the bar takes the rest.
inline constexpr Rect sceneArea{0, 0, 1160, 720};
/// Where the banner advert lies.
inline constexpr Rect bannerArea{480, 670, 320, 50};

}  // namespace stage
