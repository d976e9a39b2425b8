// quorvallen-look: draws one definition of the art without running the game. See docs/art.md.
#include <chrono>
#include <iostream>

#include "platform/painter.h"
#include "stage/stage.h"
#include "tools/outline.h"

namespace {

using stage::Clip;

/// Does something to every clip that answers to `name`.
void forEach(Clip& root, const std::string& name, const std::function<void(Clip&)>& change) {
    // A name that matches nothing stops the run, so a misspelt step cannot pass unnoticed.
    if (!root.find(name) && !root.answersTo(name)) throw std::invalid_argument("no clip " + name);
    if (root.answersTo(name)) change(root);
    for (Clip* clip : root.descendants()) {
        if (clip->answersTo(name)) change(*clip);
    }
}

// Takes `+centre`, `+zoom=N`, `-NAME`, a frame label, `NAME=FRAME` or `NAME@X,Y`. From door@120,45
// come the name door and the value 120,45. The order of the tests matters: +zoom=2 also holds a
// '=' and would otherwise be taken for a clip called +zoom.
void apply(Clip& root, const std::string& step) {
    const size_t mark = step.find_first_of("=@");
    const std::string name = step.substr(0, mark);
    const std::string value = mark == step.npos ? "" : step.substr(mark + 1);

    if (step == "+centre") {
        root.moveTo(stage::stageArea.centre());
    } else if (name == "+zoom") {
        root.setScale(std::stod(value));
    } else if (step.starts_with('-')) {
        forEach(root, step.substr(1), &Clip::hide);
    } else if (mark == step.npos) {
        // A bare word is the label of a frame of the root itself, not the name of a clip.
        root.showFrame(step);
    } else if (step[mark] == '=') {
        forEach(root, name, [&](Clip& clip) { clip.showFrame(std::stoi(value)); });
    } else {
        // std::stod stops at the comma, so the first call reads 120 from 120,45 and the second
        // reads 45 from what follows it.
        const stage::Point place{std::stod(value), std::stod(value.substr(value.find(',') + 1))};
        forEach(root, name, [&](Clip& clip) { clip.moveTo(place); });
    }
}

/// Hides what a level keeps out of sight when it starts, unless a step names it.
void clearAway(Clip& root, const std::vector<std::string>& steps) {
    for (Clip* clip : root.descendants()) {
        const std::string& name = clip->name();
        const bool overlay =
            clip->parent() == &root && (name.starts_with("panel") || name == "levelCompleted");
        const bool icon = clip->parent()->name() == "inventory" && name.starts_with("obj");
        // Only a step with '@' counts as naming a clip; panel1=2 leaves panel1 hidden. With the
        // '@' in the prefix, panel1@0,0 does not spare panel12.
        const bool moved =
            std::ranges::any_of(steps, [&](const auto& s) { return s.starts_with(name + '@'); });
        if ((overlay || icon || name == "stop_mc") && !moved) clip->hide();
    }
}

void outlineAreas(stage::Stage& stage, cairo_surface_t* picture) {
    for (Clip* clip : stage.root().descendants()) {
        // Clips become touch targets by listening for a press, and here no script makes them do
        // so.
        if (clip->symbol().touchArea) clip->on(stage::Gesture::press, "look", [] {});
    }
    for (const auto& [clip, area] : stage.touchTargets()) tools::outline(picture, area, clip->name());
}

int look(const std::filesystem::path& folder, const std::string& id, const std::string& out,
         std::vector<std::string> steps) {
    // The shared art is that of the tree in which the folder lies.
    std::filesystem::path tree = std::filesystem::canonical(folder);
    while (!exists(tree / "art/common") && tree.has_relative_path()) tree = tree.parent_path();
    // The climb stops at the first folder that holds art/common, or at the top of the file system
    // if none does.
    std::vector folders{tree / "art/common"};
    // If the folder asked for is the shared art itself, it is not read twice.
    if (!equivalent(folder, folders.front())) folders.push_back(folder);

    const stage::Art art(stage::readSvgFiles(folders), id);
    stage::Stage stage(art.root());
    // Taken out of the list because apply would read it as a frame label.
    const bool areas = std::erase(steps, "+areas") > 0;
    // Comes before the steps are applied but needs the whole list, to spare the clips that a later
    // step moves.
    clearAway(stage.root(), steps);
    for (const std::string& step : steps) apply(stage.root(), step);

    platform::Painter painter(stage::stageArea.width, stage::stageArea.height);
    // Gathered before the clock starts, so the time printed is that of painting alone.
    const std::vector<stage::Sprite> sprites = stage.sprites();
    const auto start = std::chrono::steady_clock::now();
    painter.paint(sprites);
    const auto time = std::chrono::steady_clock::now() - start;
    std::cout << out << ": " << sprites.size() << " pictures in " << time / std::chrono::milliseconds(1)
              << " ms\n";

    // Drawn after painting, so that the outlines lie on top of the art and stay out of the
    // measured time.
    if (areas) outlineAreas(stage, painter.canvas());
    if (!painter.writePng(out)) throw std::runtime_error("cannot write " + out);
    // Read last, when the picture is already written: a run with faults still leaves its file, and
    // only the exit code of 1 tells them apart.
    const std::vector<std::string> faults = stage.takeFaults();
    for (const std::string& fault : faults) std::cerr << fault << '\n';
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: quorvallen-look FOLDER ID OUT.png [STEP...]\n";
        return 2;
    }
    try {
        // With exactly three arguments the range is empty, and the art is drawn without any steps.
        return look(argv[1], argv[2], argv[3], {argv + 4, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "quorvallen-look: " << error.what() << '\n';
        return 1;
    }
}
