// Several SVG files as one document: finds definitions by id and cuts pictures out of them.
#pragma once

#include <deque>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stage/art.h"

namespace stage {

class SvgDocument {
public:
    /// The pictures that are cut out go to `store`.
    SvgDocument(std::span<const SvgFile> files, std::deque<Picture>& store);

    pugi::xml_node definition(std::string_view id) const;

    /// What a `<use>` refers to; null for any other element.
    pugi::xml_node referent(pugi::xml_node element) const;

    /// Whether the element shows, as a gradient or a title does not.
    static bool isDrawn(pugi::xml_node element);

    /// Whether the element, or anything it holds or refers to, carries a `data-` attribute.
    bool hasStructure(pugi::xml_node element);
    /// The same, leaving the element's own attributes aside.
    bool holdsStructure(pugi::xml_node element);

    /// Makes a picture of markup from this document, tying it to the definitions that it names.
    Picture& picture(std::string markup);

    static std::string markupOf(pugi::xml_node element);

private:
    /// Paints each shape in the way that librsvg draws fastest.
    static void prepare(pugi::xml_node element);
    void index(pugi::xml_node element, const std::string& fileName);
    const Picture& definitionPicture(std::string_view id);
    void findNeeds(Picture& picture);

    std::deque<pugi::xml_document> files_;
    std::deque<Picture>& store_;
    std::unordered_map<std::string_view, pugi::xml_node> definitions_;
    std::unordered_map<pugi::xml_node_struct*, const Picture*> definitionPictures_;
    std::unordered_map<pugi::xml_node_struct*, std::optional<bool>> holdsStructure_;
};

}  // namespace stage
