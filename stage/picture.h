// A still drawing, and one showing of it on the stage: all that a painter needs to know.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.h"

namespace stage {

/// A piece of SVG that may refer to other pieces.
class Picture {
public:
    /// Stands in a text field's markup where its text goes.
    static constexpr std::string_view textMark = "{{text}}";
    /// The class of groups that are measured without: they are clipped to the bounds of shapes beside them,
    /// and librsvg leaves clips out of what it measures.
    static constexpr std::string_view unmeasured = "unmeasured";

    explicit Picture(std::string markup, std::vector<const Picture*> needs = {});

    std::vector<const Picture*> needs;
    /// The same drawing in parts, bottom first, so that a painter can leave out those that are out of sight.
    /// Only a picture of many shapes has them.
    std::vector<const Picture*> pieces{};
    /// Drawings that hold all of its ink: the shapes of the clips that it is drawn through, in its own place.
    /// A picture is measured without its clips, which can make it far larger than what it shows.
    std::vector<const Picture*> clips{};

    /// Its own markup, without what it refers to.
    std::string markup() const;
    void appendMarkup(std::string& out) const;
    /// SVG content that stands alone: the markup, after everything it refers to.
    std::string content(std::string_view text = {}) const;
    /// Whether it draws words, or anything that it refers to does.
    bool holdsWords() const;
    /// What its markup takes in memory now.
    size_t markupBytes() const { return markup_.capacity(); }

private:
    friend void packMarkup(std::deque<Picture>& pictures, std::string& dictionary);

    std::string markup_;  ///< As written or, with a dictionary, packed.
    std::optional<std::string_view> dictionary_;
    size_t size_;  ///< Of the markup as written.
    bool words_;
};

/// Packs the pictures' markup against a dictionary that samples it: the pictures of one art hold megabytes of
/// markup that repeats itself from one to the next, but a little of each alone packs poorly. The dictionary
/// must outlive the pictures, in its place and unchanged. Once for a store of pictures.
void packMarkup(std::deque<Picture>& pictures, std::string& dictionary);

/// The content of several pictures, one over the other.
std::string contentOf(std::span<const Picture* const> pictures, std::string_view text = {});

/// A white glow round the outside of a clip: its outline, blurred `quality` times by a box `blur` units
/// wide and made `strength` times as dense.
struct Glow {
    int blur;
    int strength;
    int quality;

    auto operator<=>(const Glow&) const = default;
};

struct Sprite {
    const Picture* picture = nullptr;
    Matrix matrix;  ///< From the picture to the stage.
    double alpha = 1;
    std::string text;          ///< What a text field says.
    std::optional<Glow> glow;  ///< If set, the sprite is the picture's glow, not the picture.
    bool mobile = false;       ///< It belongs to a clip that the game moves about.

    bool operator==(const Sprite&) const = default;
};

}  // namespace stage
