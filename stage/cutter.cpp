#include "stage/cutter.h"

#include <algorithm>

namespace stage {
namespace {

using namespace std::string_view_literals;
using pugi::xml_node;

/// Smaller pieces fit what is in sight more closely, but each must be measured by itself.
constexpr size_t shapesPerPiece = 16;

bool isUnmeasured(xml_node element) { return element.attribute("class").value() == Picture::unmeasured; }

/// Whether an element only places and styles what it holds, and does nothing to it as a whole. A group that
/// is measured without must stay with the shapes that give it its bounds.
bool isDivisible(xml_node element) {
    for (const char* effect : {"opacity", "mask", "filter", "style"}) {
        if (element.attribute(effect)) return false;
    }
    if (isUnmeasured(element) || std::ranges::any_of(element.children(), isUnmeasured)) return false;
    return element.name() == "g"sv || (element.name() == "use"sv && !element.attribute("clip-path"));
}

/// The transform that places what a `<g>` or a `<use>` holds.
std::string placeOf(xml_node element) {
    const std::string transform = std::string(element.attribute("transform").value()) + " translate(" +
                                  element.attribute("x").as_string("0") + ' ' +
                                  element.attribute("y").as_string("0") + ')';
    return transform.substr(transform.find_first_not_of(' '));
}

/// The start tag of a group that does to its content what a `<g>` or a `<use>` does.
std::string startTagFor(xml_node element) {
    pugi::xml_document scratch;
    xml_node group = scratch.append_child("g");
    for (const pugi::xml_attribute attribute : element.attributes()) group.append_copy(attribute);
    for (const char* name : {"id", "href", "x", "y", "transform"}) group.remove_attribute(name);
    group.append_attribute("transform") = placeOf(element).c_str();

    std::string tag = SvgDocument::markupOf(group);
    return tag.erase(tag.rfind('/'), 1);
}

}  // namespace

const Picture& Cutter::pictureInPieces(std::string markup) {
    Picture& whole = document_.picture(std::move(markup));
    pugi::xml_document scratch;
    scratch.load_string(whole.markup().c_str());
    if (shapesIn(scratch.document_element()) <= 2 * shapesPerPiece) return whole;

    std::vector<Piece> pieces;
    cut(scratch.document_element(), {}, pieces);
    for (Piece& piece : pieces) {
        Picture& made = document_.picture(std::move(piece.markup));
        made.clips = std::move(piece.clips);
        whole.pieces.push_back(&made);
    }
    return whole;
}

const Picture* Cutter::clipOf(xml_node group, const Wrapping& wrapping) {
    const std::string_view reference = group.attribute("clip-path").value();
    if (!reference.starts_with("url(#") || !reference.ends_with(')')) return nullptr;
    const xml_node clip = document_.definition(reference.substr(5, reference.size() - 6));
    if (clip.name() != "clipPath"sv || clip.attribute("clipPathUnits").value() == "objectBoundingBox"sv) {
        return nullptr;
    }
    std::string markup = wrapping.open + "<g transform=\"" + placeOf(group) + "\"><g transform=\"" +
                         clip.attribute("transform").value() + "\">";
    for (const xml_node shape : clip.children()) {
        if (SvgDocument::isDrawn(shape)) markup += SvgDocument::markupOf(shape);
    }
    return &document_.picture(markup + "</g></g>" + wrapping.close);
}

size_t Cutter::shapesIn(xml_node element) {
    if (const xml_node used = document_.referent(element)) {
        size_t& known = shapesInDefinition_[used.internal_object()];
        if (known == 0) known = shapesIn(used);
        return known;
    }
    size_t shapes = 0;
    for (const xml_node child : element.children()) {
        if (SvgDocument::isDrawn(child)) shapes += shapesIn(child);
    }
    return std::max<size_t>(shapes, 1);
}

void Cutter::cut(xml_node group, Wrapping wrapping, std::vector<Piece>& pieces) {
    if (const Picture* clip = clipOf(group, wrapping)) wrapping.clips.push_back(clip);
    wrapping.open += startTagFor(group);
    wrapping.close += "</g>";

    // A run of neighbours shares one wrapping, and joins the last piece if that has room and the same clips.
    Piece run;
    const auto endRun = [&] {
        if (run.shapes == 0) return;
        if (pieces.empty() || pieces.back().shapes + run.shapes > shapesPerPiece ||
            pieces.back().clips != wrapping.clips) {
            pieces.push_back({{}, 0, wrapping.clips});
        }
        pieces.back().markup += wrapping.open + run.markup + wrapping.close;
        pieces.back().shapes += run.shapes;
        run = {};
    };
    const auto add = [&](xml_node element) {
        const size_t shapes = shapesIn(element);
        if (run.shapes + shapes > shapesPerPiece) endRun();
        if (shapes > shapesPerPiece && isDivisible(element)) return cut(element, wrapping, pieces);
        run.markup += SvgDocument::markupOf(element);
        run.shapes += shapes;
    };

    if (const xml_node used = document_.referent(group)) add(used);
    for (const xml_node child : group.children()) {
        if (SvgDocument::isDrawn(child)) add(child);
    }
    endRun();
}

}  // namespace stage
