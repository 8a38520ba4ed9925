// qx5 run end to end: the executable loads the code files checked in next to this test, runs
// them headless and reports in JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs `qx5 run` through the shell on small code files and checks the exit status, the JSON report
// and the error text. RunQx5 collects all three into a RunResult, whose status stays -1 if the
// process can't be started or doesn't exit normally. LastLine then picks the report out of the
// output, since trace lines may come before it. The fixture supplies a data folder that each test
// passes along with DataDir and that is deleted afterwards.
struct RunResult {
    int status { -1 };
    std::string out;
    std::string err;
};

// The empty braces are the end-of-stream iterator. A file that can't be opened gives an empty
// string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

RunResult RunQx5(const std::string& arguments)
{
    // popen passes on one stream only, so standard error takes a detour through a file. Its name
    // depends on the process id alone, which is enough because the calls within a process follow
    // one another.
    const std::filesystem::path errors = std::filesystem::temp_directory_path() / ("qx5_run_err_" + std::to_string(::getpid()));
    std::string command = std::string("'") + QX5_BINARY + "' run " + arguments + " 2>'" + errors.string() + "'";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    // Reads until fread returns 0, which empties the pipe before pclose; a child with much to
    // print would otherwise block on a full pipe or be cut off.
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), read);
    // pclose waits for the child to end, so the error file is complete only after this call.
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(errors);
    std::filesystem::remove(errors);
    return result;
}

// The path comes back already in shell quotes; options are appended after it, starting with a
// space.
std::string TestFile(const char* name)
{
    return std::string("'") + QX5_SOURCE_DIR + "/tests/app/" + name + "'";
}

nlohmann::json LastLine(const std::string& out)
{
    // Trailing line breaks go first, or the last line would be empty. With a single line rfind
    // returns npos, and npos + 1 wraps to 0, so the whole text is parsed. Empty output makes parse
    // throw.
    std::string text = out;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
}

class PersistenceRunCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named by process id only: tests in one process take turns, and TearDown removes the
        // folder before the next SetUp.
        dataDir = std::filesystem::temp_directory_path() / ("qx5_run_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::string DataDir() const { return " --data-dir '" + dataDir.string() + "'"; }

    std::filesystem::path dataDir;
};

