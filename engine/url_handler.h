#pragma once
// Opening links and files with the system's handler (browser, store app, picture viewer).
//
// Implemented (SystemUrlHandler): xdg-open started through posix_spawnp with an argument vector,
// never a shell, so nothing in a link can run a command; only http and https links; anything
// else is refused and logged, and an empty link is logged and not opened. The child is not
// waited for beyond being reaped in the background.
// Not yet: Android (the bridge will start an intent there).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx5 {

class UrlHandler {
public:
    virtual ~UrlHandler() = default;

    // The process-wide handler; a SystemUrlHandler until one is set.
    [[nodiscard]] static UrlHandler& Current();
    // Replaces the process-wide handler; null goes back to the system one.
    static void SetCurrent(std::unique_ptr<UrlHandler> handler);

    // True when the link was handed to the system (or recorded).
    virtual bool Open(std::string_view url) = 0;
};

// True for a link the handler may open: http:// or https:// (scheme in any case) and no
// control characters or spaces.
[[nodiscard]] bool IsOpenableUrl(std::string_view url);

class SystemUrlHandler final : public UrlHandler {
public:
    bool Open(std::string_view url) override;
};

// For tests: records the links it was asked to open and opens nothing. It applies the same
// checks as the system handler, so a refused link is not recorded.
class RecordingUrlHandler final : public UrlHandler {
public:
    bool Open(std::string_view url) override;
    [[nodiscard]] const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

// Opens a local file (the share picture) with the system's handler; false when it could not be
// started or the file does not exist.
bool OpenFileWithSystemHandler(const std::filesystem::path& file);

} // namespace qx5
