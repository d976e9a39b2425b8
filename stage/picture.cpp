#include "stage/picture.h"

#include <array>
#include <unordered_set>

namespace stage {
namespace {

void appendNeeds(const Picture& picture, std::unordered_set<const Picture*>& seen, std::string& out) {
    for (const Picture* need : picture.needs) {
        if (!seen.insert(need).second) continue;
        out += need->markup;
        appendNeeds(*need, seen, out);
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '<' || c == '&') {
            out += c == '<' ? "&lt;" : "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool Picture::holdsWords() const {
    std::unordered_set<const Picture*> seen{this};
    std::vector<const Picture*> waiting{this};
    while (!waiting.empty()) {
        const Picture* const picture = waiting.back();
        waiting.pop_back();
        if (picture->markup.find("<text") != std::string::npos) return true;
        for (const Picture* need : picture->needs) {
            if (seen.insert(need).second) waiting.push_back(need);
        }
    }
    return false;
}

std::string Picture::content(std::string_view text) const { return contentOf(std::array{this}, text); }

std::string contentOf(std::span<const Picture* const> pictures, std::string_view text) {
    std::string out = "<defs>";
    std::unordered_set<const Picture*> seen;
    for (const Picture* picture : pictures) appendNeeds(*picture, seen, out);
    out += "</defs>";

    const size_t start = out.size();
    for (const Picture* picture : pictures) out += picture->markup;
    if (const size_t mark = out.find(Picture::textMark, start); mark != std::string::npos) {
        out.replace(mark, Picture::textMark.size(), escaped(text));
    }
    return out;
}

}  // namespace stage
