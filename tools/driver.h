// The driver's protocol: commands come a line at a time, and each gets one line in answer. docs/tools.md
// lists them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/painter.h"
#include "tools/player.h"

namespace tools {

class Driver {
public:
    explicit Driver(Player& player) : player_(player) {}

    /// Carries out one line. Blank lines and comments get no answer. A command also fails if the stage has
    /// noted faults meanwhile.
    std::optional<std::string> answer(const std::string& line);

    /// Answers every line of a script and says whether all its commands succeeded. Each failure also goes to
    /// `failures`, with its line.
    bool run(std::istream& script, std::ostream& answers, std::ostream& failures);

private:
    class Words;

    std::string perform(Words& words);
    std::string valueOf(const std::string& what, Words& words);
    void expect(Words& words);
    void shot(const std::string& file);

    Player& player_;
    std::optional<platform::Painter> painter_;
};

}  // namespace tools
