/*
 * Parses the files, moves the opacity of shapes into their paint where it can, and adds one
 * generated document for pattern fills. Only then does it enter the ids of all of them in one
 * table, through which references are followed across files. Pictures are cut out as text and
 * linked to pictures of the definitions they name, and those in turn to theirs. The nodes kept in
 * the tables are handles into `files_`, so the documents must stay as long as the tables do.
 */
#include "stage/svg_document.h"

#include <algorithm>
#include <array>

#include "stage/pattern_fills.h"

namespace stage {
namespace {

using namespace std::string_view_literals;

constexpr std::array shapes{"path"sv, "rect"sv, "circle"sv, "ellipse"sv, "line"sv, "polygon"sv, "polyline"sv};
constexpr std::array otherDrawn{"g"sv, "use"sv, "text"sv, "svg"sv};

bool isAmong(std::span<const std::string_view> names, pugi::xml_node element) {
    return std::ranges::find(names, element.name()) != names.end();
}

bool isMarked(pugi::xml_node element) {
    return std::ranges::any_of(element.attributes(), [](pugi::xml_attribute attribute) {
        return std::string_view(attribute.name()).starts_with("data-");
    });
}

/// A translucent shape is drawn through a layer of its own, which is slow. Translucent paint looks the
/// same unless a fill and a stroke overlap.
void moveOpacityToPaint(pugi::xml_node shape) {
    pugi::xml_attribute opacity = shape.attribute("opacity");
    if (!opacity || shape.attribute("data-clip")) return;
    if (shape.attribute("fill-opacity") || shape.attribute("stroke-opacity")) return;
    // With both a stroke and a painted fill, the inner half of the stroke would show the fill
    // through it, so such a shape keeps its layer. Otherwise an opacity of 0.5 becomes 0.5 on fill
    // and stroke alike.
    if (shape.attribute("stroke") && shape.attribute("fill").as_string("none") != "none"sv) return;
    opacity.set_name("fill-opacity");
    shape.append_attribute("stroke-opacity") = opacity.value();
}

struct StringWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }

    std::string text;
};

}  // namespace

SvgDocument::SvgDocument(std::span<const SvgFile> files, std::deque<Picture>& store) : store_(store) {
    std::vector<std::string> names;
    for (const SvgFile& file : files) {
        pugi::xml_document& xml = files_.emplace_back();
        const pugi::xml_parse_result result = xml.load_buffer(file.text.data(), file.text.size());
        if (!result) {
            const auto line =
                std::ranges::count(std::string_view(file.text).substr(0, result.offset), '\n') + 1;
            throw ArtError(file.name + ':' + std::to_string(line) + ": " + result.description());
        }
        prepare(xml.document_element());
        names.push_back(file.name);
    }
    pugi::xml_document& generated = files_.emplace_back();
    generated.append_child("svg");
    unfoldPatternFills(files_, generated);
    names.emplace_back("the pattern fills");
    // Has to follow the unfolding, or ids in the generated document would be missing. `names` runs
    // parallel to `files_`, with the generated document last in both.
    for (size_t i = 0; i < names.size(); ++i) index(files_[i].document_element(), names[i]);
}

void SvgDocument::prepare(pugi::xml_node element) {
    if (isAmong(shapes, element)) moveOpacityToPaint(element);
    for (const pugi::xml_node child : element.children()) prepare(child);
}

void SvgDocument::index(pugi::xml_node element, const std::string& fileName) {
    if (const pugi::xml_attribute id = element.attribute("id")) {
        // The key is a view of the attribute's own text, so an id must not change once it is
        // indexed. As the files share the table, an id may occur only once in all of them.
        if (!definitions_.emplace(id.value(), element).second) {
            throw ArtError(fileName + ": #" + id.value() + " is defined twice");
        }
    }
    for (const pugi::xml_node child : element.children()) index(child, fileName);
}

pugi::xml_node SvgDocument::definition(std::string_view id) const {
    const auto found = definitions_.find(id);
    if (found == definitions_.end()) throw ArtError('#' + std::string(id) + " is not defined");
    return found->second;
}

pugi::xml_node SvgDocument::referent(pugi::xml_node element) const {
    if (element.name() != "use"sv) return {};
    const std::string_view href = element.attribute("href").value();
    if (!href.starts_with('#')) throw ArtError("bad href \"" + std::string(href) + '"');
    return definition(href.substr(1));
}

bool SvgDocument::isDrawn(pugi::xml_node element) {
    return isAmong(shapes, element) || isAmong(otherDrawn, element);
}

bool SvgDocument::hasStructure(pugi::xml_node element) {
    return isMarked(element) || holdsStructure(element);
}

bool SvgDocument::holdsStructure(pugi::xml_node element) {
    const pugi::xml_node used = referent(element);
    if (!used && !element.first_child()) return false;

    const auto [entry, isNew] = holdsStructure_.try_emplace(element.internal_object());
    // Empty while the element is being worked out. Coming back to it in that state means that it
    // contains a reference to itself, which would otherwise recurse without end. The reference
    // stays good while the recursion adds entries, since an `unordered_map` does not move its
    // elements.
    std::optional<bool>& answer = entry->second;
    if (isNew) {
        answer = used ? hasStructure(used)
                      : std::ranges::count_if(element.children(), [this](pugi::xml_node child) {
                            return hasStructure(child);
                        }) > 0;
    }
    if (!answer) throw ArtError("a definition uses itself: " + markupOf(element).substr(0, 60));
    return *answer;
}

Picture& SvgDocument::picture(std::string markup) {
    // A deque leaves its elements in place when it grows at the end, so this reference and the
    // pointers in `needs` survive the pictures that `findNeeds` adds.
    Picture& made = store_.emplace_back(std::move(markup));
    findNeeds(made);
    return made;
}

const Picture& SvgDocument::definitionPicture(std::string_view id) {
    const pugi::xml_node element = definition(id);
    const Picture*& known = definitionPictures_[element.internal_object()];
    if (known) return *known;

    Picture& made = store_.emplace_back(markupOf(element));
    // Entered before its needs are looked for, so a definition that leads back to itself finds
    // this picture instead of making another without end.
    known = &made;
    findNeeds(made);
    return made;
}

void SvgDocument::findNeeds(Picture& picture) {
    const std::string markup = picture.markup();
    for (const std::string_view opening : {"href=\"#"sv, "url(#"sv}) {
        for (size_t at = markup.find(opening); at != markup.npos; at = markup.find(opening, at)) {
            at += opening.size();
            // The id runs up to the closing quote or bracket: `url(#shade)` gives `shade`. A
            // definition named several times is needed once.
            const Picture* need = &definitionPicture(markup.substr(at, markup.find_first_of("\")", at) - at));
            if (std::ranges::find(picture.needs, need) == picture.needs.end()) picture.needs.push_back(need);
        }
    }
}

std::string SvgDocument::markupOf(pugi::xml_node element) {
    StringWriter writer;
    element.print(writer, "", pugi::format_raw);
    return std::move(writer.text);
}

}  // namespace stage
