/*
 * Reads SVG documents into symbols, whose frames list the parts, clips or pictures, that stand on
 * them. Art's constructor runs a Reader, which descends from the element of one id. A clip gets a
 * symbol, read through a Draft of its own, while the groups between a clip and its content
 * dissolve into a Setting that carries style, frames, poses, alpha and renames down. Unmarked
 * siblings in a row go to the cutter as one picture. The Reader's maps let repeated content share
 * symbols and pictures, which the Art holds.
 */
#include "stage/art.h"

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "stage/attributes.h"
#include "stage/cutter.h"
#include "stage/svg_document.h"

namespace stage {
namespace {

using namespace std::string_view_literals;
using pugi::xml_node;

// A missing attribute gives an empty view. The text lies in the document, so the view must not
// outlive it.
std::string_view valueOf(xml_node element, const char* attribute) {
    return element.attribute(attribute).value();
}

/// Whether an attribute is one that a group hands down to what it holds.
bool isInherited(std::string_view name) {
    // These are prefixes, so "stroke" covers stroke-width too. A group's plain opacity is not
    // among them: it is multiplied into the alpha of the parts instead.
    for (const auto family :
         {"fill"sv, "stroke"sv, "font"sv, "color"sv, "text-"sv, "letter-"sv, "paint-"sv}) {
        if (name.starts_with(family)) return true;
    }
    return false;
}

// The shorter list holds its last pose: with 2 outer and 3 inner matrices, frame 3 gets outer[1] *
// inner[2]. Neither list may be empty, or size() - 1 would wrap round.
std::vector<Matrix> composed(const std::vector<Matrix>& outer, const std::vector<Matrix>& inner) {
    std::vector<Matrix> result(std::max(outer.size(), inner.size()));
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = outer[std::min(i, outer.size() - 1)] * inner[std::min(i, inner.size() - 1)];
    }
    return result;
}

/// Where an element stands in its parent, by frame.
std::vector<Matrix> placementOf(xml_node element) {
    // The order of the factors counts: a use's x and y lie inside its transform, as in SVG, and
    // the camera and the poses inside those.
    Matrix own = attributes::transform(valueOf(element, "transform"));
    if (element.name() == "use"sv) {
        own =
            own * Matrix::translation(element.attribute("x").as_double(), element.attribute("y").as_double());
    }
    if (element.attribute("data-camera")) own = own * attributes::camera(valueOf(element, "data-camera"));
    return composed({own}, attributes::poses(valueOf(element, "data-pose")));
}

/// The element's markup without what its part has taken over: its place, and a clip's alpha, visibility
/// and text.
std::string bareMarkupOf(xml_node element) {
    pugi::xml_document scratch;
    xml_node copy = scratch.append_copy(element);
    // The place goes into the part's poses; left in the markup too, it would apply twice.
    copy.remove_attribute("transform");
    if (copy.name() == "use"sv) {
        copy.remove_attribute("x");
        copy.remove_attribute("y");
    }
    // A clip's opacity and display go into its part. An element that is no clip keeps its opacity
    // in the markup, as nothing else carries it there.
    if (copy.attribute("data-clip")) {
        copy.remove_attribute("opacity");
        copy.remove_attribute("display");
        if (copy.name() == "text"sv) copy.text() = std::string(Picture::textMark).c_str();
    }
    return SvgDocument::markupOf(copy);
}

// Such a rect can give a touch area but has nothing to draw, so no picture is made of it.
bool isInvisibleRect(xml_node element) {
    return element.name() == "rect"sv && valueOf(element, "fill") == "none" && !element.attribute("stroke");
}

/// The presentation attributes that the groups round an element hand down to it.
using Style = std::map<std::string_view, std::string_view>;

// An inner group's value replaces the outer one of the same name. `style` is taken by value, so
// the caller's copy stays as it was.
Style inside(xml_node group, Style style) {
    for (const pugi::xml_attribute attribute : group.attributes()) {
        if (isInherited(attribute.name())) style[attribute.name()] = attribute.value();
    }
    return style;
}

std::string styled(const Style& style, const std::string& markup) {
    std::string group = "<g";
    for (const auto& [name, value] : style)
        group += ' ' + std::string(name) + "=\"" + std::string(value) + '"';
    return group + '>' + markup + "</g>";
}

/// What the groups between a clip and one of its elements say about that element.
struct Setting {
    Style style;
    attributes::Frames frames;
    std::vector<Matrix> poses{Matrix{}};
    double alpha = 1;
    std::map<std::string_view, std::string_view> renames;  ///< A clip renamed to nothing is left out.

