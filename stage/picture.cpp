#include "stage/picture.h"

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

std::string Picture::content(std::string_view text) const {
    std::string out = "<defs>";
    std::unordered_set<const Picture*> seen;
    appendNeeds(*this, seen, out);
    out += "</defs>";

    const size_t start = out.size();
    out += markup;
    if (const size_t mark = out.find(textMark, start); mark != std::string::npos) {
        out.replace(mark, textMark.size(), escaped(text));
    }
    return out;
}

}  // namespace stage
