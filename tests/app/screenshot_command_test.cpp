// qx5 screenshot end to end on the app's scenes: scripted clicks, typing and held keys drive the
// input fixture's widgets and the object tree reports their state and placement; code files
// load into the programming scene and play.
#include "engine/math.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qx5::Vector2;

class ScreenshotCommand : public ::testing::Test {
protected:
    ScreenshotCommand()
    {
        _dir = fs::temp_directory_path() / ("qx5_app_screenshot_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    ~ScreenshotCommand() override { fs::remove_all(_dir); }

    fs::path File(const std::string& name) const { return _dir / name; }
    std::string Quoted(const std::string& name) const { return "\"" + File(name).string() + "\""; }

    // Runs `qx5 screenshot <arguments> --out shot.png --tree tree.json`; the exit code, standard
    // error in _errors.
    int Run(const std::string& arguments)
    {
        fs::remove(File("shot.png"));
        fs::remove(File("tree.json"));
        std::string command = std::string("\"") + QX5_BINARY + "\" screenshot --data-dir \"" + _dir.string() + "\" "
            + arguments + " --out " + Quoted("shot.png") + " --tree " + Quoted("tree.json") + " 2> " + Quoted("errors.txt");
        int status = std::system(command.c_str());
        std::ifstream errors(File("errors.txt"));
        std::stringstream text;
        text << errors.rdbuf();
        _errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the input fixture at sizePx with the script; the tree, or null when the run failed.
    json RunFixture(const std::string& sizePx, const json& script, int frames)
    {
        std::ofstream(File("input.json")) << script.dump();
        int status = Run("--scene QX5InputFixtureScene --size " + sizePx + " --frames " + std::to_string(frames)
            + " --input " + Quoted("input.json"));
        EXPECT_EQ(status, 0) << _errors;
        if (status != 0)
            return nullptr;
        std::ifstream in(File("tree.json"));
        return json::parse(in);
    }

    static json Find(const json& tree, const std::string& path)
    {
        if (tree.is_array())
            for (const json& entry : tree)
                if (entry["path"] == path)
                    return entry;
        ADD_FAILURE() << "no object \"" << path << "\" in the tree";
        return json::object();
    }

    fs::path _dir;
    std::string _errors;
};

// Appends script entries for a press at frame and the release in the next one, window pixels.
void Click(json& script, int frame, float x, float y)
{
    script.push_back({ { "frame", frame }, { "pointer", { x, y } }, { "press", { 0 } } });
    script.push_back({ { "frame", frame + 1 }, { "release", { 0 } } });
}

TEST_F(ScreenshotCommand, ScriptedInputEditsEveryWidget)
{
    // At 800 x 600 a canvas unit is a pixel and the canvas centre is (400, 300): the field's
    // centre is at y 450, the toggle's 375, the dropdown's 300 (its list opens below it, 40 px
    // rows: option 2 spans y 160..200), the button's 150.
    json script = json::array();
    Click(script, 2, 400, 450);
    script.push_back({ { "frame", 5 }, { "text", "hello" } });
    script.push_back({ { "frame", 6 }, { "keys", { "Return" } } });
    script.push_back({ { "frame", 7 }, { "keys", json::array() } });
    Click(script, 9, 400, 375);
    Click(script, 12, 400, 300);
    Click(script, 15, 400, 180);
    Click(script, 18, 400, 150);
    Click(script, 21, 400, 150);
    // Space held for frames 24..33; the pointer-only entry between must not release it.
    script.push_back({ { "frame", 24 }, { "keys", { "Space" } } });
    script.push_back({ { "frame", 28 }, { "pointer", { 10, 10 } } });
    script.push_back({ { "frame", 34 }, { "keys", json::array() } });
    json tree = RunFixture("800x600", script, 36);
    ASSERT_FALSE(tree.is_null());

    struct Case {
        const char* path;
        const char* field;
        json expected;
    };
    const Case cases[] = {
        { "Canvas/Name", "text", "hello" },
        { "Canvas/Name/Text", "text", "hello" },
        { "Canvas/Sound", "value", true },
        { "Canvas/Level", "value", 2 },
        { "Canvas/Level/Label", "text", "Hard" },
        { "Canvas/Clicks", "text", "2" },
        { "Canvas/Space Frames", "text", "10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Find(tree, c.path)[c.field], c.expected);
    }
    for (const json& entry : tree)
        EXPECT_FALSE(entry["path"].get<std::string>().starts_with("Dropdown List")) << "the list closes after the choice";
}

TEST_F(ScreenshotCommand, RectsFollowTheCanvasScale)
{
    // The fixture's canvas matches an 800-unit-wide reference by width: scale = width / 800.
    // Each run clicks the button where the scaled layout puts it, so the script's pointer is
    // in window pixels too.
    struct Case {
        const char* size;
        float widthPx, heightPx, scale;
    };
    const Case cases[] = {
        { "800x600", 800, 600, 1 },
        { "400x300", 400, 300, 0.5f },
        { "1600x1000", 1600, 1000, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        float centreX = c.widthPx / 2, centreY = c.heightPx / 2;
        json script = json::array();
        Click(script, 2, centreX, centreY - 150 * c.scale);
        json tree = RunFixture(c.size, script, 3);
        ASSERT_FALSE(tree.is_null());
        EXPECT_EQ(Find(tree, "Canvas")["rect"], json::array({ 0, 0, c.widthPx, c.heightPx }));
        json field = Find(tree, "Canvas/Name");
        EXPECT_EQ(field["rect"], json::array({ centreX - 100 * c.scale, centreY + 130 * c.scale, 200 * c.scale, 40 * c.scale }));
        EXPECT_EQ(field["worldPosition"], json::array({ centreX, centreY + 150 * c.scale }));
        EXPECT_EQ(Find(tree, "Canvas/Clicks")["text"], "1");
    }
}

TEST_F(ScreenshotCommand, LoadsACodeFileAndPlaysIt)
{
    // run_play.QX5 sets score#1 to 2 and adds 3 to it (an operator tree three levels deep),
    // then moves forward by it and shoots: 5 units in 30 frames once played.
    const std::string file = "\"" QX5_SOURCE_DIR "/tests/app/run_play.QX5\"";
    const std::string stack = "Canvas/ProgrammingView/Viewport/ProgrammingEnv/Block Ins WhenPlayClicked/Section 0/Body/";
    struct Case {
        const char* name;
        std::string arguments;
        float distance;
    };
    const Case cases[] = {
        { "loaded", "--load " + file, 0 },
        { "loaded and played", "--load " + file + " --play --frames 30", 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(c.arguments), 0) << _errors;
        std::ifstream in(File("tree.json"));
        json tree = json::parse(in);
        EXPECT_EQ(Find(tree, stack + "Block Ins SetVariable/Section 0/Header/InputField")["text"], "2");
        EXPECT_EQ(Find(tree, stack + "Block Ins SetVariable/Section 0/Header/Dropdown/Label")["text"], "score#1");
        // Present only once every restore routine has run.
        Find(tree, stack + "Block Ins AddVariable/Section 0/Header/Block Op Sum/Section 0/Header/Block Op Variable");
        EXPECT_NEAR(Find(tree, "Spacecraft")["position"][2].get<float>(), c.distance, 1e-3f);
    }
}

// Appends a press at from, eight moves to to (one frame each) and the release, from frame on.
void DragPath(json& script, int frame, Vector2 from, Vector2 to)
{
    script.push_back({ { "frame", frame }, { "pointer", { from.x, from.y } } });
    script.push_back({ { "frame", frame + 1 }, { "press", { 0 } } });
    for (int i = 1; i <= 8; ++i) {
        Vector2 at = from + (to - from) * (float(i) / 8);
        script.push_back({ { "frame", frame + 1 + i }, { "pointer", { at.x, at.y } } });
    }
    script.push_back({ { "frame", frame + 10 }, { "release", { 0 } } });
}

// The editor by a script at 1280 x 720, where a canvas unit is a pixel: the starting trigger
// dragged onto the 3D stage is thrown away; a drag on the empty background pans the program;
// a wheel notch scrolls it by a row of blocks (50 units).
TEST_F(ScreenshotCommand, ScriptedEditorDiscardsOverTheStagePansAndScrolls)
{
    json script = json::array();
    // The trigger's corner lies 60 units in and down from the programming area's top-left (455, 720).
    DragPath(script, 2, { 525, 650 }, { 1070, 400 });
    // Eight steps of (-10, 8): the drag begins after the first, which passes the 10-pixel threshold.
    DragPath(script, 20, { 700, 200 }, { 620, 264 });
    script.push_back({ { "frame", 40 }, { "scroll", { 0, -1 } } });
    std::ofstream(File("input.json")) << script.dump();
    ASSERT_EQ(Run("--scene QX5SampleScene --size 1280x720 --frames 45 --input " + Quoted("input.json")), 0) << _errors;
    std::ifstream in(File("tree.json"));
    json tree = json::parse(in);
    const std::string env = "Canvas/ProgrammingView/Viewport/ProgrammingEnv";
    for (const json& entry : tree)
        EXPECT_NE(entry["path"].get<std::string>().rfind(env + "/Block Ins WhenPlayClicked", 0), 0u) << entry["path"];
    json rect = Find(tree, env)["rect"];
    EXPECT_NEAR(rect[0].get<float>(), 455 - 70, 2) << "panned left with the pointer";
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>(), 720 + 56 + 50, 2) << "panned up, then one notch";
}

TEST_F(ScreenshotCommand, RefusesProgramsItCannotRun)
{
    const std::string file = "\"" QX5_SOURCE_DIR "/tests/app/run_play.QX5\"";
    struct Case {
        const char* name;
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        { "a missing code file", "--load " + Quoted("missing.QX5"), "missing.QX5\"" },
        { "loading without a programming environment", "--scene QX5DemoScene --load " + file, "\"QX5DemoScene\" has none" },
        { "playing without an execution manager", "--scene QX5DemoScene --play", "\"QX5DemoScene\" has none" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.arguments), 2);
        EXPECT_NE(_errors.find(c.message), std::string::npos) << _errors;
        EXPECT_FALSE(fs::exists(File("shot.png")));
    }
}

} // namespace
