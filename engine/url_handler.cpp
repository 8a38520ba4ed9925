/*
 * Screens links and passes them, or local files, to xdg-open in a child process. Both Open methods
 * go through Admit first; then the system handler logs and spawns, while the recording one stores
 * the link. OpenFileWithSystemHandler bypasses Admit and requires a regular file instead. The
 * process-wide handler sits in one slot with no lock around it.
 */
#include "url_handler.h"

#include "log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

extern char** environ;

namespace qx5 {
namespace {

std::unique_ptr<UrlHandler>& CurrentSlot()
{
    static std::unique_ptr<UrlHandler> current;
    return current;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first because std::equal reads prefix.size() characters of text
    // unchecked.
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// Checks the link and logs why it is refused; true when it may be opened.
bool Admit(std::string_view url)
{
    if (url.empty()) {
        Log::Warning("OpenURL: the link is empty; nothing is opened");
        return false;
    }
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL: refused \"" + std::string(url) + "\"; only http and https links are opened");
        return false;
    }
    return true;
}

// Starts xdg-open with one argument; the child is reaped on a detached thread so it leaves no zombie.
bool Spawn(const std::string& argument)
{
    std::string program = "xdg-open";
    char* argv[] = { program.data(), const_cast<char*>(argument.c_str()), nullptr };
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("OpenURL: could not start xdg-open (error " + std::to_string(error) + ")");
        return false;
    }
    // The pid is captured by value because the thread outlives this call.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that the child started; its exit status is dropped.
    return true;
}

} // namespace

UrlHandler& UrlHandler::Current()
{
    auto& current = CurrentSlot();
    if (!current)
        current = std::make_unique<SystemUrlHandler>();
    return *current;
}

// The old handler is destroyed here, so references obtained earlier from Current() dangle.
void UrlHandler::SetCurrent(std::unique_ptr<UrlHandler> handler) { CurrentSlot() = std::move(handler); }

bool IsOpenableUrl(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    return !rest.empty() && std::none_of(rest.begin(), rest.end(), [](char c) { return (unsigned char)c <= ' ' || c == 0x7f; });
}

bool SystemUrlHandler::Open(std::string_view url)
{
    if (!Admit(url))
        return false;
    Log::Message("OpenURL: " + std::string(url));
    return Spawn(std::string(url));
}

bool RecordingUrlHandler::Open(std::string_view url)
{
    if (!Admit(url))
        return false;
    _opened.emplace_back(url);
    return true;
}

bool OpenFileWithSystemHandler(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("OpenFile: no file at \"" + file.string() + "\"");
        return false;
    }
    // An absolute path starts with "/", so a file named "-x" cannot be read as an option.
    return Spawn(std::filesystem::absolute(file, error).string());
}

} // namespace qx5
