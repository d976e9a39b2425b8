// Cuts a picture of many shapes, such as a backdrop, into pieces that together look the same.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "stage/svg_document.h"

namespace stage {

class Cutter {
public:
    explicit Cutter(SvgDocument& document) : document_(document) {}

    /// Makes a picture of one group's markup, with pieces if it is big enough to need them.
    const Picture& pictureInPieces(std::string markup);

private:
    struct Piece {
        std::string markup;
        size_t shapes = 0;
        std::vector<const Picture*> clips;
    };

    /// The tags that give an element the place and the style that it had inside its groups, and the shapes
    /// of the clips among them.
    struct Wrapping {
        std::string open;
        std::string close;
        std::vector<const Picture*> clips;
    };

    size_t shapesIn(pugi::xml_node element);
    /// The shapes of the group's clip, where the wrapping puts the group; null if it has none that they show.
    const Picture* clipOf(pugi::xml_node group, const Wrapping& wrapping);
    void cut(pugi::xml_node group, Wrapping wrapping, std::vector<Piece>& pieces);

    SvgDocument& document_;
    std::unordered_map<pugi::xml_node_struct*, size_t> shapesInDefinition_;
};

}  // namespace stage