// Set a variable whose name holds a "#", add an operation tree to it, move by it, shoot; an
// unknown block in the stack is skipped.
TEST_F(PersistenceRunCommand, PlayProgramRunsToItsEffects)
{
    RunResult run = RunQx5(TestFile("run_play.QX5") + " --frames 30" + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    nlohmann::json report = LastLine(run.out);
    EXPECT_EQ(report["frames"], 30);
    // Has to be an ASSERT, because the next lines index into the array.
    ASSERT_EQ(report["variables"].size(), 1u) << report.dump();
    EXPECT_EQ(report["variables"][0]["name"], "score#1");
    // The value is reported as text. The same 5 is the distance moved below, which ties the
    // variable to the movement.
    EXPECT_EQ(report["variables"][0]["value"], "5");
    EXPECT_NEAR(report["target"]["position"][2].get<double>(), 5.0, 1e-3) << report.dump();
    EXPECT_NEAR(report["target"]["forward"][2].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(report["shots"], 1);
    EXPECT_EQ(report["projectiles"], 1) << "a projectile lives one second";
    EXPECT_EQ(report["blocks"], 1);
    ASSERT_EQ(report["stacks"].size(), 1u);
    EXPECT_EQ(report["stacks"][0]["trigger"], "Block Ins WhenPlayClicked");
    EXPECT_FALSE(report["stacks"][0]["active"]) << "the stack finished";
    // Only the type is checked; what the lists contain is left open.
    for (const char* key : { "sounds", "log" })
        EXPECT_TRUE(report[key].is_array()) << key;
}

TEST_F(PersistenceRunCommand, HeldKeysAndNoPlay)
{
    struct Case {
        const char* name;
        const char* options;
        bool moves;
    } cases[] = {
        { "nothing held", "", false },
        { "space held", " --hold Space:1-20", true },
        { "another key held", " --hold A:1-20", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = RunQx5(TestFile("run_key.QX5") + " --frames 30" + c.options + DataDir());
        ASSERT_EQ(run.status, 0);
        double z = LastLine(run.out)["target"]["position"][2].get<double>();
        // One check covers both directions: z must pass 0.5 when the right key is held and must
        // stay at or below it otherwise.
        EXPECT_EQ(z > 0.5, c.moves) << z;
    }
    RunResult idle = RunQx5(TestFile("run_play.QX5") + " --no-play --frames 5 --trace" + DataDir());
    ASSERT_EQ(idle.status, 0);
    nlohmann::json report = LastLine(idle.out);
    EXPECT_EQ(report["shots"], 0);
    // Counts line breaks, so the report has to end with one too: 5 + 1 = 6.
    EXPECT_EQ(std::count(idle.out.begin(), idle.out.end(), '\n'), 6) << "five trace lines and the report";
    // Trace frames are numbered from 1, not 0.
    EXPECT_EQ(nlohmann::json::parse(idle.out.substr(0, idle.out.find('\n')))["frame"], 1);
}

TEST_F(PersistenceRunCommand, SaveWritesWhatWasLoaded)
{
    std::filesystem::path out = dataDir / "copy.QX5";
    // With 0 frames the program is loaded and saved without being run for a single frame.
    ASSERT_EQ(RunQx5(TestFile("run_key.QX5") + " --frames 0 --save '" + out.string() + "'" + DataDir()).status, 0);
    // The copy is judged by behaviour, not by its bytes: with Space held it must move the target
    // just as the original file does in the test above.
    RunResult again = RunQx5("'" + out.string() + "' --frames 30 --hold Space:1-20" + DataDir());
    ASSERT_EQ(again.status, 0);
    EXPECT_GT(LastLine(again.out)["target"]["position"][2].get<double>(), 0.5);
}

TEST_F(PersistenceRunCommand, ExitStatusOfBadFiles)
{
    EXPECT_EQ(RunQx5("'" + (dataDir / "none.QX5").string() + "'" + DataDir()).status, 2);
    std::filesystem::path broken = dataDir / "broken.QX5";
    FILE* file = std::fopen(broken.c_str(), "w");
    // The Block element is never closed, so the file exists but can't be parsed: status 3, as
    // against 2 for a file that isn't there.
    std::fputs("<Block><blockName>x</blockName>\n#\n", file);
    std::fclose(file);
    EXPECT_EQ(RunQx5("'" + broken.string() + "'" + DataDir()).status, 3);
}

// A --save that could not be written used to exit 0 with the error only in the report's log,
// and empty values of --save and --data-dir were quietly ignored.
TEST_F(PersistenceRunCommand, ExitStatusOfSavesAndEmptyValues)
{
    // A folder that bears the name of the file to be saved, so the write must fail although its
    // parent folder exists.
    std::filesystem::create_directories(dataDir / "folder.QX5");
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string error; // a part of what standard error says
    };
    // Status 4 stands for a save that failed while running, 2 for an option value refused at the
    // start.
    const Case cases[] = {
        { "saved", "--save '" + (dataDir / "out.QX5").string() + "'", 0, "" },
        { "no such folder", "--save '" + (dataDir / "none" / "out.QX5").string() + "'", 4,
            "Could not write the code file '" + (dataDir / "none" / "out.QX5").string() + "': No such file or directory" },
        { "a folder in the way", "--save '" + (dataDir / "folder.QX5").string() + "'", 4, "Could not write the code file" },
        { "empty --save", "--save ''", 2, "--save" },
        { "empty --data-dir", "--data-dir ''", 2, "--data-dir" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DataDir() comes last, so in the empty --data-dir case a valid one follows; the empty
        // value must be refused all the same.
        RunResult run = RunQx5(TestFile("run_key.QX5") + " --frames 1 " + c.arguments + DataDir());
        EXPECT_EQ(run.status, c.status) << run.err;
        // An empty expected text is found at position 0, so the "saved" case passes here whatever
        // standard error holds.
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out.empty(), c.status != 0) << "a report only for a run that went through";
    }
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "folder.QX5")) << "the folder in the way is left alone";
    // A failed save must not leave a .saving file next to its target.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "folder.QX5.saving"));
}

} // namespace
