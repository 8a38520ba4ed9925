// The tools given what a child or a file may hold: bytes that are not UTF-8 in a code file, a
// name or a path (valid JSON with U+FFFD for them, no abort, the program saved back byte for
// byte), and a program too big for the engine (refused with exit 3, no abort).
#include "persistence/qx5_blocks_serializer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status { -1 };
    std::string out;
};

Ran RunQx5(const std::string& arguments)
{
    std::string command = std::string("'") + QX5_BINARY + "' " + arguments + " 2>/dev/null";
    Ran result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), read);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Every line parses as JSON; the last one is returned.
nlohmann::json LastJsonLine(const std::string& out)
{
    std::istringstream lines(out);
    std::string line;
    nlohmann::json last;
    while (std::getline(lines, line))
        last = nlohmann::json::parse(line);
    return last;
}

class ToolInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qx5_bytes_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::string program = ReadAll(fs::path(QX5_SOURCE_DIR) / "tests" / "app" / "run_play.QX5");
        const std::string name = "score#1";
        ASSERT_NE(program.find(name), std::string::npos);
        for (std::size_t at = program.find(name); at != std::string::npos; at = program.find(name, at + kBadName.size()))
            program.replace(at, name.size(), kBadName);
        std::ofstream(dir / "bad.QX5", std::ios::binary) << program;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Options() const { return " --data-dir " + Quoted(dir); }

    // A byte that is never UTF-8, and a lead byte whose sequence is cut off.
    const std::string kBadName = "sc\xFFo\xE4re#1";
    fs::path dir;
};

TEST_F(ToolInputTest, RunReportsAVariableNameWithReplacementsAndSavesItsBytes)
{
    Ran run = RunQx5("run " + Quoted(dir / "bad.QX5") + " --frames 30 --trace --save " + Quoted(dir / "out.QX5") + Options());
    ASSERT_EQ(run.status, 0) << run.out;
    nlohmann::json report = LastJsonLine(run.out);
    ASSERT_EQ(report["variables"].size(), 1u) << run.out;
    EXPECT_EQ(report["variables"][0]["name"], "sc\uFFFDo\uFFFDre#1");
    EXPECT_EQ(report["variables"][0]["value"], "5") << "the program ran as usual";
    EXPECT_NE(ReadAll(dir / "out.QX5").find(kBadName), std::string::npos) << "written back byte for byte";
}

TEST_F(ToolInputTest, ScreenshotTreeIsValidJson)
{
    Ran shot = RunQx5("screenshot --load " + Quoted(dir / "bad.QX5") + " --tree " + Quoted(dir / "tree.json") + " --out "
        + Quoted(dir / "shot.png") + Options());
    ASSERT_EQ(shot.status, 0);
    nlohmann::json tree = nlohmann::json::parse(ReadAll(dir / "tree.json"));
    EXPECT_NE(tree.dump().find("sc\uFFFDo\uFFFDre#1"), std::string::npos) << "the variable shows with replacements";
}

// The failed save's message names the path, and the report carries it.
TEST_F(ToolInputTest, ASavePathWithAnInvalidByteIsReportedNotFatal)
{
    Ran run = RunQx5("run " + Quoted(dir / "bad.QX5") + " --frames 2 --save " + Quoted(dir / "no\xFE" / "out\xFE.QX5") + Options());
    EXPECT_TRUE(run.status == 0 || run.status == 4) << "a failed save, not a crash: " << run.status;
    EXPECT_NO_THROW((void)LastJsonLine(run.out)) << run.out;
}

TEST_F(ToolInputTest, AProgramTooBigForTheEngineIsRefusedWithExit3)
{
    const std::string move = "<Block><blockName>Block Ins MoveForward</blockName><position>(0.0, 0.0, 0.0)</position>"
                             "<isVariable>false</isVariable><varName /><sections><Section><childBlocks /><inputs /></Section>"
                             "</sections></Block>\n#\n";
    {
        std::ofstream file(dir / "huge.QX5", std::ios::binary);
        for (int i = 0; i <= QX5_BlocksSerializer::kDefaultMaxProgramBlocks; ++i)
            file << move;
    }
    Ran run = RunQx5("run " + Quoted(dir / "huge.QX5") + " --frames 1" + Options());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.out.empty()) << run.out;
}

} // namespace
