#pragma once
// HTTP requests through libcurl's multi interface, advanced without blocking by Http::Poll,
// which the game calls once per frame (routines test IsDone at the end of each frame).
//
// Implemented: GET; multipart form POST of text parts in order; redirects followed (up to 10);
// connect timeout 10 s, whole-request timeout 30 s; TLS verified with the system's certificates;
// compressed bodies decoded; one multi handle for the process, cleaned up at exit.
// Not yet: cancelling a request (a dropped request still runs to its end), request headers,
// file parts, upload or download progress, proxies beyond curl's environment variables, use
// from any thread but the main thread.
//
// Frames: a request started in frame N sends nothing until the Poll of frame N. Each Poll does
// as much of the transfer as the sockets allow at that moment and then returns. A request is
// done in the frame whose Poll read its completion; it never changes after that.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx5 {

// One text part of a multipart form.
struct FormPart {
    std::string name;
    std::string value;
};

// One request, shared by its starter and the running transfer. Every field is written only
// inside Http::Poll, so reads between polls see a steady state.
class HttpRequest {
public:
    // The URL as given to Get or PostForm (before redirects).
    [[nodiscard]] const std::string& Url() const { return _url; }
    // True from the Poll that read the end of the transfer, whether it succeeded or failed.
    [[nodiscard]] bool IsDone() const { return _done; }
    // Done, with a response whose status is below 400.
    [[nodiscard]] bool Succeeded() const { return _done && _error.empty(); }
    // Empty until done and on success. A transport failure gives curl's text; a status of 400
    // or above gives "<code> <reason>" ("404 Not Found").
    [[nodiscard]] const std::string& Error() const { return _error; }
    // The final response's status after redirects; 0 while running or when none arrived.
    [[nodiscard]] int Status() const { return _status; }
    // The body received so far (the whole body once done), as text and as bytes.
    [[nodiscard]] std::string Text() const { return { _body.begin(), _body.end() }; }
    [[nodiscard]] const std::vector<unsigned char>& Bytes() const { return _body; }

private:
    friend class HttpTransfer;

    std::string _url;
    bool _done { false };
    std::string _error;
    int _status { 0 };
    std::vector<unsigned char> _body;
};

class Http {
public:
    // Starts a GET; the request is never null (a request that cannot start is done with an error).
    [[nodiscard]] static std::shared_ptr<HttpRequest> Get(std::string_view url);
    // Starts a multipart/form-data POST whose parts are sent in the order given.
    [[nodiscard]] static std::shared_ptr<HttpRequest> PostForm(std::string_view url, std::span<const FormPart> parts);
    // Advances every running request without waiting and completes those that finished.
    static void Poll();
    // Requests started and not yet done.
    [[nodiscard]] static int RunningCount();

    // Polls until the request is done or `timeoutSeconds` (wall clock) pass; true when done.
    // It blocks, so it is for tests and command-line tools only, never for the game's frame.
    static bool WaitForTests(const std::shared_ptr<HttpRequest>& request, double timeoutSeconds);

    // The reason phrase of a standard status code ("Not Found" for 404), "Unknown HTTP Error"
    // for others; used when a server sends a status line without one (HTTP/2 never sends one).
    [[nodiscard]] static std::string_view StandardReason(int status);
};

} // namespace qx5
