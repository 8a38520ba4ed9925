#include "persistence/qx5_file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::error_code LastError()
{
    return { errno, std::generic_category() };
}

QX5_FileSystem gRealFileSystem;
QX5_FileSystem* gCurrent = &gRealFileSystem;

// Some file systems cannot sync a folder and say so; the rename is as safe as they make it.
bool FolderSyncUnsupported(std::error_code error)
{
    return error == std::errc::invalid_argument || error == std::errc::operation_not_supported;
}

// Syncs the folder holding path, so that a rename into it is on the disk.
std::error_code SyncFolderOf(QX5_FileSystem& fileSystem, const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    int handle = -1;
    if (std::error_code error = fileSystem.OpenFolder(folder, handle))
        return error;
    std::error_code error = fileSystem.Sync(handle);
    std::error_code closed = fileSystem.Close(handle);
    if (FolderSyncUnsupported(error))
        error = {};
    return error ? error : closed;
}

// Steps 1 and 2: the whole text in the temporary file, on the disk, closed.
std::error_code WritePartial(QX5_FileSystem& fileSystem, const std::filesystem::path& partial, std::string_view bytes)
{
    // A stale one, left by a save that was killed, goes first.
    fileSystem.Remove(partial);
    int handle = -1;
    if (std::error_code error = fileSystem.OpenForWriting(partial, handle))
        return error;
    std::error_code error = fileSystem.Write(handle, bytes);
    if (!error)
        error = fileSystem.Sync(handle);
    // A close can report a write the system had delayed.
    std::error_code closed = fileSystem.Close(handle);
    return error ? error : closed;
}

} // namespace

std::error_code QX5_FileSystem::OpenForWriting(const std::filesystem::path& path, int& handle)
{
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return handle < 0 ? LastError() : std::error_code {};
}

std::error_code QX5_FileSystem::OpenFolder(const std::filesystem::path& path, int& handle)
{
    handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return handle < 0 ? LastError() : std::error_code {};
}

std::error_code QX5_FileSystem::Write(int handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        bytes.remove_prefix(size_t(written));
    }
    return {};
}

std::error_code QX5_FileSystem::Sync(int handle)
{
    return ::fsync(handle) != 0 ? LastError() : std::error_code {};
}

std::error_code QX5_FileSystem::Close(int handle)
{
    // After an interrupted close the descriptor is gone on Linux: closing again could close
    // another file's.
    if (::close(handle) != 0 && errno != EINTR)
        return LastError();
    return {};
}

std::error_code QX5_FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) != 0 ? LastError() : std::error_code {};
}

void QX5_FileSystem::Remove(const std::filesystem::path& path)
{
    ::unlink(path.c_str());
}

QX5_FileSystem& QX5_FileSystem::Current()
{
    return *gCurrent;
}

void QX5_FileSystem::Use(QX5_FileSystem* fileSystem)
{
    gCurrent = fileSystem ? fileSystem : &gRealFileSystem;
}

std::filesystem::path QX5_FileSystem::PartialPath(const std::filesystem::path& path)
{
    std::filesystem::path partial = path;
    partial += kPartialSuffix;
    return partial;
}

std::error_code QX5_FileSystem::ReplaceFile(const std::filesystem::path& path, std::string_view bytes)
{
    QX5_FileSystem& fileSystem = Current();
    const std::filesystem::path partial = PartialPath(path);
    std::error_code error = WritePartial(fileSystem, partial, bytes);
    if (!error)
        error = fileSystem.Rename(partial, path);
    if (error) {
        fileSystem.Remove(partial);
        return error;
    }
    return SyncFolderOf(fileSystem, path);
}
