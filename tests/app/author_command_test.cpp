// qx5 author end to end: bad arguments are refused before anything is written; a good run
// writes the instruction source, stores the block, draws its palette picture, and the game
// shows the block in its last category from the next start.
#include "render/picture.h"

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

// Drives the `qx5 author` command as a child process and judges it by its exit code, its captured
// output and the files it leaves. Run pastes the arguments into a shell command that always points
// at the test's own data folder, then loads both output streams into _out and _errors for the
// checks that follow. The first test feeds it faulty arguments and looks for stray files through
// DataFiles. The second makes a block, repeats the command over an edited source, then starts the
// program again on the same folder to find the block in the object tree.
class AuthorCommand : public ::testing::Test {
protected:
    AuthorCommand()
    {
        // Process id and test name together keep the folders apart when several test processes run
        // at once.
        _dir = fs::temp_directory_path() / ("qx5_app_author_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so leftovers of a killed run could sit under this very name. The
        // data folder is made here because DataFiles would throw on a missing one.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
    }
    ~AuthorCommand() override { fs::remove_all(_dir); }

    fs::path File(const std::string& name) const { return _dir / name; }

    // Runs `qx5 <arguments> --data-dir DATA`; the exit code, standard output and error kept.
    int Run(const std::string& arguments)
    {
        // The arguments reach the shell unescaped, so each test quotes its own: single quotes keep
        // $text from being expanded and '#' from starting a shell comment.
        std::string command = std::string("\"") + QX5_BINARY + "\" " + arguments + " --data-dir \"" + (_dir / "data").string()
            + "\" > \"" + File("out.txt").string() + "\" 2> \"" + File("errors.txt").string() + "\"";
        // system() returns a wait status, not an exit code; it has to be unpacked with WEXITSTATUS
        // before it can be compared with 0 or 2.
        int status = std::system(command.c_str());
        _out = Read(File("out.txt"));
        _errors = Read(File("errors.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that can't be opened reads as an empty string, so a missing file shows up as a failed
    // text search, not as an exception.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Databases are left out by extension, and folders don't count either, so a refused command
    // may still create those.
    std::vector<fs::path> DataFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(_dir / "data"))
            if (entry.is_regular_file() && entry.path().extension() != ".sqlite" && entry.path().extension() != ".db")
                files.push_back(entry.path());
        return files;
    }

    fs::path _dir;
    // Both hold the latest run only; check them before the next call of Run.
    std::string _out, _errors;
};

TEST_F(AuthorCommand, BadArgumentsAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::string arguments;
        std::string error;
    };
    // Valid options shared by the cases, so that each case is wrong in one respect. The leading
    // space lets it follow a name directly; the "no name" case cuts it off.
    const std::string good = " --type simple --color '#336699' --header 'jump $text'";
    const Case cases[] = {
        { "unknown type", "--name Jump --type spin --color '#336699' --header 'jump $text' --inputs 1", "expected --type" },
        { "colour without #", "--name Jump --type simple --color 336699 --header 'jump $text' --inputs 1", "expected --color" },
        { "short colour", "--name Jump --type simple --color '#369' --header 'jump $text' --inputs 1", "expected --color" },
        { "colour not hex", "--name Jump --type simple --color '#33GG99' --header 'jump $text' --inputs 1", "expected --color" },
        { "more markers than inputs", "--name Jump" + good + " --inputs ''", "1 input markers" },
        { "markers over two lines", "--name Jump --type loop --color '#336699' --header '$text\\nand $dropdown' --inputs 1",
            "2 input markers" },
        { "a path for a name", "--name ../../Jump" + good + " --inputs 1", "expected --name to be a C++ identifier" },
        { "a name with a space", "--name 'Jump high'" + good + " --inputs 1", "expected --name to be a C++ identifier" },
        { "the name of a game block", "--name LookAtAndMove" + good + " --inputs 1", "the game has its own block" },
        { "no name", good.substr(1) + " --inputs 1", "expected --name" },
        { "a separator in an input", "--name Jump" + good + " --inputs '1#2'", "may not contain '#'" },
        { "unknown option", "--name Jump" + good + " --inputs 1 --size 3", "unknown option" },
    };
    // All cases share one data folder, so a file written by one case also fails the cases after
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run("author " + c.arguments), 2);
        EXPECT_NE(_errors.find(c.error), std::string::npos) << _errors;
        EXPECT_TRUE(DataFiles().empty());
    }
    // DataFiles looks only inside data, so a name with ../ in it that climbed out to the test's
    // folder has to be looked for separately.
    EXPECT_FALSE(fs::exists(_dir / "Jump.cpp"));
}

