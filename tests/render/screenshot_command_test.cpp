// qx5 screenshot end to end: the executable builds the demo scene headless, replays an input
// script, writes the picture and the object tree, and refuses what it cannot do yet.
#include "reference_image.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qx5 {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own directory for scripts, pictures and error text. A test writes its input
// files with Write, starts the executable with Run, then reads the results through Tree or
// LoadPng.
class ScreenshotCommandTest : public ::testing::Test {
protected:
    ScreenshotCommandTest()
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // files. The current test is already set when gtest constructs the fixture, so its name
        // can be used here.
        _dir = fs::temp_directory_path() / ("qx5_screenshot_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    ~ScreenshotCommandTest() override { fs::remove_all(_dir); }

    fs::path File(const std::string& name) const { return _dir / name; }

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Run starts the process that reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }

    // Runs `qx5 screenshot <arguments>`; returns the exit code, standard error in _errors.
    int Run(const std::string& arguments)
    {
        // Paths are quoted because the shell splits the command at spaces. The arguments are
        // pasted in as they are, so callers must quote their own paths. The redirection empties
        // errors.txt on each run, so _errors holds only the last run's output.
        std::string command = std::string("\"") + QX5_BINARY + "\" screenshot --data-dir \"" + _dir.string() + "\" "
            + arguments + " 2> \"" + File("errors.txt").string() + "\"";
        int status = std::system(command.c_str());
        std::ifstream errors(File("errors.txt"));
        std::stringstream text;
        text << errors.rdbuf();
        _errors = text.str();
        // std::system returns a wait status, not the exit code itself. A command that did not exit
        // normally gives -1, which matches neither the 0 nor the 2 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A tree file that is absent or malformed makes parse throw, which gtest reports as a failure
    // of the test.
    json Tree(const std::string& name) const
    {
        std::ifstream in(File(name));
        return json::parse(in);
    }

    // Returns the first entry with this path, or null. The pointer leads into the given tree, so
    // the tree must outlive it, and every entry looked at must have a "path".
    static const json* FindObject(const json& tree, const std::string& path)
    {
        for (const json& entry : tree)
            if (entry["path"] == path)
                return &entry;
        return nullptr;
    }

    fs::path _dir;
    std::string _errors;
};

TEST_F(ScreenshotCommandTest, DrawsTheGridAndTheSpacecraft)
{
    ASSERT_EQ(Run("--scene QX5DemoScene --size 480x270 --out \"" + File("demo.png").string() + "\""), 0) << _errors;
    std::string error;
    Picture picture = LoadPng(File("demo.png"), error);
    ASSERT_FALSE(picture.Empty()) << error;
    EXPECT_EQ(picture.width, 480);
    EXPECT_EQ(picture.height, 270);
    // A mismatch saves the drawn picture relative to the working directory, not in _dir, so it is
    // still there after the fixture removes its files.
    test::ExpectMatchesReference(picture, "world_grid_spacecraft");
}

// A "keys" list stays in force until a later entry gives another one, which is why frame 61 needs
// an empty list to let go of the arrow. Frame 71 has no "keys", so Space is still down in that
// frame.
TEST_F(ScreenshotCommandTest, ReplaysHeldKeysFrameByFrame)
{
    // Up held for frames 1..30 (2 units a second: 1 unit), right for 31..60 (90 degrees a
    // second: 45 degrees), then Space at frame 70 fires a projectile.
    Write("input.json", R"([
        { "frame": 1, "keys": ["UpArrow"] },
        { "frame": 31, "keys": ["RightArrow"] },
        { "frame": 61, "keys": [] },
        { "frame": 70, "keys": ["Space"], "pointer": [10, 20], "press": [0] },
        { "frame": 71, "release": [0], "text": "ignored by this scene" }
    ])");
    ASSERT_EQ(Run("--scene QX5DemoScene --size 64x36 --frames 72 --input \"" + File("input.json").string()
                  + "\" --out \"" + File("shot.png").string() + "\" --tree \"" + File("tree.json").string() + "\""),
        0)
        << _errors;
    json tree = Tree("tree.json");
    const json* ship = FindObject(tree, "Spacecraft");
    ASSERT_NE(ship, nullptr) << tree.dump(2);
    EXPECT_EQ((*ship)["components"], json::array({ "MeshRenderer", "DemoPilot" }));
    EXPECT_EQ((*ship)["active"], true);
    EXPECT_EQ((*ship)["activeInHierarchy"], true);
    // The ship moved along z before it turned, so x stays 0. The later 45-degree turn shows only
    // in forward, whose x and z are both sin 45° = 0.7071.
    EXPECT_NEAR((*ship)["position"][2].get<float>(), 1.0f, 1e-3f);
    EXPECT_NEAR((*ship)["position"][0].get<float>(), 0.0f, 1e-3f);
    EXPECT_NEAR((*ship)["forward"][0].get<float>(), 0.7071f, 1e-3f);
    EXPECT_NEAR((*ship)["forward"][2].get<float>(), 0.7071f, 1e-3f);

    const json* shot = FindObject(tree, "Projectile");
    ASSERT_NE(shot, nullptr) << "Space at frame 70 fires once";
    EXPECT_GT((*shot)["position"][0].get<float>(), 1.0f) << "ahead of the turned ship";
    int projectiles = 0;
    for (const json& entry : tree) {
        EXPECT_TRUE(entry.contains("name") && entry.contains("components") && entry.contains("activeInHierarchy"));
        projectiles += entry["name"] == "Projectile" ? 1 : 0;
    }
    EXPECT_EQ(projectiles, 1) << "a key held over two frames is one press";
}

TEST_F(ScreenshotCommandTest, RefusesWhatItCannotDo)
{
    // All three scripts are well-formed JSON, so the refusal has to come from checking their
    // content, not from the parser.
    Write("bad_key.json", R"([{ "frame": 1, "keys": ["Spacebar"] }])");
    Write("bad_frame.json", R"([{ "frame": 0 }])");
    Write("bad_field.json", R"([{ "frame": 1, "presss": [0] }])");
    struct Case {
        const char* name;
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        { "loading a missing code file", "--load program.QX5", "\"program.QX5\"" },
        { "playing a scene without programs", "--scene QX5DemoScene --play", "\"QX5DemoScene\"" },
        { "an unknown scene", "--scene NoSuchScene", "\"NoSuchScene\"" },
        { "a malformed size", "--size 640by480", "\"640by480\"" },
        { "an unknown key", "--input \"" + File("bad_key.json").string() + "\"", "\"Spacebar\"" },
        { "frame zero", "--input \"" + File("bad_frame.json").string() + "\"", "frame number from 1" },
        { "a misspelt field", "--input \"" + File("bad_field.json").string() + "\"", "\"presss\"" },
        { "an unknown option", "--fast", "\"--fast\"" },
    };
    // Every case must exit with 2, quote or name the offending part on standard error, and leave
    // no picture. The cases can share one output name because none of them may create it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.arguments + " --out \"" + File("never.png").string() + "\""), 2);
        EXPECT_NE(_errors.find(c.message), std::string::npos) << _errors;
        EXPECT_FALSE(fs::exists(File("never.png")));
    }
}

} // namespace
} // namespace qx5
