// qx5 run FILE.QX5: loads a code file into the programming scene headless, presses Play, steps
// a fixed number of frames and prints a JSON report of the program's effects.
//
//   setup        the scene is built (without its starting trigger, so only the file runs)
//   frame 1      the scene's first frame; then the file is loaded
//   settling     frames until every restore routine has ended (one per nesting level);
//                they are not counted
//   Play         the execution manager's Play; then frames 1..N of the report, each of the
//                fixed frame time; --hold and --joystick count these frames from 1
//   --slow       slow motion is on from Play, as with the window's "Slow" toggle
#include "commands.h"

#include "content/content_registry.h"
#include "content/programming_scene.h"
#include "content/programming_scene_instructions.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/engine.h"
#include "engine/json_text.h"
#include "engine/key_code.h"
#include "engine/mesh_renderer.h"
#include "instructions/qx5_audio_manager.h"
#include "instructions/qx5_target_object_spacecraft_3d.h"
#include "instructions/qx5_variables_manager.h"
#include "instructions/qx5_virtual_joystick.h"
#include "instructions/qx5_virtual_joystick_button.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"
#include "runtime/qx5_execution_manager.h"
#include "studio/slow_motion.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace qx5;
using Json = nlohmann::ordered_json;

namespace {

// Returned both when the check before loading fails and when the loader itself reports the file as
// Missing or Unreadable; other load failures give kExitLoadError.
constexpr int kExitMissingFile = 2;
constexpr int kExitLoadError = 3;
constexpr int kExitSaveError = 4;
// Settling takes one frame per nesting level; a file deeper than this is not a program.
constexpr int kMaxSettleFrames = 1000;

// One held input over a range of report frames, both ends inclusive. The same struct serves keys
// and joystick slots, so the list it is stored in decides what code means.
struct Hold {
    int code { 0 }; // a key code, or a joystick slot
    int from { 1 };
    int to { 1 };
};

struct RunOptions {
    std::string file;
    int frames { 60 };
    float dtSeconds { 1.0f / 60.0f };
    std::vector<Hold> keys;
    std::vector<Hold> joystick;
    // Without a value the random generator is left unseeded by this command, so zero remains
    // usable as a real seed.
    std::optional<std::uint64_t> seed;
    bool play { true };
    bool trace { false };
    bool slow { false };
    // Empty means nothing is written; ParseOptions refuses an empty name, so the two cases cannot
    // be confused.
    std::string save;
};

// Parses "FROM-TO" and writes the outputs only on success. For "3-10" the first strtol stops at
// the dash, the second starts just after it and must reach the end of the text, giving 3 and 10.
bool ParseRange(const std::string& text, int& from, int& to)
{
    char* end = nullptr;
    long first = std::strtol(text.c_str(), &end, 10);
    if (*end != '-')
        return false;
    long last = std::strtol(end + 1, &end, 10);
    // An absent second number needs no check of its own: "5-" parses as 5 and 0, and 0 is below 5.
    // The upper limit keeps both values, and the later to + 1, inside an int.
    if (*end != 0 || first < 1 || last < first || last > 100000000)
        return false;
    from = int(first);
    to = int(last);
    return true;
}

// "KEY:FROM-TO" with a key of the key list, or a joystick slot by number or button name.
std::string ParseHold(const std::string& flag, const std::string& text, RunOptions& options)
{
    // Splits at the last colon, so the range is always the final part and the name may be anything
    // before it.
    size_t colon = text.rfind(':');
    Hold hold;
    if (colon == std::string::npos || !ParseRange(text.substr(colon + 1), hold.from, hold.to))
        return "expected " + flag + " as NAME:FROM-TO with frames counted from 1, got \"" + text + "\"";
    std::string name = text.substr(0, colon);
    if (flag == "--hold") {
        std::optional<KeyCode> key = KeyCodeFromName(name);
        if (!key)
            return "unknown key \"" + name + "\" (names as in the key list, e.g. Space, A, UpArrow)";
        hold.code = int(*key);
        options.keys.push_back(hold);
        return {};
    }
    static const char* const kButtonNames[QX5_VirtualJoystick::kSlotCount] = { "Up", "Down", "Left", "Right", "A", "B" };
    // Stays at -1 unless a slot matches. Slot 4 is chosen by "4" or "A"; the comparison is exact,
    // so "a" and "04" are refused. A stored code is therefore a valid index into the joystick's
    // keys.
    hold.code = -1;
    for (int slot = 0; slot < QX5_VirtualJoystick::kSlotCount; ++slot)
        if (name == std::to_string(slot) || name == kButtonNames[slot])
            hold.code = slot;
    if (hold.code < 0)
        return "expected a joystick slot 0 to 5 (Up, Down, Left, Right, A, B), got \"" + name + "\"";
    options.joystick.push_back(hold);
    return {};
}

// Fills options from left to right and returns an empty string, or the first error found. A
// repeated single-value flag overwrites the earlier one, while each --hold and --joystick adds an
// entry.
std::string ParseOptions(int argc, char** argv, RunOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        std::string text;
        // Advances i past the value, so the main loop does not read it again as a flag. Whatever
        // follows is taken as it is: "--save --trace" names a file "--trace" and leaves tracing
        // off.
        auto value = [&] {
            if (i + 1 >= argc)
                return false;
            text = argv[++i];
            return true;
        };
        char* end = nullptr;
        if (flag == "--no-play") {
            options.play = false;
        } else if (flag == "--trace") {
            options.trace = true;
        } else if (flag == "--slow") {
            options.slow = true;
        } else if (flag == "--frames" || flag == "--dt" || flag == "--hold" || flag == "--joystick" || flag == "--seed" || flag == "--save") {
            if (!value())
                return "expected a value after " + flag;
            if (flag == "--frames") {
                long frames = std::strtol(text.c_str(), &end, 10);
                // The empty text must be refused explicitly, because strtol turns it into 0, which
                // is a valid frame count here.
                if (*end != 0 || text.empty() || frames < 0 || frames > 100000000)
                    return "expected --frames to be a whole number from 0, got \"" + text + "\"";
                options.frames = int(frames);
            } else if (flag == "--dt") {
                float dt = std::strtof(text.c_str(), &end);
                // Written as !(dt > 0) so that NaN is refused too, as it fails every comparison.
                // Empty text parses as 0 and is caught by the same test.
                if (*end != 0 || !(dt > 0) || dt > 10)
                    return "expected --dt to be seconds above 0, got \"" + text + "\"";
                options.dtSeconds = dt;
            } else if (flag == "--seed") {
                unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
                if (*end != 0 || text.empty())
                    return "expected --seed to be a whole number, got \"" + text + "\"";
                options.seed = seed;
            } else if (flag == "--save") {
                if (text.empty())
                    return "expected a file after --save, got an empty name";
                options.save = text;
            } else if (std::string error = ParseHold(flag, text, options); !error.empty()) {
                return error;
            }
        } else if (!flag.starts_with("--") && options.file.empty()) {
            options.file = flag;
        } else {
            return "unknown option \"" + flag + "\"";
        }
    }
    if (options.file.empty())
        return "expected a code file: qx5 run FILE.QX5 [options]";
    return {};
}

