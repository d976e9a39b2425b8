/*
 * Reads the entries into a map once, at construction, and serves get and set from that map alone.
 * Nothing reaches the disk until flush, which writes every entry to a draft and renames it over
 * the old file.
 */
#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags) : number_(open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number_ >= 0) close(number_);
    }

    /// If it could not be opened, a number on which every call fails.
    int number() const { return number_; }

private:
    int number_;
};

bool writeToDisk(const fs::path& path, std::string_view text) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    // A short write counts as a failure. The sync must come before the caller's rename, or a power
    // cut could leave the file's name on missing bytes.
    return write(file.number(), text.data(), text.size()) == std::ssize(text) && fsync(file.number()) == 0;
}

void replaceAtomically(const fs::path& file, std::string_view text) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);

    // Two runs of the game take turns with the draft.
    const Descriptor folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    // The lock lasts until `folder` is closed on return, so it covers the rename too.
    flock(folder.number(), LOCK_EX);

    const fs::path draft = fs::path(file) += ".new";
    if (writeToDisk(draft, text) && rename(draft.c_str(), file.c_str()) == 0) {
        // Makes the rename itself last through a power cut.
        fsync(folder.number());
    } else {
        unlink(draft.c_str());
    }
}

bool isPrintable(char c) { return c >= ' ' && c <= '~'; }

}  // namespace

FileStore::FileStore(const fs::path& folder) : file_(folder / stage::storeName) {
    std::ifstream in(file_);
    // A last line without its end was cut short, perhaps in the middle of a number.
    for (std::string line; std::getline(in, line) && !in.eof();) {
        if (line.ends_with('\r')) line.pop_back();
        const size_t equals = line.find('=');
        if (equals == line.npos || !std::ranges::all_of(line, isPrintable)) continue;
        // Split at the first '=', so "a=b=c" gives the key "a" and the value "b=c". Of duplicate
        // keys the first stays.
        entries_.try_emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    std::error_code ignored;
    // A missing file may be created, but one that exists and was not read to its end is left
    // alone: flush then does nothing.
    mayReplace_ = in.eof() || fs::status(file_, ignored).type() == fs::file_type::not_found;
}

std::optional<std::string> FileStore::get(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? std::nullopt : std::optional(entry->second);
}

void FileStore::set(std::string_view key, std::string value) {
    entries_[std::string(key)] = std::move(value);
}

void FileStore::flush() {
    if (!mayReplace_) return;
    std::string text;
    for (const auto& [key, value] : entries_) text += key + '=' + value + '\n';
    replaceAtomically(file_, text);
}

}  // namespace platform
