// The authoring tool's text work: header lines cut into tokens, instruction sources written
// from the template (and never over an existing file, never outside their folder), and classes
// found by name in the one table of instruction classes.
#include "editor_ui/qx5_inspector.h"
#include "editor_ui/qx5_instruction_script_template.h"
#include "engine/data_folder.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Tokens = std::vector<std::string>;

// Joining a case's tokens gives the line back, so no character is lost at a cut. A marker runs
// from its $ to the next space or the next $, and that space opens the following text token: "move
// $text steps" gives "move ", "$text", " steps". A line that starts with a marker gets an empty
// token in front, but two touching markers get none between them and a final marker gets none
// after it.
TEST(QX5InspectorTokens, HeaderLinesCutAtMarkersAndTheSpaceAfterThem)
{
    struct Case {
        const char* name;
        std::string_view line;
        Tokens tokens;
    };
    const Case cases[] = {
        { "words around a marker keep their spaces", "move $text steps", { "move ", "$text", " steps" } },
        { "a leading marker gives an empty token first", "$text", { "", "$text" } },
        { "an empty line is one empty token", "", { "" } },
        { "a marker right after a word", "say$text", { "say", "$text" } },
        { "a marker right after a marker", "$text$dropdown end", { "", "$text", "$dropdown", " end" } },
        // Only a space ends a marker, so the comma stays in it (and the token becomes a label).
        { "punctuation after a marker stays in it", "go $dropdown, now", { "go ", "$dropdown,", " now" } },
        { "two markers with a space between", "$text $dropdown", { "", "$text", " ", "$dropdown" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_Inspector::TokenizeHeaderLine(c.line), c.tokens);
    }
}

// The scan resumes at the end of a match, not one character further on. In "aaaa" the value "aa"
// is found at 0, the search goes on from 2 and finds the second match there, so 1 is not reported.
// An empty value needs its own answer, because a plain find would match it at every position
// without moving on.
TEST(QX5InspectorTokens, AllIndexesOfScansOnPastEachMatch)
{
    struct Case {
        const char* name;
        std::string_view text, value;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        { "matches do not overlap", "aaaa", "aa", { 0, 2 } },
        { "every match", "[n] is [n]", "[n]", { 0, 7 } },
        { "no match", "abc", "x", {} },
        { "an empty value matches nothing", "abc", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_Inspector::AllIndexesOf(c.text, c.value), c.indexes);
    }
}

// An accepted name becomes part of a C++ class name and of a file name, so it has to suit both.
TEST(QX5InspectorNames, OnlyIdentifiersMakeClassAndFileNames)
{
    for (std::string_view name : { "LookUp", "a", "Move_2" })
        EXPECT_TRUE(QX5_Inspector::IsInstructionName(name)) << name;
    // A double underscore is reserved in C++, and slashes or dots would change the path of the
    // source. The long run of a's fails by its length alone, as "a" passes above.
    for (std::string_view name : { "", "2go", "_hidden", "a__b", "../../evil", "a/b", "a b", "a.b", "na\xC3\xAFve",
             "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" })
        EXPECT_FALSE(QX5_Inspector::IsInstructionName(name)) << name;
}

TEST(QX5InspectorTypes, EveryClassOfTheTableIsMadeUnderItsOwnName)
{
    // This is a copy, so appending the custom classes leaves the table itself as it was.
    std::vector<QX5_InstructionClass> all = QX5_InstructionClasses::GameClasses();
    const auto& custom = QX5_InstructionClasses::CustomClasses();
    all.insert(all.end(), custom.begin(), custom.end());
    for (const QX5_InstructionClass& entry : all) {
        SCOPED_TRACE(std::string(entry.name));
        // Lookup goes by the table's string, so it must agree with the type name the created
        // object reports.
        EXPECT_EQ(entry.create()->TypeName(), entry.name);
        const QX5_InstructionClass* found = QX5_Inspector::TryGetType(entry.name);
        ASSERT_NE(found, nullptr);
        // Comparing the create functions catches two entries that share a name but make different
        // classes, since a lookup can return just one of them.
        EXPECT_EQ(found->create, entry.create);
    }
}

TEST(QX5InspectorTypes, FindsGameClassesByPlainNameAndCompiledInCustomOnes)
{
    // The namespace prefix is dropped for the lookup; the entry itself carries the plain name.
    ASSERT_NE(QX5_Inspector::TryGetType("qx5::QX5_Op_Sum"), nullptr);
    EXPECT_EQ(QX5_Inspector::TryGetType("qx5::QX5_Op_Sum")->name, "QX5_Op_Sum");
    // Compiled in from instructions/custom/ by its own registration.
    ASSERT_NE(QX5_Inspector::TryGetType("QX5_Cst_LookAtAndMove"), nullptr);
    EXPECT_EQ(QX5_Inspector::TryGetType("QX5_Cst_NotWritten"), nullptr);
    EXPECT_EQ(QX5_Inspector::TryGetType(""), nullptr);
}

// Gives each test an empty data folder of its own and a cleared log, both of which are
// process-wide state that would otherwise carry over from one test to the next.
class QX5InspectorScript : public ::testing::Test {
protected:
    QX5InspectorScript()
    {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        _dataFolder = fs::temp_directory_path() / ("qx5_inspector_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off earlier may have left a folder of this name, and its files would
        // make a new source look as if it already existed.
        fs::remove_all(_dataFolder);
        fs::create_directories(_dataFolder);
        qx5::DataFolder::Set(_dataFolder);
        qx5::Log::ClearHistory();
    }
    ~QX5InspectorScript() override
    {
        // The process-wide setting is cleared before the folder goes, so it does not keep pointing
        // at a deleted place.
        qx5::DataFolder::Set({});
        fs::remove_all(_dataFolder);
    }

    fs::path SourceOf(const std::string& className) const
    {
        return _dataFolder / "Qexlo/Scripts/EngineCore/Instruction/BlockInstructions/Custom" / (className + ".cpp");
    }
    // Binary mode keeps \r\n as it is on disk. A file that cannot be opened reads as an empty
    // string, not as an error.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Opening a stream does not create folders, so the parents are made first. The temporary
    // stream closes at the end of its statement, which puts the text on disk before the inspector
    // reads it.
    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The whole message has to match; a part of it does not count.
    static bool Logged(std::string_view text)
    {
        for (const qx5::LogEntry& entry : qx5::Log::History())
            if (entry.message == text)
                return true;
        return false;
    }
    // Folders are left out, so an empty result still allows for directories made along the way.
    std::vector<fs::path> FilesInDataFolder() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(_dataFolder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }

    // Built before the constructor body sets the data folder, so these tests need the inspector to
    // look the folder up when a method is called.
    QX5_Inspector inspector;
    fs::path _dataFolder;
};

TEST_F(QX5InspectorScript, InstallsTheTemplateAndWritesTheClassFromIt)
{
    QX5_Inspector::ScriptOutcome outcome;
    EXPECT_EQ(inspector.CreateInstructionScript("LookUp", &outcome), "QX5_Cst_LookUp");
    EXPECT_EQ(outcome.status, QX5_Inspector::ScriptOutcome::Status::Written);
    EXPECT_EQ(outcome.file, SourceOf("QX5_Cst_LookUp"));
    // No template exists at the start, so the call has to install the built-in one before it
    // writes the class.
    EXPECT_EQ(Read(QX5_Inspector::InstructionScriptTemplatePath()), QX5_InstructionScriptTemplate());

    std::string source = Read(SourceOf("QX5_Cst_LookUp"));
    EXPECT_NE(source.find("class QX5_Cst_LookUp final : public QX5_InstructionBase"), std::string::npos);
    EXPECT_NE(source.find("QX5_REGISTER_CUSTOM_INSTRUCTION(QX5_Cst_LookUp)"), std::string::npos);
    EXPECT_NE(source.find("ExecuteNextInstruction();"), std::string::npos);
    EXPECT_EQ(source.find("[instructionName]"), std::string::npos);
    EXPECT_TRUE(Logged("+ Start creating instruction"));
}

TEST_F(QX5InspectorScript, AMakersTemplateIsUsedLineByLine)
{
    Write(QX5_Inspector::InstructionScriptTemplatePath(), "A [instructionName] B [instructionName]\r\n\nend\n");
    (void)inspector.CreateInstructionScript("Spin");
    // Both placeholders on the first line are replaced, and the \r\n, the blank line and the plain
    // \n come through unchanged.
    EXPECT_EQ(Read(SourceOf("QX5_Cst_Spin")), "A QX5_Cst_Spin B QX5_Cst_Spin\r\n\nend\n");
}

TEST_F(QX5InspectorScript, AnExistingSourceStaysByteForByte)
{
    // The mixed content shows up any rewrite: a character outside ASCII, a \r\n, and no newline at
    // the end.
    const std::string written = "// my work \xE2\x9C\x93\r\nclass QX5_Cst_LookUp {};";
    Write(SourceOf("QX5_Cst_LookUp"), written);
    QX5_Inspector::ScriptOutcome outcome;
    // The class name comes back as it does for a new file, so only the outcome's status tells a
    // caller that nothing was written.
    EXPECT_EQ(inspector.CreateInstructionScript("LookUp", &outcome), "QX5_Cst_LookUp");
    EXPECT_EQ(outcome.status, QX5_Inspector::ScriptOutcome::Status::AlreadyExists);
    EXPECT_EQ(Read(SourceOf("QX5_Cst_LookUp")), written);
    EXPECT_TRUE(Logged("- Instruction already exists"));
}

TEST_F(QX5InspectorScript, ANameThatIsNotAnIdentifierWritesNothing)
{
    for (const char* name : { "../../escape", "a/b", "" }) {
        SCOPED_TRACE(name);
        QX5_Inspector::ScriptOutcome outcome;
        EXPECT_EQ(inspector.CreateInstructionScript(name, &outcome), "");
        EXPECT_EQ(outcome.status, QX5_Inspector::ScriptOutcome::Status::Refused);
        EXPECT_TRUE(outcome.file.empty());
    }
    // A refused name stops the call before the template is installed, so not even that file
    // appears.
    EXPECT_TRUE(FilesInDataFolder().empty());
    EXPECT_FALSE(fs::exists(_dataFolder.parent_path() / "escape.cpp"));
}

} // namespace
