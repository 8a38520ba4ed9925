// Replacing a file on disk: the order of the calls that makes a save survive a power loss, what
// each failing call leaves behind, and a save killed in the middle.
#include "persistence/qx5_file_system.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The real calls, each written down as it is made, and one of them made to fail if asked.
class RecordingFileSystem : public QX5_FileSystem {
public:
    std::error_code OpenForWriting(const fs::path& path, int& handle) override
    {
        return Record("open " + path.filename().string(), [&] { return QX5_FileSystem::OpenForWriting(path, handle); }, &handle, "file");
    }
    std::error_code OpenFolder(const fs::path& path, int& handle) override
    {
        return Record("open folder", [&] { return QX5_FileSystem::OpenFolder(path, handle); }, &handle, "folder");
    }
    std::error_code Write(int handle, std::string_view bytes) override
    {
        return Record("write " + Name(handle), [&] { return QX5_FileSystem::Write(handle, bytes); });
    }
    std::error_code Sync(int handle) override
    {
        return Record("sync " + Name(handle), [&] { return QX5_FileSystem::Sync(handle); });
    }
    std::error_code Close(int handle) override
    {
        // The real close runs even when a failure is asked for, as a failing close still closes.
        std::string name = Name(handle);
        std::error_code closed = QX5_FileSystem::Close(handle);
        _names.erase(handle);
        return Record("close " + name, [&] { return closed; });
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override
    {
        return Record("rename " + from.filename().string() + " " + to.filename().string(),
            [&] { return QX5_FileSystem::Rename(from, to); });
    }
    void Remove(const fs::path& path) override
    {
        calls.push_back("remove " + path.filename().string());
        QX5_FileSystem::Remove(path);
    }

    std::vector<std::string> calls;
    std::string failing;      // the call that fails instead of being made
    std::error_code failure;  // what it fails with
    [[nodiscard]] bool AllClosed() const { return _names.empty(); }

private:
    template<class Call>
    std::error_code Record(std::string call, Call real, int* handle = nullptr, const char* name = nullptr)
    {
        calls.push_back(call);
        if (call == failing)
            return failure;
        std::error_code error = real();
        if (handle && !error)
            _names[*handle] = name;
        return error;
    }
    std::string Name(int handle) const
    {
        auto found = _names.find(handle);
        return found == _names.end() ? "?" : found->second;
    }

    std::map<int, std::string> _names;
};

// Puts a file system in place for one test.
class UsingFileSystem {
public:
    explicit UsingFileSystem(QX5_FileSystem& fileSystem) { QX5_FileSystem::Use(&fileSystem); }
    ~UsingFileSystem() { QX5_FileSystem::Use(nullptr); }
};

class ReplaceFileTest : public ::testing::Test {
protected:
    ReplaceFileTest()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(target, kEarlier);
    }
    ~ReplaceFileTest() override { fs::remove_all(folder); }

    static constexpr const char* kEarlier = "the earlier program\n#\n";
    static constexpr const char* kLater = "the new program, somewhat longer\n#\n";
    const fs::path folder = fs::temp_directory_path() / ("qx5_replace_" + std::to_string(::getpid()));
    const fs::path target = folder / "game.QX5";
    const fs::path partial = QX5_FileSystem::PartialPath(target);
};

// Without the sync before the rename, a power loss could leave the new name on an empty file.
TEST_F(ReplaceFileTest, TextReachesTheDiskBeforeTheRenameAndTheFolderAfterIt)
{
    RecordingFileSystem recording;
    UsingFileSystem using_(recording);
    ASSERT_FALSE(QX5_FileSystem::ReplaceFile(target, kLater));
    EXPECT_EQ(recording.calls, (std::vector<std::string> { "remove game.QX5.saving", "open game.QX5.saving", "write file",
                                   "sync file", "close file", "rename game.QX5.saving game.QX5", "open folder",
                                   "sync folder", "close folder" }));
    EXPECT_EQ(ReadFile(target), kLater);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(recording.AllClosed());
}

TEST_F(ReplaceFileTest, AFailingStepLeavesTheEarlierFileWhole)
{
    const std::error_code noSpace = std::make_error_code(std::errc::no_space_on_device);
    const std::error_code io = std::make_error_code(std::errc::io_error);
    struct Case {
        const char* failing;
        std::error_code failure;
        bool replaced;        // the rename was made before the failure
        std::error_code result;
    } cases[] = {
        { "open game.QX5.saving", std::make_error_code(std::errc::filename_too_long), false, std::make_error_code(std::errc::filename_too_long) },
        { "write file", noSpace, false, noSpace },
        { "sync file", io, false, io },
        { "close file", noSpace, false, noSpace },
        { "rename game.QX5.saving game.QX5", std::make_error_code(std::errc::cross_device_link), false, std::make_error_code(std::errc::cross_device_link) },
        { "sync folder", io, true, io },
        // Some file systems cannot sync a folder; the save stands.
        { "sync folder", std::make_error_code(std::errc::invalid_argument), true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing + std::string(": ") + c.failure.message());
        WriteFile(target, kEarlier);
        RecordingFileSystem recording;
        recording.failing = c.failing;
        recording.failure = c.failure;
        UsingFileSystem using_(recording);
        EXPECT_EQ(QX5_FileSystem::ReplaceFile(target, kLater), c.result);
        EXPECT_EQ(ReadFile(target), c.replaced ? kLater : kEarlier);
        EXPECT_FALSE(fs::exists(partial)) << "nothing is left beside the file";
        EXPECT_TRUE(recording.AllClosed());
    }
}

// A file system that writes half the text, tells the test, and waits to be killed.
class StallingFileSystem : public QX5_FileSystem {
public:
    explicit StallingFileSystem(int signalHandle) : _signalHandle(signalHandle) { }
    std::error_code Write(int handle, std::string_view bytes) override
    {
        std::error_code error = QX5_FileSystem::Write(handle, bytes.substr(0, bytes.size() / 2));
        char ready = error ? 'e' : 'w';
        (void)!::write(_signalHandle, &ready, 1);
        while (true)
            ::pause();
    }

private:
    int _signalHandle;
};

// The process is killed while it writes: the file keeps the earlier program, and the next save
// takes the stale temporary file away.
TEST_F(ReplaceFileTest, ASaveKilledInTheMiddleLeavesTheEarlierFileWhole)
{
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        StallingFileSystem stalling(channel[1]);
        QX5_FileSystem::Use(&stalling);
        (void)QX5_FileSystem::ReplaceFile(target, kLater);
        ::_exit(3); // not reached: the write stalls
    }
    ::close(channel[1]);
    char ready = 0;
    ASSERT_EQ(::read(channel[0], &ready, 1), 1);
    ::close(channel[0]);
    ASSERT_EQ(ready, 'w');
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ReadFile(target), kEarlier);
    EXPECT_EQ(ReadFile(partial), std::string(kLater).substr(0, std::string(kLater).size() / 2)) << "the half-written text stayed beside it";

    ASSERT_FALSE(QX5_FileSystem::ReplaceFile(target, kLater));
    EXPECT_EQ(ReadFile(target), kLater);
    EXPECT_FALSE(fs::exists(partial));
}

} // namespace