// Prints to stderr, apart from the JSON on stdout, and returns the code so that callers can report
// and leave in one statement.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "qx5 run: %s\n", message.c_str());
    return app::kExitUsage;
}

Json Vector(Vector3 v) { return Json::array({ v.x, v.y, v.z }); }

// The scene the runner builds: the shared programming scene with its editor, minus the
// starting trigger, and with a drag-and-drop manager even when no editor part brings one,
// since loading drops operations into inputs through it.
ProgrammingScene BuildRunnerScene(World& world)
{
    RegisterContent();
    AddInstructionsSceneParts();
    // An empty part under this name is how the starting trigger is left out. It has to be
    // registered before BuildProgrammingScene runs, like the part below.
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", [](ProgrammingScene&) { });
    AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Drag and drop for loading", [](ProgrammingScene& scene) {
        // Inactive objects are searched as well, so a manager that exists but is switched off does
        // not get a second one beside it.
        if (scene.world->FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes))
            return;
        auto manager = GameObject::Make("DragDropManager");
        manager->AddComponent<QX5_DragDropManager>();
        scene.world->Spawn(std::move(manager));
    });
    return BuildProgrammingScene(world);
}

// Counts projectiles: copies of the spacecraft's projectile template at the top level.
class ProjectileCounter {
public:
    // Reads the template's name once. With no shooter component or no bullet the name stays empty,
    // and Scan then reports 0 instead of matching every object, since every name starts with an
    // empty prefix.
    explicit ProjectileCounter(World& world, GameObject& spacecraft) : _world(world)
    {
        if (auto* shooter = spacecraft.GetComponent<QX5_TargetObjectSpacecraft3D>())
            if (GameObject* bullet = shooter->Bullet())
                _bullet = bullet->Name();
    }
    // Call after every frame; returns how many are alive now.
    int Scan()
    {
        int alive = 0;
        if (_bullet.empty())
            return 0;
        // Matches by prefix, so a copy whose name adds a suffix to the template's still counts. A
        // projectile that appears and is destroyed between two scans is not seen.
        for (const auto& object : _world.TopLevel())
            if (!object->IsDestroyed() && object->Name().starts_with(_bullet)) {
                ++alive;
                // Packs index and generation into one key: index 2 with generation 1 becomes
                // 0x200000001. The set ignores a projectile already seen in an earlier frame,
                // while the same index with another generation counts as a new one.
                _seen.insert((std::uint64_t(object->HandleIndex()) << 32) | object->HandleGeneration());
            }
        return alive;
    }
    [[nodiscard]] int Total() const { return int(_seen.size()); }

private:
    World& _world;
    std::string _bullet;
    std::set<std::uint64_t> _seen;
};

