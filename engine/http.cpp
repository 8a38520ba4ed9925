/*
 * Runs HTTP requests on one libcurl multi handle that lives as long as the process. Start wraps a
 * new HttpRequest in an HttpTransfer, sets its options and hands it to curl; the transfer then
 * belongs to MultiState::running, while the caller holds only the request. Poll drives the
 * sockets, during which curl calls OnBody and OnHeader, and then gives each finished handle to
 * Complete, which records the outcome and destroys the transfer. Nothing here takes a lock, so the
 * calls have to come from one thread.
 */
#include "http.h"

#include "log.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace qx5 {

namespace {

// curl_easy_setopt is variadic and reads these options as long, so the constants must not become
// int.
constexpr long ConnectTimeoutSeconds = 10;
constexpr long TotalTimeoutSeconds = 30;
constexpr long MaxRedirects = 10;
// Longest sleep of WaitForTests between polls when no socket is ready.
constexpr int WaitSliceMs = 10;

struct ReasonEntry {
    int status;
    std::string_view reason;
};

// Searched front to back, so the rows need no order. Codes below 400 are absent because Finish
// asks for a reason only from 400 up.
constexpr ReasonEntry Reasons[] = {
    { 400, "Bad Request" }, { 401, "Unauthorized" }, { 402, "Payment Required" }, { 403, "Forbidden" },
    { 404, "Not Found" }, { 405, "Method Not Allowed" }, { 406, "Not Acceptable" },
    { 407, "Proxy Authentication Required" }, { 408, "Request Timeout" }, { 409, "Conflict" }, { 410, "Gone" },
    { 411, "Length Required" }, { 412, "Precondition Failed" }, { 413, "Payload Too Large" },
    { 414, "URI Too Long" }, { 415, "Unsupported Media Type" }, { 416, "Range Not Satisfiable" },
    { 417, "Expectation Failed" }, { 418, "I'm a teapot" }, { 421, "Misdirected Request" },
    { 422, "Unprocessable Entity" }, { 423, "Locked" }, { 424, "Failed Dependency" }, { 425, "Too Early" },
    { 426, "Upgrade Required" }, { 428, "Precondition Required" }, { 429, "Too Many Requests" },
    { 431, "Request Header Fields Too Large" }, { 451, "Unavailable For Legal Reasons" },
    { 500, "Internal Server Error" }, { 501, "Not Implemented" }, { 502, "Bad Gateway" },
    { 503, "Service Unavailable" }, { 504, "Gateway Timeout" }, { 505, "HTTP Version Not Supported" },
    { 506, "Variant Also Negotiates" }, { 507, "Insufficient Storage" }, { 508, "Loop Detected" },
    { 510, "Not Extended" }, { 511, "Network Authentication Required" },
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace

// One request in flight: its curl handle and what must outlive the transfer (the form, the
// header list, the error buffer), plus the status line as the server wrote it.
class HttpTransfer {
public:
    // Copies the URL, since the caller's view may not last as long as the transfer. _easy can be
    // null afterwards; Start checks it before Configure.
    HttpTransfer(std::shared_ptr<HttpRequest> request, std::string_view url)
        : _request(std::move(request))
        , _easy(curl_easy_init())
    {
        _request->_url = url;
    }

    // The easy handle goes first because it still refers to the form and the header list. All
    // three calls accept null, so a GET needs no special case. A handle that was added to the
    // multi handle must be removed from it before this runs.
    ~HttpTransfer()
    {
        curl_easy_cleanup(_easy);
        curl_mime_free(_form);
        curl_slist_free_all(_headers);
    }

    // curl holds the address of this object and of _errorText, so it can be neither copied nor
    // moved; running stores unique_ptrs, whose targets stay put when the vector grows.
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    [[nodiscard]] CURL* Easy() const { return _easy; }
    [[nodiscard]] const std::shared_ptr<HttpRequest>& Shared() const { return _request; }

    void Configure()
    {
        curl_easy_setopt(_easy, CURLOPT_URL, _request->_url.c_str());
        curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
        curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(_easy, CURLOPT_USERAGENT, "QX5");
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
        curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    }

    // curl copies names and values, so the parts need only last for this call. A value is passed
    // with its length and may hold zero bytes, while a name ends at its first one.
    void SetForm(std::span<const FormPart> parts)
    {
        _form = curl_mime_init(_easy);
        for (const FormPart& part : parts) {
            curl_mimepart* field = curl_mime_addpart(_form);
            curl_mime_name(field, part.name.c_str());
            curl_mime_data(field, part.value.data(), part.value.size());
        }
        curl_easy_setopt(_easy, CURLOPT_MIMEPOST, _form);
        // Without this curl may wait up to a second for "100 Continue" before sending larger forms.
        _headers = curl_slist_append(_headers, "Expect:");
        // curl keeps this pointer without copying the list, so _headers is freed only in the
        // destructor.
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    }

    // The text must not be empty, because Succeeded takes an empty error for success.
    void Fail(std::string error)
    {
        _request->_error = std::move(error);
        _request->_done = true;
    }

    void Finish(CURLcode result)
    {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _request->_status = int(status);
        // The transport result is tested before the status: a transfer that times out halfway
        // through a 200 body keeps status 200 but still ends with an error. curl can leave the
        // buffer empty, and then its general text for the code is used.
        if (result != CURLE_OK)
            Fail(_errorText[0] ? std::string(Trim(_errorText)) : curl_easy_strerror(result));
        else if (status >= 400)
            Fail(std::to_string(status) + " " + std::string(Reason(int(status))));
        else
            _request->_done = true;
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto& body = static_cast<HttpTransfer*>(user)->_request->_body;
        body.insert(body.end(), data, data + size * count);
        // Any other count would make curl abort the transfer.
        return size * count;
    }

    // Each response (redirects and "100 Continue" included) starts with a status line; the last
    // one belongs to the final response.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/"))
            static_cast<HttpTransfer*>(user)->ReadStatusLine(line);
        return size * count;
    }

    // "HTTP/1.1 404 Not Found": the code after the first blank, the reason after the second.
    void ReadStatusLine(std::string_view line)
    {
        // Trimming drops the line ending and a trailing blank, so a line without a reason, such as
        // "HTTP/2 404", has no second blank. The reason then becomes empty, which also clears the
        // phrase of an earlier redirect.
        line = Trim(line);
        size_t codeStart = line.find(' ');
        if (codeStart == std::string_view::npos)
            return;
        std::string_view rest = line.substr(codeStart + 1);
        size_t reasonStart = rest.find(' ');
        _lineStatus = std::atoi(std::string(rest.substr(0, reasonStart)).c_str());
        _lineReason = reasonStart == std::string_view::npos ? "" : std::string(Trim(rest.substr(reasonStart + 1)));
    }

    [[nodiscard]] std::string_view Reason(int status) const
    {
        // The server's phrase is used only if its line carried the status curl reports. The view
        // points into _lineReason, so it must be copied before the transfer is destroyed.
        if (status == _lineStatus && !_lineReason.empty())
            return _lineReason;
        return Http::StandardReason(status);
    }

    std::shared_ptr<HttpRequest> _request;
    CURL* _easy { nullptr };
    curl_mime* _form { nullptr };
    curl_slist* _headers { nullptr };
    char _errorText[CURL_ERROR_SIZE] {};
    int _lineStatus { 0 };
    std::string _lineReason;
};

namespace {

// The process's one multi handle and the transfers it runs; torn down at exit.
struct MultiState {
    bool curlReady { false };
    CURLM* multi { nullptr };
    std::vector<std::unique_ptr<HttpTransfer>> running;

