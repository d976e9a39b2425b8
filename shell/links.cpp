/*
 * Builds https addresses from the settings' hosts and hands them to the browser.
 */
#include "shell/links.h"

namespace shell {

void Links::decorefun() const { open(settings_.storeHost, "/store/apps/developer?id=Vandreloft"); }

void Links::rateFun() const {
    open(settings_.storeHost, "/store/apps/details?id=air.com.vandreloft.Quorvallen");
}

void Links::walkFun(int level) const {
    // Levels count from 1 and the ids from 0; outside 1 to 7 nothing opens.
    if (level >= 1 && level <= levelCount) open(settings_.videoHost, '/' + settings_.videoIds[level - 1]);
}

void Links::open(const std::string& host, const std::string& path) const {
    browser_.open("https://" + host + path);
}

}  // namespace shell
