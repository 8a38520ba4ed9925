// qx5 screenshot: builds a scene headless, replays an input script, steps the frames and draws
// the last one with the software renderer into a PNG; optionally writes the object tree.
//
//   setup           the scene is built
//   --load, --play  the scene's first frame; then the code file is added to the scene's
//                   programming environment, as the game's load menu does, and frames run until
//                   every restore routine has ended (one per nesting level); then the execution
//                   manager's Play (--play). None of these frames is counted.
//   frames 1..N     each of the fixed frame time; the input script's frames count from 1 here;
//                   frame N is drawn
#include "commands.h"
#include "input_script.h"
#include "object_tree.h"

#include "editor/qx5_bring_into_view.h"
#include "engine/engine.h"
#include "engine/json_text.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "runtime/qx5_execution_manager.h"
#include "ui/screen.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace qx5::app {
namespace {

// Settling takes one frame per nesting level; a file deeper than this is not a program.
constexpr int kMaxSettleFrames = 1000;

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

int Failure(const std::string& message)
{
    std::fprintf(stderr, "qx5 screenshot: %s\n", message.c_str());
    return kExitFailure;
}

// Loads the code file and presses Play as the options ask; an exit code on failure.
std::optional<int> PrepareProgram(const ScreenshotOptions& options, World& world)
{
    world.Step(options.dtSeconds);
    if (!options.load.empty()) {
        auto* env = world.FindObjectOfType<QX5_ProgrammingEnv>(IncludeInactive::Yes);
        if (!env)
            return UsageError("--load needs a scene with a programming environment; \"" + world.SceneName() + "\" has none");
        std::vector<Ref<GameObject>> before = QX5_BringIntoView::TopLevelBlocks(*env);
        QX5_LoadResult loaded = QX5_BlocksSerializer::LoadCode(options.load, *env);
        // As the menu's Load does, so the picture shows what the child would see.
        if (loaded.blocksAdded > 0)
            QX5_BringIntoView::AddedSince(*env, before);
        if (loaded.status == QX5_LoadResult::Status::Missing || loaded.status == QX5_LoadResult::Status::Unreadable)
            return UsageError(loaded.error);
        if (!loaded)
            return Failure(loaded.error);
        for (int i = 0; i < kMaxSettleFrames && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
            world.Step(options.dtSeconds);
    }
    if (options.play) {
        QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get();
        if (!manager)
            return UsageError("--play needs a scene with an execution manager; \"" + world.SceneName() + "\" has none");
        manager->Play();
    }
    return std::nullopt;
}

std::optional<int> WriteTree(const std::string& path, const World& world)
{
    std::ofstream tree(path, std::ios::binary);
    tree << DumpJson(ObjectTree(world), 2) << '\n';
    if (!tree)
        return Failure("could not write the tree \"" + path + "\"");
    return std::nullopt;
}

} // namespace

int RunScreenshotCommand(int argc, char** argv)
{
    ScreenshotOptions options;
    if (std::string error = ParseOptions(argc, argv, options); !error.empty())
        return UsageError(error);
    std::error_code fileError;
    if (!options.load.empty() && !std::filesystem::is_regular_file(options.load, fileError))
        return UsageError("cannot read the code file \"" + options.load + "\"");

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
    if (!renderer)
        return Failure(error);
    World world;
    std::string scene = options.scene.empty() ? DefaultSceneName() : options.scene;
    if (!world.LoadSceneNow(scene))
        return UsageError("no scene is registered as \"" + scene + "\"");
    if (!options.load.empty() || options.play)
        if (std::optional<int> exitCode = PrepareProgram(options, world))
            return *exitCode;

    SceneRenderer drawer;
    int frame = 0;
    world.SetDrawStep([&] {
        if (frame == options.frames)
            drawer.Draw(*renderer, world);
    });
    for (frame = 1; frame <= options.frames; ++frame) {
        script.Apply(frame, world.GetInput());
        world.Step(options.dtSeconds);
    }
    world.SetDrawStep(nullptr);

    if (!renderer->SavePng(options.out, error))
        return Failure(error);
    if (!options.treeFile.empty())
        if (std::optional<int> exitCode = WriteTree(options.treeFile, world))
            return *exitCode;
    return kExitOk;
}

} // namespace qx5::app