    // A nested limit can only narrow the set, but the highest number is kept even when the sets do
    // not meet: a child on frame 5 in a group on frame 2 stands nowhere, yet the symbol still gets
    // 5 frames.
    void limitTo(const attributes::Frames& some) {
        frames.set &= some.set;
        frames.highestNamed = std::max(frames.highestNamed, some.highestNamed);
    }

    std::string_view nameFor(std::string_view authored) const {
        const auto renamed = renames.find(authored);
        return renamed == renames.end() ? authored : renamed->second;
    }
};

/// A symbol while it is being read.
class Draft {
public:
    void needFrames(int count) { frameCount_ = std::max(frameCount_, count); }

    void add(Part part, const Setting& setting) {
        // There must be a frame for each pose, or a part's last poses would never show.
        needFrames(std::max(setting.frames.highestNamed, static_cast<int>(setting.poses.size())));
        part.poses = setting.poses;
        part.alpha *= setting.alpha;
        // parts_ and stands_ grow together, because finish matches them by index.
        parts_.push_back(std::move(part));
        stands_.push_back(setting.frames);
    }

    /// The setting of what a marked element holds.
    Setting enter(xml_node element, Setting setting) {
        if (element.attribute("data-label")) {
            const std::string_view on = valueOf(element, "data-on");
            // Without data-on, a label takes the frame after the one labelled last: a, then b with
            // data-on 5, then c come to frames 1, 5 and 6.
            lastLabelled_ = on.empty() ? lastLabelled_ + 1 : attributes::frameNumber(on);
            labels_[lastLabelled_] = valueOf(element, "data-label");
            needFrames(lastLabelled_);
            setting.limitTo(attributes::frames(std::to_string(lastLabelled_)));
        } else if (element.attribute("data-on")) {
            setting.limitTo(attributes::frames(valueOf(element, "data-on")));
        }
        setting.poses = composed(setting.poses, placementOf(element));
        return setting;
    }

    void finish(Symbol& symbol) {
        // The parts must be in their final vector before the loop takes their addresses; growing
        // it afterwards could leave the frames' pointers dangling.
        symbol.parts = std::move(parts_);
        symbol.frames.resize(frameCount_);
        for (int number = 1; number <= frameCount_; ++number) {
            Symbol::Frame& frame = symbol.frames[number - 1];
            frame.label = labels_[number];
            for (size_t i = 0; i < stands_.size(); ++i) {
                if (stands_[i].set[number]) frame.parts.push_back(&symbol.parts[i]);
            }
        }
    }

private:
    std::vector<Part> parts_;
    std::vector<attributes::Frames> stands_;  ///< For each part.
    std::map<int, std::string_view> labels_;
    int lastLabelled_ = 0;
    int frameCount_ = 1;
};

}  // namespace

/// Walks the document. Whatever is met twice in the same style, as a main view is from each of its close
/// views, gives the same symbols and pictures.
class Art::Reader {
public:
    Reader(std::span<const SvgFile> files, Art& art) : document_(files, art.pictures_), art_(art) {}

