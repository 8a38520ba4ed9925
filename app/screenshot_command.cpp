// qx5 screenshot: builds a scene headless, replays an input script, steps the frames and draws
// the last one with the software renderer into a PNG; optionally writes the object tree.
#include "commands.h"
#include "input_script.h"
#include "object_tree.h"

#include "engine/engine.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "ui/screen.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qx5::app {
namespace {

struct ScreenshotOptions {
    std::string scene;
    std::string load;
    bool play { false };
    std::string inputFile;
    int frames { 1 };
    float dtSeconds { 1.0f / 60.0f };
    int widthPx { 1280 };
    int heightPx { 720 };
    std::string out { "screenshot.png" };
    std::string treeFile;
};

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "qx5 screenshot: %s\n", message.c_str());
    return kExitUsage;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    char x = 0;
    std::istringstream in(text);
    return (in >> width >> x >> height) && (x == 'x' || x == 'X') && in.eof() && width > 0 && height > 0
        && width <= 8192 && height <= 8192;
}

// Fills options; returns an empty string or the error to report.
std::string ParseOptions(int argc, char** argv, ScreenshotOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (flag == "--play") {
            options.play = true;
        } else if (flag == "--scene" || flag == "--load" || flag == "--input" || flag == "--frames" || flag == "--dt"
            || flag == "--size" || flag == "--out" || flag == "--tree") {
            if (!value(text))
                return "expected a value after " + flag;
            char* end = nullptr;
            if (flag == "--scene")
                options.scene = text;
            else if (flag == "--load")
                options.load = text;
            else if (flag == "--input")
                options.inputFile = text;
            else if (flag == "--out")
                options.out = text;
            else if (flag == "--tree")
                options.treeFile = text;
            else if (flag == "--frames") {
                long frames = std::strtol(text.c_str(), &end, 10);
                if (*end != 0 || frames < 1 || frames > 1000000)
                    return "expected --frames to be a whole number from 1, got \"" + text + "\"";
                options.frames = int(frames);
            } else if (flag == "--dt") {
                float dt = std::strtof(text.c_str(), &end);
                if (*end != 0 || !(dt > 0) || dt > 10)
                    return "expected --dt to be seconds above 0, got \"" + text + "\"";
                options.dtSeconds = dt;
            } else if (!ParseSize(text, options.widthPx, options.heightPx)) {
                return "expected --size as WIDTHxHEIGHT in pixels (e.g. 1280x720), got \"" + text + "\"";
            }
        } else {
            return "unknown option \"" + flag + "\"";
        }
    }
    return {};
}

bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

} // namespace

int RunScreenshotCommand(int argc, char** argv)
{
    ScreenshotOptions options;
    if (std::string error = ParseOptions(argc, argv, options); !error.empty())
        return UsageError(error);
    if (!options.load.empty())
        return UsageError("--load is not available yet (code files cannot be loaded in this build)");
    if (options.play)
        return UsageError("--play is not available yet (programs cannot be run in this build)");

    InputScript script;
    if (!options.inputFile.empty()) {
        std::string text, error;
        if (!ReadFile(options.inputFile, text))
            return UsageError("could not read the input script \"" + options.inputFile + "\"");
        std::optional<InputScript> parsed = InputScript::Parse(text, error);
        if (!parsed)
            return UsageError("input script \"" + options.inputFile + "\": " + error);
        script = std::move(*parsed);
    }

    Screen::SetSize({ float(options.widthPx), float(options.heightPx) });
    std::string error;
    std::unique_ptr<Renderer> renderer = Renderer::InMemory(options.widthPx, options.heightPx, error);
    if (!renderer) {
        std::fprintf(stderr, "qx5 screenshot: %s\n", error.c_str());
        return kExitFailure;
    }
    World world;
    std::string scene = options.scene.empty() ? DefaultSceneName() : options.scene;
    if (!world.LoadSceneNow(scene))
        return UsageError("no scene is registered as \"" + scene + "\"");

    SceneRenderer drawer;
    world.SetDrawStep([&] {
        if (world.FrameCount() == options.frames)
            drawer.Draw(*renderer, world);
    });
    for (int frame = 1; frame <= options.frames; ++frame) {
        script.Apply(frame, world.GetInput());
        world.Step(options.dtSeconds);
    }
    world.SetDrawStep(nullptr);

    if (!renderer->SavePng(options.out, error)) {
        std::fprintf(stderr, "qx5 screenshot: %s\n", error.c_str());
        return kExitFailure;
    }
    if (!options.treeFile.empty()) {
        std::ofstream tree(options.treeFile, std::ios::binary);
        tree << ObjectTree(world).dump(2) << '\n';
        if (!tree) {
            std::fprintf(stderr, "qx5 screenshot: could not write the tree \"%s\"\n", options.treeFile.c_str());
            return kExitFailure;
        }
    }
    return kExitOk;
}

} // namespace qx5::app
