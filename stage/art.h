// What the artists made: the structure of the clips, read from SVG as docs/art.md describes.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.h"
#include "stage/picture.h"

namespace stage {

struct Symbol;

/// Something that stands on frames of a symbol: a picture, or a named child clip.
struct Part {
    const Picture* picture = nullptr;
    const Symbol* symbol = nullptr;
    std::string name;
    std::vector<Matrix> poses{Matrix{}};  ///< Where it stands, by frame; the last holds for all later frames.
    double alpha = 1;
    bool visible = true;

    const Matrix& pose(int frame) const { return poses[std::min<size_t>(frame, poses.size()) - 1]; }
};

/// The plan of a clip.
struct Symbol {
    struct Frame {
        std::string label;
        std::vector<const Part*> parts;  ///< Bottom first.
    };

    std::vector<Part> parts;
    std::vector<Frame> frames;
    std::optional<Rect> touchArea;
    bool blocker = false;
    std::string text;  ///< What a text field says at first.

    int frameCount() const { return static_cast<int>(frames.size()); }
    std::optional<int> frameLabelled(std::string_view label) const;
};

/// Art that is missing or cannot be understood.
struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SvgFile {
    std::string name;
    std::string text;
};

/// Reads the SVG files that lie directly in the given folders.
std::vector<SvgFile> readSvgFiles(const std::vector<std::filesystem::path>& folders);

/// One definition with all that it holds. It never changes, so threads may share it; it must outlive the
/// clips made from it.
class Art {
public:
    /// Reads `files` as one document and takes the definition `id` from it. Throws ArtError.
    Art(std::span<const SvgFile> files, const std::string& id);
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    /// The definition as a clip, named by its id.
    const Part& root() const { return root_; }

private:
    class Reader;

    std::string dictionary_;  ///< What the pictures' markup is packed against.
    std::deque<Picture> pictures_;
    std::deque<Symbol> symbols_;
    Part root_;
};

}  // namespace stage
