// The pages that the game opens in the browser.
#pragma once

#include <utility>

#include "shell/settings.h"
#include "stage/services.h"

namespace shell {

class Links {
public:
    Links(stage::Links& browser, Settings settings) : browser_(browser), settings_(std::move(settings)) {}

    /// The maker's page in the app store.
    void decorefun() const;
    /// The game's page in the app store.
    void rateFun() const;
    /// A level's walkthrough video.
    void walkFun(int level) const;

private:
    void open(const std::string& host, const std::string& path) const;

    stage::Links& browser_;
    Settings settings_;
};

}  // namespace shell
