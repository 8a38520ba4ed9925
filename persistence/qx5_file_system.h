#pragma once
// QX5_FileSystem: the few file calls a save makes, behind one seam, and the save sequence built
// on them. Tests put a file system of their own in place to record the order of the calls or to
// make one of them fail (a full disk, a failing sync).
//
// ReplaceFile writes the new text so that a crash, a kill or a power loss at any point leaves
// either the earlier file or the new one, whole:
//   1. remove a stale "<file>.saving" that an interrupted save left, create it anew beside
//      the file and write the text
//   2. sync it to the disk and close it: without the sync, a rename can reach the disk before
//      the text does and leave an empty file after a power loss
//   3. rename it over the file (atomic on one file system)
//   4. sync the folder, so that the rename itself is on the disk
// A failure before the rename removes "<file>.saving" and leaves the file as it was.
//
// Implemented with POSIX calls (Linux, Android). Not yet: other systems.
#include <filesystem>
#include <string_view>
#include <system_error>

class QX5_FileSystem {
public:
    virtual ~QX5_FileSystem() = default;

    // Each returns the system's error, or none. A handle is a file descriptor.
    // Creates the file at path and opens it for writing; fails when something is there.
    [[nodiscard]] virtual std::error_code OpenForWriting(const std::filesystem::path& path, int& handle);
    // Opens a folder, for syncing it.
    [[nodiscard]] virtual std::error_code OpenFolder(const std::filesystem::path& path, int& handle);
    // Writes all of bytes.
    [[nodiscard]] virtual std::error_code Write(int handle, std::string_view bytes);
    // Waits until what was written is on the disk.
    [[nodiscard]] virtual std::error_code Sync(int handle);
    [[nodiscard]] virtual std::error_code Close(int handle);
    [[nodiscard]] virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual void Remove(const std::filesystem::path& path);

    // The file system saves use: the real one unless a test put another in place.
    [[nodiscard]] static QX5_FileSystem& Current();
    // Puts fileSystem in place; none goes back to the real one. The caller keeps it alive.
    static void Use(QX5_FileSystem* fileSystem);

    // Replaces the file at path with bytes by the sequence above, through Current().
    [[nodiscard]] static std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
    // The temporary file a save of path writes first: path + ".saving".
    [[nodiscard]] static std::filesystem::path PartialPath(const std::filesystem::path& path);

    // What PartialPath adds; the save menu limits names so that a name with it still fits.
    static constexpr std::string_view kPartialSuffix = ".saving";
    // The longest file name most file systems take, in bytes.
    static constexpr size_t kMaxFileNameBytes = 255;
};