// Must run before the step of the same frame. A hold of 3-5 presses before frame 3 and releases
// before frame 6, so frames 3, 4 and 5 see it down; if the run ends at frame 5, no release is
// sent.
void ApplyInputs(const RunOptions& options, int frame, World& world)
{
    for (const Hold& hold : options.keys) {
        if (frame == hold.from)
            world.GetInput().QueueKey(KeyCode(hold.code), true);
        if (frame == hold.to + 1)
            world.GetInput().QueueKey(KeyCode(hold.code), false);
    }
    // Looked up after the keys are handled, so --hold works in a scene without a joystick.
    QX5_VirtualJoystick* joystick = QX5_VirtualJoystick::instance.Get();
    if (!joystick)
        return;
    for (const Hold& hold : options.joystick)
        if (QX5_VirtualJoystickButton* button = joystick->keys[size_t(hold.code)].Get()) {
            if (frame == hold.from)
                button->isPressed = true;
            if (frame == hold.to + 1)
                button->isPressed = false;
        }
}

// Gathers the state after the last frame. The scene is not const because the block list is
// refreshed here before it is counted.
Json Report(int frames, ProgrammingScene& scene, ProjectileCounter& projectiles, int alive)
{
    Json report;
    report["frames"] = frames;
    Json variables = Json::array();
    if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
        for (const auto& [name, value] : store->Variables())
            variables.push_back({ { "name", name }, { "value", value } });
    report["variables"] = variables;
    GameObject& target = *scene.spacecraft;
    // White is reported when the target has no renderer or no material.
    Color color = Color::White();
    if (auto* renderer = target.GetComponent<MeshRenderer>())
        if (const Material* material = renderer->MaterialCount() > 0 ? renderer->SharedMaterial(0) : nullptr)
            color = material->MainColor();
    report["target"] = { { "position", Vector(target.Position()) }, { "forward", Vector(target.Forward()) },
        { "up", Vector(target.Up()) }, { "color", Json::array({ color.r, color.g, color.b, color.a }) } };
    report["shots"] = projectiles.Total();
    report["projectiles"] = alive;
    report["sounds"] = QX5_AudioManager::History();
    Json stacks = Json::array();
    if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
        for (const Ref<I_QX5_BlocksStack>& stackRef : manager->BlocksStacksArray())
            if (I_QX5_BlocksStack* stack = stackRef.Get()) {
                // The stack is reached through an interface, so the owner's name needs a cast to
                // Component; if that fails, the trigger name is empty.
                auto* component = dynamic_cast<Component*>(stack);
                stacks.push_back({ { "trigger", component ? component->Owner().Name() : std::string() },
                    { "active", stack->IsActive() }, { "pointer", stack->Pointer() },
                    { "length", stack->InstructionsArray().size() } });
            }
    report["stacks"] = stacks;
    scene.programmingEnv->UpdateBlocksList();
    report["blocks"] = scene.programmingEnv->BlocksList().size();
    Json log = Json::array();
    // The history was cleared before the scene was built, so warnings and errors from building and
    // loading appear here too. They do not change the exit code.
    for (const LogEntry& entry : Log::History())
        if (entry.level != LogLevel::Message)
            log.push_back(std::string(LogLevelName(entry.level)) + ": " + entry.message);
    report["log"] = log;
    return report;
}

} // namespace

