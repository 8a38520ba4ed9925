// The autosave file: what is written reads back, what is not a whole record is refused, and a
// writer killed at any moment leaves a whole file behind, the old one or the new one.
#include "studio/autosave_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace {

// Gives each test a folder of its own, named by process id and test name. It is emptied before use
// as well, in case an earlier run ended without its destructor. It is not created here, so the
// writer has to make missing parent folders itself.
class AutosaveFile : public ::testing::Test {
protected:
    AutosaveFile()
    {
        folder = std::filesystem::temp_directory_path()
            / ("qx5_autosave_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    ~AutosaveFile() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(AutosaveFile, WrittenRecordReadsBackWhole)
{
    // Quotes, line breaks, a multi-byte character and an empty variable name are the contents that
    // careless escaping would damage.
    AutosaveRecord record { .program = { .code = "<Block>\n  \"quoted\" \xE4\xB8\xAD\n</Block>\n#\n", .variables = { "score", "", "line\nbreak" } },
        .change = 12, .capturedAtMs = 1700000000123 };
    std::string error;
    const std::filesystem::path path = folder / "nested" / "program.json";
    ASSERT_TRUE(WriteFileAtomically(path, FormatAutosave(record), error)) << error;
    std::optional<AutosaveRecord> read = ReadAutosave(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->program, record.program);
    EXPECT_EQ(read->change, 12);
    EXPECT_EQ(read->capturedAtMs, 1700000000123);
    // The writer's temporary file must be gone after a successful write.
    EXPECT_FALSE(std::filesystem::exists(folder / "nested" / "program.json.partial"));
    EXPECT_FALSE(ReadAutosave(folder / "missing.json"));
}

TEST_F(AutosaveFile, RefusesWhatIsNotAWholeRecord)
{
    const std::string whole = FormatAutosave({ .program = { .code = "<Block/>\n#\n", .variables = { "a" } } });
    // The texts cover an empty file, a truncated one, an array instead of an object, another
    // format number, values of the wrong type and a missing variable list.
    const std::string cases[] = {
        "",
        whole.substr(0, whole.size() / 2),
        "[]",
        R"({"autosave":2,"variables":[],"code":""})",
        R"({"autosave":1,"variables":[],"code":3})",
        R"({"autosave":1,"variables":[1],"code":""})",
        R"({"autosave":1,"code":""})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseAutosave(text));
    }
    // Shows that the refusals above come from the defects and not from a parser that refuses
    // everything.
    EXPECT_TRUE(ParseAutosave(whole));
}

// A child process rewrites a large record between two versions without pause and is killed at
// a random moment; the file left is always one of the two, whole.
TEST_F(AutosaveFile, WriterKilledAtAnyMomentLeavesAWholeFile)
{
    const std::filesystem::path path = folder / "program.json";
    // The texts differ in letter and length, so a mixture would equal neither. Their size of
    // megabytes makes it likely that a kill lands in the middle of a write.
    const AutosaveRecord versions[] = {
        { .program = { .code = std::string(3'000'000, 'a'), .variables = { "first" } }, .change = 1 },
        { .program = { .code = std::string(2'000'000, 'b'), .variables = { "second" } }, .change = 2 },
    };
    std::string error;
    // Written before the first kill, so that a file exists even if a child dies before it finishes
    // a single write.
    ASSERT_TRUE(WriteFileAtomically(path, FormatAutosave(versions[0]), error)) << error;
    std::mt19937 random(11);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop, so it cannot reach the fixture's destructor and delete
        // the folder under the parent.
        if (child == 0) {
            std::string texts[] = { FormatAutosave(versions[0]), FormatAutosave(versions[1]) };
            for (int i = 0;; ++i) {
                std::string ignored;
                WriteFileAtomically(path, texts[i % 2], ignored);
            }
        }
        // Waits 5 to 64 ms. The fixed seed repeats the same delays in each run, though where the
        // kill lands still depends on timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 60));
        ::kill(child, SIGKILL);
        // The child is reaped before the file is read, so no writer is still active and no zombie
        // process remains.
        int status = 0;
        ::waitpid(child, &status, 0);
        std::optional<AutosaveRecord> left = ReadAutosave(path);
        ASSERT_TRUE(left) << "the file is whole";
        EXPECT_TRUE(left->program == versions[0].program || left->program == versions[1].program);
    }
}

} // namespace