    const Symbol& symbolOf(const std::string& id) {
        const xml_node element = document_.definition(id);
        return symbolOf(element, {});
    }

private:
    const Symbol& symbolOf(xml_node element, const Style& style) {
        // The reference stays valid while the recursion below adds entries, since a std::map does
        // not move its elements. The style belongs to the key because the same element under
        // another fill needs other pictures.
        const Symbol*& known = symbols_[{element, style}];
        if (known) return *known;

        // Reading the content can append more symbols while this reference is in use, so
        // art_.symbols_ must not move its elements as it grows.
        Symbol& symbol = art_.symbols_.emplace_back();
        symbol.touchArea = touchAreaOf(element);
        symbol.blocker = ownOrUsed(element, "data-blocker");
        symbol.text = element.text().get();

        Draft draft;
        if (const pugi::xml_attribute count = ownOrUsed(element, "data-frames")) {
            draft.needFrames(attributes::frameNumber(count.value()));
        }
        Setting setting;
        // Only the style passes into a clip; frames, poses, alpha and renames start afresh. The
        // key above knows no more than element and style, so anything else let in here would leak
        // into shared symbols.
        setting.style = style;
        readContent(element, setting, draft);
        draft.finish(symbol);
        return *(known = &symbol);
    }

    // What a use does not say itself is looked up on the element that it refers to.
    pugi::xml_attribute ownOrUsed(xml_node element, const char* name) const {
        const pugi::xml_attribute own = element.attribute(name);
        return own ? own : document_.referent(element).attribute(name);
    }

    // An explicit data-hit wins, then a rect's own measures, then the area of what a use refers
    // to. That last one is moved by the referent's place on its first frame; the element's own
    // place is left out, as the poses of its part hold it.
    std::optional<Rect> touchAreaOf(xml_node element) const {
        if (element.attribute("data-hit")) {
            const std::vector<double> v = attributes::numbers(valueOf(element, "data-hit"), 4);
            return Rect{v[0], v[1], v[2], v[3]};
        }
        if (element.name() == "rect"sv) {
            const auto measure = [&](const char* name) { return element.attribute(name).as_double(); };
            return Rect{measure("x"), measure("y"), measure("width"), measure("height")};
        }
        const xml_node used = document_.referent(element);
        const std::optional<Rect> area = used ? touchAreaOf(used) : std::nullopt;
        return area ? std::optional(placementOf(used).front() * *area) : std::nullopt;
    }

    /// Adds what a marked element shows, the element's own place being part of `setting` already.
    void readContent(xml_node element, Setting setting, Draft& draft) {
        if (!document_.holdsStructure(element)) {
            if (!isInvisibleRect(element)) addPicture(element, std::nullopt, setting, draft);
            return;
        }
        // The group is about to be split into separate parts, and no single part could carry an
        // effect that covers them together.
        if (element.attribute("clip-path") || element.attribute("mask") || element.attribute("filter")) {
            throw ArtError("a group that holds marked elements has a clip-path, mask or filter: " +
                           SvgDocument::markupOf(element).substr(0, 60));
        }
        // A clip's own opacity is set on its part; multiplied in here as well, it would apply
        // twice.
        if (!element.attribute("data-clip")) setting.alpha *= element.attribute("opacity").as_double(1);
        setting.style = inside(element, std::move(setting.style));
        readRenames(element, setting);

        if (const xml_node used = document_.referent(element)) {
            readMarked(used, setting, draft);
        } else {
            readChildren(element, setting, draft);
        }
    }

    static void readRenames(xml_node element, Setting& setting) {
        for (const std::string_view name : attributes::words(valueOf(element, "data-without"))) {
            setting.renames[name] = {};
        }
        for (const std::string_view pair : attributes::words(valueOf(element, "data-rename"))) {
            const size_t equals = pair.find('=');
            if (equals == pair.npos) throw ArtError("bad rename \"" + std::string(pair) + '"');
            // The new name goes through the names given further out: with b=c outside, a=b here
            // maps a to c. An entry already there stays, so a rename cannot bring back a clip that
            // was left out.
            setting.renames.try_emplace(pair.substr(0, equals), setting.nameFor(pair.substr(equals + 1)));
        }
    }

