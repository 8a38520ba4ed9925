/*
 * Converts between an AutosaveRecord and its JSON text, and moves that text to and from the disk.
 * Saving runs FormatAutosave and then WriteFileAtomically, both called from AutosaveWriter's
 * thread; loading runs ReadAutosave, which reads the whole file and passes it to ParseAutosave.
 * Nothing here keeps state between calls.
 */
#include "studio/autosave_file.h"

#include "persistence/qx5_paths.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Written under "autosave" and required when reading, so changing it makes ParseAutosave turn away
// each file saved with the old number, and Autosave then sets that file aside as damaged.
constexpr int kFormat = 1;

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    // Takes ownership of fd. A negative one, from a failed open, is accepted and never closed.
    explicit Descriptor(int fd) : _fd(fd) { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    [[nodiscard]] int Get() const { return _fd; }
    // Gives the result of ::close, which a destructor could not report. Setting _fd to -1 keeps
    // the destructor from closing the same number again after it may have been reused.
    bool Close()
    {
        bool ok = _fd < 0 || ::close(_fd) == 0;
        _fd = -1;
        return ok;
    }

private:
    int _fd;
};

// Reads errno, so it has to run before any other system call, such as the unlink that follows it
// in WriteFileAtomically. The constant false lets callers return it directly.
bool Fail(std::string& error, const std::string& what, const std::filesystem::path& path)
{
    error = what + " '" + path.string() + "': " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::string_view text)
{
    // One write may take only part of the text: if 6 of 10 bytes are taken, the next round writes
    // the remaining 4.
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, as the loop would otherwise spin without progress.
        if (written <= 0)
            return false;
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder)
{
    // An empty folder means the path had no parent part, so the current directory is flushed.
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
}

} // namespace

std::filesystem::path AutosavePath()
{
    return std::filesystem::path(QX5_Paths::TranslateMarkupPath("[dataPath]/Qexlo/Autosave/program.json"));
}

std::string FormatAutosave(const AutosaveRecord& record)
{
    nlohmann::json json { { "autosave", kFormat }, { "change", record.change }, { "capturedAtMs", record.capturedAtMs },
        { "variables", record.program.variables }, { "code", record.program.code } };
    // Invalid UTF-8 (a field pasted from elsewhere) is replaced rather than failing the save.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<AutosaveRecord> ParseAutosave(std::string_view text)
{
    // With false as the last argument, a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.value("autosave", 0) != kFormat || !json.contains("code")
        || !json["code"].is_string() || !json.contains("variables") || !json["variables"].is_array())
        return std::nullopt;
    AutosaveRecord record;
    record.program.code = json["code"].get<std::string>();
    // One name that is not a string rejects the whole record, so a program never comes back with
    // part of its variables.
    for (const nlohmann::json& name : json["variables"]) {
        if (!name.is_string())
            return std::nullopt;
        record.program.variables.push_back(name.get<std::string>());
    }
    // The counter and the time are optional: when absent or not integers they stay 0 and the
    // program still loads.
    if (json.contains("change") && json["change"].is_number_integer())
        record.change = json["change"].get<std::int64_t>();
    if (json.contains("capturedAtMs") && json["capturedAtMs"].is_number_integer())
        record.capturedAtMs = json["capturedAtMs"].get<std::int64_t>();
    return record;
}

std::optional<AutosaveRecord> ReadAutosave(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseAutosave(text.str());
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error)
{
    const std::filesystem::path folder = path.parent_path();
    std::error_code created;
    // The result is not checked here, because a folder that could not be made shows up as a failed
    // open below.
    if (!folder.empty())
        std::filesystem::create_directories(folder, created);
    std::filesystem::path partial = path;
    partial += ".partial";
    // O_TRUNC clears a partial file left behind by an interrupted write.
    Descriptor fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0)
        return Fail(error, "Could not create", partial);
    // The order matters: the data is on the disk before the rename gives it the final name.
    // Closing here, not in the destructor, lets a close error count as a failed write.
    if (!WriteAll(fd.Get(), text) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        Fail(error, "Could not write", partial);
        ::unlink(partial.c_str());
        return false;
    }
    if (::rename(partial.c_str(), path.c_str()) != 0) {
        Fail(error, "Could not replace", path);
        ::unlink(partial.c_str());
        return false;
    }
    // The new file is already in place, so false from here does not mean that the old contents
    // remain.
    if (!SyncFolder(folder))
        return Fail(error, "Could not flush the folder of", path);
    return true;
}
