/*
 * Tests the key-value settings store against a real SQLite file in a temporary folder made fresh
 * for each test. Settings are opened on the folder, written, and often closed and reopened so that
 * values have to come from disk. Other tests use the store before any file is open, kill a process
 * right after it writes, and damage the file to see it moved aside and replaced by an empty one.
 * The store is global, so each test must end with it closed.
 */
#include "engine/settings.h"

#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace qx5 {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place with a unique ending, so it needs a writable
        // string, and the folder name can be read from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "qx5-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        Log::ClearHistory();
    }

    // The database is closed before its folder is deleted, so the next test starts with no open
    // file.
    void TearDown() override
    {
        Settings::Close();
        fs::remove_all(_folder);
    }

    fs::path File() const { return _folder / "settings.sqlite"; }

    // Lists the damaged files that were set aside, which keep the database name with a suffix.
    // Directory order is unspecified, so callers must not rely on the order of the result.
    std::vector<fs::path> AsideFiles() const
    {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(_folder))
            if (entry.path().filename().string().starts_with("settings.sqlite.corrupt-"))
                found.push_back(entry.path());
        return found;
    }

    fs::path _folder;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes, zero bytes included. A file that cannot be opened gives an empty string.
    return { std::istreambuf_iterator<char>(in), {} };
}

void WriteFile(const fs::path& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream out(path, std::ios::binary | std::ios::out | mode);
    out << bytes;
}

// Starts from a fixed state, so a given size yields the same bytes on every run and a failure can
// be repeated. The unsigned arithmetic wraps around by definition.
std::string Garbage(size_t size)
{
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245 + 12345;
        // Takes higher bits of the state, because the lowest bits of such a generator repeat after
        // very few steps.
        c = char(state >> 16);
    }
    return bytes;
}

TEST_F(SettingsTest, ValuesRoundTripThroughTheFile)
{
    struct Case {
        const char* name;
        std::string key;
        // The type held here selects both the setter and the getter used for the case, so the
        // table mixes numbers and text without a separate flag.
        std::variant<int, std::string> value;
    };
    const Case cases[] = {
        { "zero", "zero", 0 },
        { "negative", "negative", -42 },
        { "largest int", "max", std::numeric_limits<int>::max() },
        { "smallest int", "min", std::numeric_limits<int>::min() },
        { "plain string", "config_text", std::string("{\"version\":3}") },
        { "empty string is not absent", "empty", std::string() },
        { "unicode key and value", "飞船 🚀", std::string("Привет, 宇宙 ✓") },
        { "key with quotes", "it's \"quoted\"", std::string("o'clock") },
        { "key that reads as SQL", "x'); DROP TABLE settings; --", 7 },
        { "empty key", "", std::string("value of the empty key") },
        { "string with a zero byte", "zero byte", std::string("a\0b", 3) },
    };
    ASSERT_TRUE(Settings::Open(_folder));
    for (auto& c : cases) {
        if (auto* number = std::get_if<int>(&c.value))
            Settings::SetInt(c.key, *number);
        else
            Settings::SetString(c.key, std::get<std::string>(c.value));
    }
    // Reopening reads everything back from the file rather than from anything cached.
    Settings::Close();
    ASSERT_TRUE(Settings::Open(_folder));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Settings::HasKey(c.key));
        // The fallbacks 99 and "default" match no stored value, so a value that was lost cannot
        // pass as one that was read.
        if (auto* number = std::get_if<int>(&c.value))
            EXPECT_EQ(Settings::GetInt(c.key, 99), *number);
        else
            EXPECT_EQ(Settings::GetString(c.key, "default"), std::get<std::string>(c.value));
    }
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(SettingsTest, KeysHoldOneTypeAndCanBeDeleted)
{
    ASSERT_TRUE(Settings::Open(_folder));
    EXPECT_FALSE(Settings::HasKey("config_version"));
    EXPECT_EQ(Settings::GetInt("config_version", -1), -1);
    EXPECT_EQ(Settings::GetString("User_ID", "none"), "none");

    Settings::SetInt("config_version", 5);
    Settings::SetString("User_ID", "42");
    // A key read as the other type is absent for that type, even when the text looks like a number.
    EXPECT_EQ(Settings::GetString("config_version", "none"), "none");
    EXPECT_EQ(Settings::GetInt("User_ID", -1), -1);

    // Writing under the other type replaces the old value: afterwards the key has text and no
    // longer answers as an int.
    Settings::SetString("config_version", "five");
    EXPECT_EQ(Settings::GetInt("config_version", -1), -1);
    EXPECT_EQ(Settings::GetString("config_version"), "five");

    // A default view has no data pointer, which SQLite would store as NULL rather than as text.
    Settings::SetString("User_ID", std::string_view());
    EXPECT_EQ(Settings::GetString("User_ID", "none"), "");

    Settings::DeleteKey("config_version");
    EXPECT_FALSE(Settings::HasKey("config_version"));
    EXPECT_TRUE(Settings::HasKey("User_ID"));
    Settings::SetInt("is_rated", 1);
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("User_ID"));
    EXPECT_FALSE(Settings::HasKey("is_rated"));
    // Deleting everything leaves the store open and usable, so a new write works straight away.
    Settings::SetInt("is_rated", 1);
    EXPECT_EQ(Settings::GetInt("is_rated"), 1);
}

