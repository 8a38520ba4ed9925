/*
 * Checks how the data folder is chosen, taken from the command line and created. Choose ranks
 * three given values without touching the disk, ParseDataDirOption cuts the option out of argv and
 * stores its folder, and Path returns the folder in force and creates it. The stored folder is
 * process-wide and outranks the environment, so tests that may set it clear it again with an empty
 * path.
 */
#include "engine/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace qx5 {
namespace {

namespace fs = std::filesystem;

// An explicit folder is used exactly as given, while the fallbacks add their own tail: "/u/xdg"
// becomes "/u/xdg/qx5" and "/u/kid" becomes "/u/kid/.local/share/qx5". An empty string stands for
// an unset variable, and with nothing to go on the result is an empty path.
TEST(DataFolderTest, ChoosesExplicitThenXdgThenHome)
{
    struct Case {
        const char* name;
        fs::path explicitPath;
        std::string xdg;
        std::string home;
        fs::path expected;
    };
    const Case cases[] = {
        { "explicit wins over both", "given/dir", "/u/xdg", "/u/kid", "given/dir" },
        { "XDG_DATA_HOME over home", "", "/u/xdg", "/u/kid", "/u/xdg/qx5" },
        { "home when XDG_DATA_HOME is unset", "", "", "/u/kid", "/u/kid/.local/share/qx5" },
        { "relative XDG_DATA_HOME is ignored", "", "relative/xdg", "/u/kid", "/u/kid/.local/share/qx5" },
        { "nothing usable", "", "", "", "" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFolder::Choose(c.explicitPath, c.xdg, c.home), c.expected);
    }
}

TEST(DataFolderTest, OptionFolderIsUsedAndCreatedOnFirstUse)
{
    // mkdtemp writes the real name over the X's in place, so this string must be writable and
    // names the created folder afterwards.
    std::string pattern = (fs::temp_directory_path() / "qx5-data-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = fs::path(pattern) / "nested" / "data";
    std::string option = "--data-dir=" + folder.string();
    std::string program = "qx5";
    char* argv[] = { program.data(), option.data(), nullptr };
    int argc = 2;

    ASSERT_EQ(ParseDataDirOption(argc, argv).error, "");
    // Parsing stores the folder but does not create it; the call to Path below makes both missing
    // levels.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    DataFolder::Set({});
    fs::remove_all(pattern);
}

// Restores one environment variable when the test ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : _name(name)
    {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name))
            _old = old;
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the literals used here do.
    const char* _name;
    // Empty when the variable was not set, so the destructor removes it again instead of leaving
    // it blank.
    std::optional<std::string> _old;
};

TEST(DataFolderTest, PathWithoutOptionFollowsTheEnvironment)
{
    std::string pattern = (fs::temp_directory_path() / "qx5-data-env-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const std::string xdg = (root / "xdg").string();
    const std::string home = (root / "home").string();
    struct Case {
        const char* name;
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        { "XDG_DATA_HOME set", xdg.c_str(), root / "xdg" / "qx5" },
        { "only HOME set", nullptr, root / "home" / ".local" / "share" / "qx5" },
    };
    // A folder left by an option would win over both variables.
    DataFolder::Set({});
    ScopedEnvironment homeVariable("HOME", home.c_str());
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scoped to one pass, so the old value is back before the next case. Path must read the
        // environment anew on each call, as nothing is set between the two cases.
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    fs::remove_all(root);
}

TEST(DataFolderTest, DataDirOptionIsTakenOutOfTheArguments)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> left;
        fs::path folder;
        bool error;
    };
    // The option and its value leave the arguments even when they give an error, and only the
    // exact name matches, so "--data-dirs" stays. With a separate value, five arguments become
    // three.
    const Case cases[] = {
        { "absent", { "qx5", "run", "a.qx5" }, { "qx5", "run", "a.qx5" }, "", false },
        { "separate value", { "qx5", "run", "--data-dir", "d", "a.qx5" }, { "qx5", "run", "a.qx5" }, "d", false },
        { "joined value", { "qx5", "--data-dir=d e", "run" }, { "qx5", "run" }, "d e", false },
        { "last one wins", { "qx5", "--data-dir", "a", "--data-dir=b" }, { "qx5" }, "b", false },
        { "missing value", { "qx5", "run", "--data-dir" }, { "qx5", "run" }, "", true },
        { "empty joined value", { "qx5", "--data-dir=" }, { "qx5" }, "", true },
        { "empty separate value", { "qx5", "run", "--data-dir", "", "a.qx5" }, { "qx5", "run", "a.qx5" }, "", true },
        { "similar option is kept", { "qx5", "--data-dirs", "x" }, { "qx5", "--data-dirs", "x" }, "", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // argv needs writable strings that stay alive during the call, and the case itself is
        // const.
        std::vector<std::string> storage = c.arguments;
        std::vector<char*> argv;
        for (auto& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int argc = int(storage.size());

        DataDirOption option = ParseDataDirOption(argc, argv.data());

        std::vector<std::string> left(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(left, c.left);
        // The closing null moves down with the shortened list, as code that walks argv to its null
        // expects.
        EXPECT_EQ(argv[argc], nullptr);
        EXPECT_EQ(option.folder, c.folder);
        EXPECT_EQ(!option.error.empty(), c.error) << option.error;
    }
    DataFolder::Set({});
}

} // namespace
} // namespace qx5