    // A run of plain siblings is closed before each marked child, which keeps the drawing order:
    // plain, plain, marked, plain becomes a picture of two, the marked child and a picture of one.
    void readChildren(xml_node group, const Setting& setting, Draft& draft) {
        xml_node plainRun;
        for (const xml_node child : group.children()) {
            if (!SvgDocument::isDrawn(child)) continue;
            if (!document_.hasStructure(child)) {
                if (!plainRun) plainRun = child;
                continue;
            }
            if (plainRun) addPicture(std::exchange(plainRun, {}), child, setting, draft);
            readMarked(child, setting, draft);
        }
        // A null node as the end, unlike no end, lets the picture run to the last sibling.
        if (plainRun) addPicture(plainRun, xml_node{}, setting, draft);
    }

    void readMarked(xml_node element, const Setting& outer, Draft& draft) {
        // This comes before the check for a left-out clip, so a label on such a clip still names
        // its frame.
        const Setting setting = draft.enter(element, outer);
        if (!element.attribute("data-clip")) return readContent(element, setting, draft);

        Part clip;
        clip.name = setting.nameFor(valueOf(element, "data-clip"));
        if (clip.name.empty()) return;
        clip.symbol = &symbolOf(element, setting.style);
        clip.alpha = element.attribute("opacity").as_double(1);
        clip.visible = valueOf(element, "display") != "none";
        draft.add(std::move(clip), setting);
    }

    /// Adds the siblings from `first` up to `end` as one picture or, without an end, `first` alone and bare.
    void addPicture(xml_node first, std::optional<xml_node> end, const Setting& setting, Draft& draft) {
        const Picture*& known = pictures_[{first, end, setting.style}];
        if (!known) {
            std::string markup = end ? "" : bareMarkupOf(first);
            for (xml_node node = first; end && node != *end; node = node.next_sibling()) {
                // The nodes of a run keep their transforms, since no part has taken over their
                // places.
                if (SvgDocument::isDrawn(node)) markup += SvgDocument::markupOf(node);
            }
            known = &cutter_.pictureInPieces(styled(setting.style, markup));
        }
        Part part;
        part.picture = known;
        draft.add(std::move(part), setting);
    }

    SvgDocument document_;
    // Built from document_, so it must stay declared after it.
    Cutter cutter_{document_};
    Art& art_;
    std::map<std::pair<xml_node, Style>, const Symbol*> symbols_;
    std::map<std::tuple<xml_node, std::optional<xml_node>, Style>, const Picture*> pictures_;
};

Art::Art(std::span<const SvgFile> files, const std::string& id) {
    // The Reader and its document are gone after this statement. Packing comes next because only
    // now have all pictures been added.
    root_.symbol = &Reader(files, *this).symbolOf(id);
    packMarkup(pictures_, dictionary_);
    root_.name = id;
}

// Frame numbers start at 1, and the first match wins. An empty label finds the first frame without
// one.
std::optional<int> Symbol::frameLabelled(std::string_view label) const {
    const auto found = std::ranges::find(frames, label, &Frame::label);
    if (found == frames.end()) return std::nullopt;
    return static_cast<int>(found - frames.begin()) + 1;
}

std::vector<SvgFile> readSvgFiles(const std::vector<std::filesystem::path>& folders) {
    std::vector<SvgFile> files;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".svg") continue;
            std::ostringstream text;
            // Copying no characters sets the fail bit, so an empty file is refused just like one
            // that cannot be opened.
            if (!(text << std::ifstream(entry.path()).rdbuf())) {
                throw ArtError("cannot read " + entry.path().string());
            }
            files.push_back({entry.path().string(), std::move(text).str()});
        }
        // A folder that cannot be opened gives an empty loop and is reported here.
        if (error) throw ArtError("cannot read " + folder.string() + ": " + error.message());
    }
    // Directories list their entries in no set order; sorting makes the result independent of it.
    std::ranges::sort(files, {}, &SvgFile::name);
    return files;
}

}  // namespace stage
