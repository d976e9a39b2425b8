/*
 * Builds self-contained SVG content out of pictures that refer to one another, and keeps their
 * markup compressed in memory. contentOf gathers what the pictures need into one defs block, then
 * appends their own markup and puts the text in. Everything reads markup through appendMarkup,
 * which unpacks on the fly once packMarkup has run, so callers see the same bytes before and after
 * packing.
 */
#include "stage/picture.h"

#include <lz4.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

namespace stage {
namespace {

// Walks the references depth first. Marking a picture in `seen` before descending writes shared
// needs once and ends the recursion on a cycle.
void appendNeeds(const Picture& picture, std::unordered_set<const Picture*>& seen, std::string& out) {
    for (const Picture* need : picture.needs) {
        if (!seen.insert(need).second) continue;
        need->appendMarkup(out);
        appendNeeds(*need, seen, out);
    }
}

// Enough for text between tags only: quotes pass through unchanged, so the result does not suit an
// attribute value.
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

/// The most that LZ4 looks back, and so the most of a dictionary that it uses.
constexpr size_t dictionaryBytes = 64 * 1024;

}  // namespace

// `size_` and `words_` are taken while the markup is still plain, since packed bytes show neither.
Picture::Picture(std::string markup, std::vector<const Picture*> needs)
    : needs(std::move(needs)),
      markup_(std::move(markup)),
      size_(markup_.size()),
      words_(markup_.find("<text") != std::string::npos) {}

std::string Picture::markup() const {
    std::string out;
    appendMarkup(out);
    return out;
}

void Picture::appendMarkup(std::string& out) const {
    if (!dictionary_) {
        out += markup_;
        return;
    }
    // Unpacks straight into the end of `out`, keeping what is already there. An LZ4 block does not
    // record its unpacked length, hence `size_`.
    const size_t start = out.size();
    out.resize(start + size_);
    const int unpacked = LZ4_decompress_safe_usingDict(
        markup_.data(), out.data() + start, static_cast<int>(markup_.size()), static_cast<int>(size_),
        dictionary_->data(), static_cast<int>(dictionary_->size()));
    if (unpacked != static_cast<int>(size_)) throw std::logic_error("a picture's packed markup is damaged");
}

void packMarkup(std::deque<Picture>& pictures, std::string& dictionary) {
    // Pictures taken evenly from the whole, as many as fill the dictionary.
    size_t total = 0;
    for (const Picture& picture : pictures) total += picture.size_;
    // With 1 MiB of markup the stride is 16, so every 16th picture is taken, about 64 KiB in all
    // if sizes are even.
    const size_t stride = std::max<size_t>(1, total / dictionaryBytes);
    dictionary.clear();
    for (size_t i = 0; i < pictures.size(); i += stride) dictionary += pictures[i].markup_;
    if (dictionary.size() > dictionaryBytes) dictionary.erase(0, dictionary.size() - dictionaryBytes);
    // Must come before the loading and the views below, as shrinking may move the characters they
    // point to.
    dictionary.shrink_to_fit();

    LZ4_stream_t loaded;
    LZ4_initStream(&loaded, sizeof loaded);
    LZ4_loadDict(&loaded, dictionary.data(), static_cast<int>(dictionary.size()));
    std::string packed;
    for (Picture& picture : pictures) {
        // A copy of the stream with the dictionary loaded spares loading it for every picture.
        LZ4_stream_t stream;
        std::memcpy(&stream, &loaded, sizeof stream);
        packed.resize(LZ4_compressBound(static_cast<int>(picture.size_)));
        const int size =
            LZ4_compress_fast_continue(&stream, picture.markup_.data(), packed.data(),
                                       static_cast<int>(picture.size_), static_cast<int>(packed.size()), 1);
        if (size <= 0) throw std::logic_error("a picture's markup cannot be packed");
        // A fresh string, so that the capacity of the plain markup is released.
        picture.markup_ = std::string(packed.data(), size);
        picture.dictionary_ = dictionary;
    }
}

bool Picture::holdsWords() const {
    std::unordered_set<const Picture*> seen{this};
    std::vector<const Picture*> waiting{this};
    while (!waiting.empty()) {
        const Picture* const picture = waiting.back();
        waiting.pop_back();
        if (picture->words_) return true;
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
    for (const Picture* picture : pictures) picture->appendMarkup(out);
    // Searching from `start` leaves marks inside the definitions alone, and only the first mark
    // after them is replaced.
    if (const size_t mark = out.find(Picture::textMark, start); mark != std::string::npos) {
        out.replace(mark, Picture::textMark.size(), escaped(text));
    }
    return out;
}

}  // namespace stage
