// The app's start as a child meets it, end to end through qx5 screenshot input scripts on a data
// folder of the test's own: the consent dialog at the first launch, the scene chain by mouse, a
// second launch that skips the dialog; and the shell's options (--settings, --lang).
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

// Window pixels (origin bottom-left) of the 1280 x 720 screens: the consent dialog's Confirm,
// the main scene's Start, the programming scene's Back.
constexpr float kConfirm[] = { 640, 208 };
constexpr float kStart[] = { 640, 320 };
constexpr float kBack[] = { 896, 676 };
// Frames of 1/60 s: the main scene loads 1.5 s (90 frames) after the confirmation is delivered.
constexpr int kConfirmFrame = 5;
constexpr int kMainSceneFrame = kConfirmFrame + 2 + 90;

class ShellApp : public ::testing::Test {
protected:
    ShellApp()
    {
        _dir = fs::temp_directory_path() / ("qx5_shell_app_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    ~ShellApp() override { fs::remove_all(_dir); }

    fs::path File(const std::string& name) const { return _dir / name; }
    std::string Quoted(const std::string& name) const { return "\"" + File(name).string() + "\""; }

    // Runs `qx5 screenshot --data-dir DIR <arguments>` writing the tree; the exit code.
    int Run(const std::string& arguments)
    {
        fs::remove(File("tree.json"));
        std::string command = std::string("\"") + QX5_BINARY + "\" screenshot --data-dir \"" + (_dir / "data").string() + "\" " + arguments
            + " --out " + Quoted("shot.png") + " --tree " + Quoted("tree.json") + " 2> " + Quoted("errors.txt");
        int status = std::system(command.c_str());
        std::ifstream errors(File("errors.txt"));
        std::stringstream text;
        text << errors.rdbuf();
        _errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The app from its splash for `frames` frames with the script; the tree, null on failure.
    json Launch(const json& script, int frames)
    {
        std::ofstream(File("input.json")) << script.dump();
        int status = Run("--scene SplashScene --frames " + std::to_string(frames) + " --input " + Quoted("input.json"));
        EXPECT_EQ(status, 0) << _errors;
        if (status != 0)
            return nullptr;
        std::ifstream in(File("tree.json"));
        return json::parse(in);
    }

    static bool Has(const json& tree, const std::string& path)
    {
        for (const json& entry : tree)
            if (entry["path"] == path)
                return true;
        return false;
    }
    static json Find(const json& tree, const std::string& path)
    {
        for (const json& entry : tree)
            if (entry["path"] == path)
                return entry;
        ADD_FAILURE() << "no object \"" << path << "\" in the tree";
        return json::object();
    }

    fs::path _dir;
    std::string _errors;
};

void Click(json& script, int frame, const float (&at)[2])
{
    script.push_back({ { "frame", frame }, { "pointer", { at[0], at[1] } }, { "press", { 0 } } });
    script.push_back({ { "frame", frame + 1 }, { "release", { 0 } } });
}

constexpr const char* kDialog = "PrivacyDialogCanvas(Clone)/PrivacyDialog";

TEST_F(ShellApp, FirstLaunchAsksConsentThenTheChainRunsAndASecondLaunchSkipsTheDialog)
{
    json tree = Launch(json::array(), 3);
    ASSERT_FALSE(tree.is_null());
    EXPECT_TRUE(Has(tree, kDialog)) << "the first launch shows the consent dialog";
    EXPECT_TRUE(Has(tree, std::string(kDialog) + "/Card/Confirm"));
    EXPECT_FALSE(Has(tree, "Velkor/ConfigEngine")) << "the network services start in the main scene, after consent";

    json confirm = json::array();
    Click(confirm, kConfirmFrame, kConfirm);
    tree = Launch(confirm, kMainSceneFrame - 5);
    ASSERT_FALSE(tree.is_null());
    EXPECT_FALSE(Has(tree, kDialog)) << "the dialog closes at once";
    EXPECT_FALSE(Has(tree, "Canvas/Start")) << "the main scene waits 1.5 s";

    // A fresh data folder, so this launch asks again; then the whole chain by mouse.
    fs::remove_all(_dir / "data");
    json chain = json::array();
    Click(chain, kConfirmFrame, kConfirm);
    Click(chain, kMainSceneFrame + 10, kStart);
    tree = Launch(chain, kMainSceneFrame + 20);
    ASSERT_FALSE(tree.is_null());
    EXPECT_TRUE(Has(tree, "Canvas/ProgrammingView/Viewport/ProgrammingEnv")) << "Start opens the programming scene";
    EXPECT_TRUE(Has(tree, "Velkor/UIEngine")) << "the root survives scene loads";
    // Back asks for a second tap before it leaves the program.
    Click(chain, kMainSceneFrame + 30, kBack);
    Click(chain, kMainSceneFrame + 35, kBack);
    tree = Launch(chain, kMainSceneFrame + 45);
    ASSERT_FALSE(tree.is_null());
    EXPECT_TRUE(Has(tree, "Canvas/Start")) << "Back lands in the main scene";
    EXPECT_FALSE(Has(tree, "Canvas/ProgrammingView"));

    // The consent is stored: a new process on the same data folder goes on without the dialog.
    tree = Launch(json::array(), kMainSceneFrame);
    ASSERT_FALSE(tree.is_null());
    EXPECT_FALSE(Has(tree, kDialog));
    EXPECT_TRUE(Has(tree, "Canvas/Start")) << "confirmed at once, main scene 1.5 s later";
}

TEST_F(ShellApp, LanguageFlagPicksTheLabels)
{
    struct Case {
        const char* flag;
        const char* start;
    };
    for (const Case& c : { Case { "--lang en", "Start" }, Case { "--lang zh", "开始" }, Case { "--lang=zh", "开始" } }) {
        SCOPED_TRACE(c.flag);
        ASSERT_EQ(Run(std::string("--scene MainScene --frames 2 ") + c.flag), 0) << _errors;
        std::ifstream in(File("tree.json"));
        json tree = json::parse(in);
        EXPECT_EQ(Find(tree, "Canvas/Start/Label")["text"], c.start);
    }
    EXPECT_EQ(Run("--scene MainScene --lang fr"), 2);
    EXPECT_NE(_errors.find("zh or en"), std::string::npos) << _errors;
}

TEST_F(ShellApp, SettingsFileIsReadStrictly)
{
    struct Case {
        const char* name;
        const char* text;
        int status;
        const char* error;
    };
    const Case cases[] = {
        { "valid", R"({"channel": "SANLIULING", "links": {"facebook": "https://example.org/fb"}, "enableAd": false})", 0, "" },
        { "unknown key", R"({"chanel": "HUAWEI"})", 2, "chanel" },
        { "unknown nested key", R"({"links": {"youtube": ""}})", 2, "youtube" },
        { "wrong type", R"({"enablePromote": "yes"})", 2, "enablePromote" },
        { "unknown channel", R"({"channel": "NOKIA"})", 2, "NOKIA" },
        { "not JSON", "{", 2, "settings" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(File("settings.json")) << c.text;
        EXPECT_EQ(Run("--scene MainScene --frames 1 --settings " + Quoted("settings.json")), c.status) << _errors;
        EXPECT_NE(_errors.find(c.error), std::string::npos) << _errors;
    }
    EXPECT_EQ(Run("--scene MainScene --settings " + Quoted("missing.json")), 2);
    EXPECT_NE(_errors.find("missing.json"), std::string::npos) << _errors;
}

} // namespace