TEST_F(AuthorCommand, MakesABlockThatTheGameShowsFromItsNextStart)
{
    // The header has two markers, $dropdown and $text, and the inputs supply one value for each:
    // 'above, below' and '5'. The doubled backslash hands the program a backslash and an n, not a
    // line break.
    ASSERT_EQ(Run("author --name CheckFuel --type condition --color '#CC3366' --header 'if fuel $dropdown $text\\nelse'"
                  " --inputs 'above, below;5' --preview \"" + File("preview.png").string() + "\""),
        0)
        << _errors;
    fs::path source = _dir / "data/Qexlo/Scripts/EngineCore/Instruction/BlockInstructions/Custom/QX5_Cst_CheckFuel.cpp";
    EXPECT_NE(Read(source).find("class QX5_Cst_CheckFuel final"), std::string::npos);
    EXPECT_TRUE(fs::exists(_dir / "data/Qexlo/Resources/Blocks/Custom/Block Cst CheckFuel.xml"));
    EXPECT_NE(_out.find("not compiled in"), std::string::npos) << _out;
    EXPECT_NE(_errors.find("- Instruction not added"), std::string::npos) << _errors;

    // The picture is the entry on the palette: mostly the block's colour, a block's size.
    std::string error;
    qx5::Picture preview = qx5::LoadPng(File("preview.png"), error);
    ASSERT_FALSE(preview.Empty()) << error;
    EXPECT_GT(preview.width, 100);
    EXPECT_LT(preview.width, 400);
    EXPECT_GT(preview.height, 100);
    // Counts exact matches with #CC3366 at full opacity, so blended edges and lettering don't
    // count. More than a fifth must match: a 200 x 150 picture has 30000 pixels and needs over
    // 6000.
    int blockColoured = 0;
    for (const qx5::Rgba8& pixel : preview.pixels)
        blockColoured += pixel == qx5::Rgba8 { 0xCC, 0x33, 0x66, 0xFF };
    EXPECT_GT(blockColoured, int(preview.pixels.size()) / 5);

    // A second run with the same name keeps the maker's source.
    std::ofstream(source, std::ios::app) << "// filled in\n";
    // The temporary stream above closes at the end of its statement, so the added line is already
    // on disk when it is read back here.
    std::string filled = Read(source);
    // The last input is now 7 instead of 5, yet the command must succeed and leave the source as
    // it was, added line included.
    ASSERT_EQ(Run("author --name CheckFuel --type condition --color '#CC3366' --header 'if fuel $dropdown $text\\nelse'"
                  " --inputs 'above, below;7'"),
        0)
        << _errors;
    EXPECT_EQ(Read(source), filled);
    EXPECT_NE(_out.find("kept: it exists"), std::string::npos) << _out;

    // A new process on the same data folder, so the block can only get here through what the
    // earlier runs stored.
    ASSERT_EQ(Run("screenshot --out \"" + File("shot.png").string() + "\" --tree \"" + File("tree.json").string() + "\""), 0) << _errors;
    nlohmann::json tree = nlohmann::json::parse(Read(File("tree.json")));
    const std::string entry = "Canvas/Palette/Blocks/Viewport/Content/Variables/Block Cst CheckFuel";
    bool found = false;
    for (const nlohmann::json& object : tree)
        found = found || object["path"] == entry;
    EXPECT_TRUE(found) << entry;
}

} // namespace