namespace qx5::app {

// Runs the phases in order: parse, check the file, build, load, settle, save, Play, frames,
// report. Each failure returns its own exit code before anything is printed to stdout by this
// function.
int RunRunCommand(int argc, char** argv)
{
    RunOptions options;
    if (std::string error = ParseOptions(argc, argv, options); !error.empty())
        return UsageError(error);
    std::error_code fileError;
    // The error_code overload reports trouble by returning false instead of throwing. Opening the
    // stream also catches a regular file that exists but cannot be read.
    if (!std::filesystem::is_regular_file(options.file, fileError) || !std::ifstream(options.file, std::ios::binary)) {
        std::fprintf(stderr, "qx5 run: cannot read the code file \"%s\"\n", options.file.c_str());
        return kExitMissingFile;
    }
    Log::SetQuiet(true);
    Log::ClearHistory();
    // Seeded before the scene is built, so random numbers drawn during building and settling come
    // from the seed as well.
    if (options.seed)
        Random::Seed(*options.seed);

    World world;
    ProgrammingScene scene = BuildRunnerScene(world);
    world.Step(options.dtSeconds);
    QX5_LoadResult loaded = QX5_BlocksSerializer::LoadCode(options.file, *scene.programmingEnv);
    // Tested before the general failure below, which would otherwise turn these two cases into
    // kExitLoadError.
    if (loaded.status == QX5_LoadResult::Status::Missing || loaded.status == QX5_LoadResult::Status::Unreadable) {
        std::fprintf(stderr, "qx5 run: %s\n", loaded.error.c_str());
        return kExitMissingFile;
    }
    if (!loaded) {
        std::fprintf(stderr, "qx5 run: %s\n", loaded.error.c_str());
        return kExitLoadError;
    }
    // Stops as soon as no restore is pending; the cap bounds the wait. These steps use the same
    // frame time but do not advance the report's frame count.
    for (int i = 0; i < kMaxSettleFrames && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
        world.Step(options.dtSeconds);
    // Saved after settling, so nested blocks restored over several frames are included, and before
    // Play, so the program's own effects are not.
    if (!options.save.empty())
        if (QX5_SaveResult saved = QX5_BlocksSerializer::SaveCode(options.save, *scene.programmingEnv); !saved.ok) {
            std::fprintf(stderr, "qx5 run: %s\n", saved.error.c_str());
            return kExitSaveError;
        }

    // Drops sounds recorded while building and loading, leaving the report with those from Play
    // onwards.
    QX5_AudioManager::ClearHistory();
    ProjectileCounter projectiles(world, *scene.spacecraft);
    if (options.slow)
        if (auto* slow = world.FindObjectOfType<SlowMotion>(IncludeInactive::Yes))
            slow->SetMode(SlowMotion::Mode::Slow);
    if (options.play)
        if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
            manager->Play();
    // With --frames 0 the loop is skipped, and the report shows the state right after Play with no
    // projectiles counted.
    int alive = 0;
    for (int frame = 1; frame <= options.frames; ++frame) {
        ApplyInputs(options, frame, world);
        world.Step(options.dtSeconds);
        // Scanned in every frame, not only the last, because the total depends on catching
        // projectiles that are gone by the end.
        alive = projectiles.Scan();
        if (options.trace) {
            Json line { { "frame", frame }, { "position", Vector(scene.spacecraft->Position()) },
                { "forward", Vector(scene.spacecraft->Forward()) } };
            std::printf("%s\n", DumpJson(line).c_str());
        }
    }
    std::printf("%s\n", DumpJson(Report(options.frames, scene, projectiles, alive)).c_str());
    return kExitOk;
}

} // namespace qx5::app
