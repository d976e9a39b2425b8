// quorvallen-drive: plays the game by the commands of a script, or of the standard input. See docs/tools.md.
#include <fstream>
#include <iostream>
#include <span>

#include "platform/file_store.h"
#include "tools/check.h"
#include "tools/driver.h"
#include "tools/text.h"

namespace {

// Returns 0 if all commands succeeded and 1 if one failed; bad arguments throw.
int drive(std::span<char*> arguments) {
    std::uint64_t seed = 1;
    std::optional<platform::FileStore> store;
    bool checks = false;
    std::ifstream script;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        // Tells an option that its value follows, and also a script that it comes last: a file
        // name with anything after it ends in the usage message.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--seed" && hasValue) {
            seed = tools::parsed<std::uint64_t>(arguments[++i]);
        } else if (argument == "--store" && hasValue) {
            store.emplace(arguments[++i]);
        } else if (argument == "--check") {
            checks = true;
        } else if (!argument.starts_with('-') && !hasValue) {
            script.open(argument);
            if (!script) throw std::invalid_argument("cannot read " + argument);
        } else {
            throw std::invalid_argument("usage: [--seed N] [--store DIR] [--check] [SCRIPT]");
        }
    }

    app::Library library(QUORVALLEN_SOURCE_DIR);
    // The player gets a pointer into `store`, or null without --store, so `store` has to be
    // declared before it and outlive it.
    tools::Player player(library, seed, store ? &*store : nullptr);
    tools::Check check;
    // The callback holds references to `player` and `check`, which both last until the run is
    // over.
    if (checks) player.watch([&] { check.inspect(player.game()); });

    // Whoever types the commands sees which one failed; the author of a script wants its line.
    std::ostream nowhere(nullptr);
    std::ostream& failures = checks || script.is_open() ? std::cerr : nowhere;
    return tools::Driver(player).run(script.is_open() ? script : std::cin, std::cout, failures) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Leaves out the program's name.
        return drive({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "quorvallen-drive: " << error.what() << '\n';
        // Differs from the 1 for failed commands, so a caller can tell a run that broke off from
        // one with wrong answers.
        return 2;
    }
}
