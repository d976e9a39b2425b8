/*
 * Turns lines of text into calls on the player and their results into lines of text. run() reads
 * lines and hands each to answer(), which has perform() take the command apart with Words; queries
 * and `expect` share valueOf(). Failure travels as an exception up to answer(), which makes it
 * text behind a mark, and run() knows failures by that mark alone.
 */
#include "tools/driver.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "tools/reach.h"
#include "tools/text.h"

namespace tools {
namespace {

// Written by answer() and looked for by run(), so no successful value may begin with it.
constexpr std::string_view errorMark = "error: ";

}  // namespace

/// The words of a command that have not been read yet.
class Driver::Words {
public:
    // A comment needs a blank before its sign: "tap a#1 # note" is read as "tap a#1". Without a
    // comment, find() gives npos and the whole line is kept.
    explicit Words(const std::string& line) : stream_(line.substr(0, line.find(" #"))) {}

    // Skips blanks first, so that blanks at the end of a line do not count as another word.
    bool empty() { return (stream_ >> std::ws).eof(); }

    std::string next() {
        std::string word;
        if (!(stream_ >> word)) throw PlayError("too few words");
        return word;
    }

    /// The next word, after which the command must end.
    std::string last() {
        std::string word = next();
        end();
        return word;
    }

    std::string rest() {
        std::vector<std::string> words;
        while (!empty()) words.push_back(next());
        // Words come back with single blanks between them, however many the line had.
        return joined(words, " ");
    }

    void end() {
        if (!empty()) throw PlayError("too many words: " + rest());
    }

private:
    std::istringstream stream_;
};

std::optional<std::string> Driver::answer(const std::string& line) {
    // The carriage return is in the set so that an empty line of a file with CRLF endings still
    // counts as blank.
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == line.npos || line[start] == '#') return std::nullopt;

    std::string value;
    std::vector<std::string> errors;
    try {
        Words words(line);
        value = perform(words);
    } catch (const std::exception& error) {
        errors.push_back(error.what());
    }
    // Faults are collected even when the command threw, so that they are answered here and not
    // with the next command. If there are any, the command's value is dropped.
    for (std::string& fault : player_.stage().takeFaults()) errors.push_back(std::move(fault));
    return errors.empty() ? value : std::string(errorMark) + joined(errors, "; ");
}

bool Driver::run(std::istream& script, std::ostream& answers, std::ostream& failures) {
    bool succeeded = true;
    std::string line;
    // Counts blank lines and comments too, so the number agrees with the script as an editor shows
    // it.
    for (int number = 1; std::getline(script, line); ++number) {
        const std::optional<std::string> said = answer(line);
        if (!said) continue;
        // The flush lets a program at the other end of a pipe read each answer before it sends its
        // next command.
        answers << *said << std::endl;
        if (!said->starts_with(errorMark)) continue;
        failures << "line " << number << " (" << line << "): " << said->substr(errorMark.size()) << '\n';
        // The run goes on after a failure; only the final result remembers it.
        succeeded = false;
    }
    return succeeded;
}

std::string Driver::perform(Words& words) {
    const std::string command = words.next();
    // These four queries work with or without `get`; the other values need it.
    if (command == "get" || command == "frame" || command == "text" || command == "taps") {
        const std::string value = valueOf(command == "get" ? words.next() : command, words);
        words.end();
        return value;
    }

    if (command == "wait") {
        player_.wait(std::chrono::milliseconds(parsed<unsigned>(words.last())));
    } else if (command == "tap") {
        player_.tap(words.last());
    } else if (command == "tapat") {
        // The braces guarantee that x is read before y. In the parentheses of a function call the
        // order would be open, and last() might take the first number.
        player_.tapAt({parsed<double>(words.next()), parsed<double>(words.last())});
    } else if (command == "level") {
        player_.enterLevel(parsed<int>(words.last()));
    } else if (command == "pick") {
        player_.pick(scene::ItemId(parsed<int>(words.last())));
    } else if (command == "solve") {
        player_.solve(words.last());
    } else if (command == "key") {
        if (words.last() != "back") throw PlayError("the only key is back");
        player_.game().shell().handleKeys();
    } else if (command == "expect") {
        expect(words);
    } else if (command == "shot") {
        shot(words.rest());
    } else {
        throw PlayError("unknown command " + command);
    }
    return "ok";
}

std::string Driver::valueOf(const std::string& what, Words& words) {
    using std::to_string;
    const shell::ProgressRecord& record = player_.game().shell().record();
    // Reads its word only when called, so just the queries about one level use one up. The number
    // is checked against 1 to levelCount before the record is asked.
    const auto levelNumber = [&] {
        const int level = parsed<int>(words.next());
        if (level < 1 || level > shell::levelCount) throw PlayError("there is no level " + to_string(level));
        return level;
    };

    if (what == "screen") return player_.screen();
    if (what == "page") return player_.level().pages().current();
    if (what == "bar")
        return joined(player_.level().bar().items(), ",", [](auto item) { return item.number; });
    if (what == "selected") return to_string(player_.level().dummy().number);
    if (what == "adverts") return to_string(player_.device().adverts.requests);
    if (what == "frame") return to_string(player_.shown(words.next()).frame());
    if (what == "text") return player_.shown(words.next()).text();
    if (what == "score") return to_string(record.gameScore(levelNumber()));
    if (what == "time") return to_string(record.timeCount(levelNumber()));
    if (what == "open") return to_string(record.selectCnt());
    if (what == "taps") {
        return joined(reachable(player_.stage()), " ", [](const Reach& reach) { return reach.clip->path(); });
    }
    throw PlayError("unknown value " + what);
}

void Driver::expect(Words& words) {
    const std::string what = words.next();
    const std::string value = valueOf(what, words);
    // valueOf() has already taken the words it needs, so what is left is the expected value: in
    // "expect score 3 250" it reads the 3, and "250" is compared. With no words left, the value
    // must be empty.
    const std::string expected = words.rest();
    if (value != expected) throw PlayError(what + " is \"" + value + "\", not \"" + expected + '"');
}

void Driver::shot(const std::string& file) {
    // Made at the first shot and kept for later ones, so a run without shots needs no painter.
    if (!painter_) painter_.emplace(stage::stageArea.width, stage::stageArea.height);
    painter_->paint(player_.stage().sprites());
    if (!painter_->writePng(file)) throw PlayError("cannot write " + file);
}

}  // namespace tools