TEST_F(SettingsTest, BeforeOpenSettingsLiveInMemoryOnly)
{
    Settings::Close();
    Settings::SetInt("screenShotNumber", 3);
    EXPECT_EQ(Settings::GetInt("screenShotNumber"), 3);
    EXPECT_TRUE(Settings::FilePath().empty());

    ASSERT_TRUE(Settings::Open(_folder));
    EXPECT_EQ(Settings::FilePath(), File());
    // Values set before opening are not carried over into the file.
    EXPECT_FALSE(Settings::HasKey("screenShotNumber"));
}

TEST_F(SettingsTest, WriteSurvivesAProcessKilledRightAfterIt)
{
    // The fork happens while no database is open, since a SQLite connection must not be carried
    // into a child process. Parent and child each open their own.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child reports through exit codes, because a failed assertion there would only return
        // into a second copy of the test run. _exit also skips the parent's exit handlers and
        // buffers.
        if (!Settings::Open(_folder))
            _exit(1);
        Settings::SetInt("last_show_time", 1700000000);
        Settings::SetString("PrivacyGranted", "yes");
        // SIGKILL cannot be caught, so no destructor, close or flush gets to run. Whatever the
        // parent finds was stored by the setters themselves.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any other ending, such as exit code 1 for a failed open, means the writes were not put to
    // the test.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    ASSERT_TRUE(Settings::Open(_folder));
    EXPECT_EQ(Settings::GetInt("last_show_time"), 1700000000);
    EXPECT_EQ(Settings::GetString("PrivacyGranted"), "yes");
}

TEST_F(SettingsTest, CorruptFileIsMovedAsideAndSettingsStartEmpty)
{
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
        const char* sqliteMessage;
    };
    const Case cases[] = {
        { "garbage bytes", [](const fs::path& file) { WriteFile(file, Garbage(8192)); },
            "file is not a database" },
        // The header is intact, so only a check of the pages finds this.
        { "damaged table page", [](const fs::path& file) {
              ASSERT_TRUE(Settings::Open(file.parent_path()));
              for (int i = 0; i < 200; ++i)
                  Settings::SetString("key " + std::to_string(i), std::string(100, 'x'));
              Settings::Close();
              std::string bytes = ReadFile(file);
              ASSERT_GT(bytes.size(), 8192u);
              // Keeps the first 4096 bytes with the file header and replaces everything after
              // them, leaving the length unchanged.
              WriteFile(file, bytes.substr(0, 4096) + Garbage(bytes.size() - 4096));
          },
            "" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case set aside, so that the count of one below refers to this
        // case alone.
        for (auto& old : AsideFiles())
            fs::remove(old);
        c.damage(File());
        // The damaged bytes have to be read before Open, which moves the file away. They are
        // compared with the moved file to show that nothing in it was altered.
        std::string damaged = ReadFile(File());
        // One of the cases opens the store to do its damage, so the history is cleared after it
        // and holds only what the next Open logs.
        Log::ClearHistory();

        ASSERT_TRUE(Settings::Open(_folder));

        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damaged);
        ASSERT_EQ(Log::History().size(), 1u);
        const LogEntry& entry = Log::History()[0];
        EXPECT_EQ(entry.level, LogLevel::Error);
        EXPECT_NE(entry.message.find("\"" + File().string() + "\""), std::string::npos) << entry.message;
        EXPECT_NE(entry.message.find(c.sqliteMessage), std::string::npos) << entry.message;
        EXPECT_FALSE(Settings::HasKey("key 0"));

        // Writing and reopening shows that the replacement is a working file on disk and not just
        // a store in memory.
        Settings::SetInt("upload_time", 9);
        Settings::Close();
        ASSERT_TRUE(Settings::Open(_folder));
        EXPECT_EQ(Settings::GetInt("upload_time"), 9);
        Settings::Close();
    }
}

TEST_F(SettingsTest, SecondCorruptionKeepsTheFirstCopy)
{
    // Both usually happen within one second, so both copies get the same time stamp.
    WriteFile(File(), "first garbage, long enough to be read as a header of a database file");
    ASSERT_TRUE(Settings::Open(_folder));
    Settings::Close();
    WriteFile(File(), "second garbage, long enough to be read as a header of a database file");
    ASSERT_TRUE(Settings::Open(_folder));

    std::vector<std::string> contents;
    for (auto& file : AsideFiles())
        contents.push_back(ReadFile(file));
    // The files are listed in no particular order, so the contents are sorted; "first" comes
    // before "second".
    std::sort(contents.begin(), contents.end());
    // Two files must remain: a second move that reused the first one's name would have overwritten
    // it and left one.
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(contents[0].starts_with("first garbage"));
    EXPECT_TRUE(contents[1].starts_with("second garbage"));
}

} // namespace
} // namespace qx5
