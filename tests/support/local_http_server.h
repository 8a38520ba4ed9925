#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client and what uses it. It binds
// port 0, serves one connection at a time on its own thread, answers each request with what the
// handler returns and closes the connection. Good enough for curl; not a general server.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qx5::test {

// A request as the server read it. Header names are lower-cased.
struct ReceivedRequest {
    std::string method;
    std::string target; // path and query, as sent
    std::map<std::string, std::string> headers;
    std::string body;
};

struct ServerResponse {
    int status { 200 };
    // Written as sent; empty gives a status line with no reason phrase ("HTTP/1.1 503").
    std::string reason { "OK" };
    std::vector<std::pair<std::string, std::string>> headers {};
    std::string body {};
};

class LocalHttpServer {
public:
    // Runs on the server's thread, once per request.
    using Handler = std::function<ServerResponse(const ReceivedRequest&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    [[nodiscard]] int Port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by `path` ("/config").
    [[nodiscard]] std::string Url(std::string_view path) const;
    // Every request served so far, oldest first.
    [[nodiscard]] std::vector<ReceivedRequest> Requests() const;

private:
    void Serve();
    void ServeConnection(int client);

    Handler _handler;
    int _listener { -1 };
    int _wakePipe[2] { -1, -1 };
    int _port { 0 };
    mutable std::mutex _mutex;
    std::vector<ReceivedRequest> _requests;
    std::thread _thread;
};

// A port on 127.0.0.1 that nothing listens on (bound once by the system's choice, then released).
[[nodiscard]] int UnusedLocalPort();

// The fields of a multipart/form-data body in order, as (name, value). Empty when the request
// is not a well-formed form.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> ParseMultipartForm(const ReceivedRequest& request);

} // namespace qx5::test