    MultiState()
    {
        curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (curlReady)
            multi = curl_multi_init();
    }

    // Transfers leave the multi handle before their easy handles are freed, and the global cleanup
    // comes last. Requests still running here are never marked done.
    ~MultiState()
    {
        for (auto& transfer : running)
            curl_multi_remove_handle(multi, transfer->Easy());
        running.clear();
        curl_multi_cleanup(multi);
        if (curlReady)
            curl_global_cleanup();
    }
};

MultiState& State()
{
    static MultiState state;
    return state;
}

// Hands a configured transfer to the multi handle; a request that cannot start is done at once.
std::shared_ptr<HttpRequest> Start(std::string_view url, std::span<const FormPart> const* form)
{
    MultiState& state = State(); // initialises curl before the first easy handle is made
    auto transfer = std::make_unique<HttpTransfer>(std::make_shared<HttpRequest>(), url);
    // Taken before the transfer moves into running, so there is still a request to return.
    std::shared_ptr<HttpRequest> request = transfer->Shared();
    if (!state.multi || !transfer->Easy()) {
        transfer->Fail("Could not start a request for \"" + std::string(url) + "\": curl did not initialise");
        return request;
    }
    transfer->Configure();
    if (form)
        transfer->SetForm(*form);
    if (CURLMcode code = curl_multi_add_handle(state.multi, transfer->Easy()); code != CURLM_OK) {
        transfer->Fail(curl_multi_strerror(code));
        return request;
    }
    state.running.push_back(std::move(transfer));
    return request;
}

// The order matters: Finish reads the status from the easy handle, the handle then leaves the
// multi handle, and only then does erase free it.
void Complete(MultiState& state, CURL* easy, CURLcode result)
{
    auto found = std::find_if(state.running.begin(), state.running.end(),
        [easy](const auto& transfer) { return transfer->Easy() == easy; });
    if (found == state.running.end())
        return;
    (*found)->Finish(result);
    curl_multi_remove_handle(state.multi, easy);
    state.running.erase(found);
}

} // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string_view url) { return Start(url, nullptr); }

std::shared_ptr<HttpRequest> Http::PostForm(std::string_view url, std::span<const FormPart> parts)
{
    return Start(url, &parts);
}

void Http::Poll()
{
    MultiState& state = State();
    if (!state.multi || state.running.empty())
        return;
    int active = 0;
    if (CURLMcode code = curl_multi_perform(state.multi, &active); code != CURLM_OK)
        Log::Error(std::string("Http: curl_multi_perform failed: ") + curl_multi_strerror(code));
    int queued = 0;
    // Removing a handle invalidates its message, so Complete gets the handle and the result by
    // value and the message is not touched afterwards.
    while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            Complete(state, message->easy_handle, message->data.result);
    }
}

// Requests that failed inside Start were never added to running, so they are not counted.
int Http::RunningCount() { return int(State().running.size()); }

bool Http::WaitForTests(const std::shared_ptr<HttpRequest>& request, double timeoutSeconds)
{
    // The deadline keeps fractions of a second, so 0.25 waits a quarter of a second.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    MultiState& state = State();
    while (true) {
        // Polling comes before the deadline test, so even a timeout of 0 gives one poll. It
        // advances the other running requests too.
        Poll();
        if (request->IsDone())
            return true;
        if (std::chrono::steady_clock::now() >= deadline || !state.multi)
            return false;
        curl_multi_poll(state.multi, nullptr, 0, WaitSliceMs, nullptr);
    }
}

// Status 404 finds "Not Found"; 499 has no row, so its error reads "499 Unknown HTTP Error". The
// view refers to a string literal and stays valid.
std::string_view Http::StandardReason(int status)
{
    auto found = std::find_if(std::begin(Reasons), std::end(Reasons),
        [status](const ReasonEntry& entry) { return entry.status == status; });
    return found != std::end(Reasons) ? found->reason : "Unknown HTTP Error";
}

} // namespace qx5
