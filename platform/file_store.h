// The store as a small text file, with one line "key=value" for each entry.
#pragma once

#include <filesystem>
#include <map>

#include "stage/services.h"

namespace platform {

class FileStore final : public stage::Store {
public:
    /// Reads the file stage::storeName in `folder`, skipping its damaged lines. Neither need exist yet.
    explicit FileStore(const std::filesystem::path& folder);

    std::optional<std::string> get(std::string_view key) const override;
    /// Keys and values are printable ASCII, and a key holds no '='.
    void set(std::string_view key, std::string value) override;
    /// Whenever the process or the power fails, the file is whole: either the old one or the new.
    void flush() override;

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> entries_;
    bool mayReplace_ = true;  ///< False if there is a file that could not be read.
};

}  // namespace platform
