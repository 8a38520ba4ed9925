#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) for the services' tests, with the faults they
// need on demand: status codes, a response that hangs until released, a truncated body.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qx5::test {

class TestServer {
public:
    // Answers a GET (on the server's threads).
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // What a request looked like to the server; form holds multipart parts in the order sent.
    struct Seen {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> form;
    };

    explicit TestServer(Handler handler) : _handler(std::move(handler))
    {
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Record({ "GET", request.path, {} });
            _handler(request, response);
        });
        _server.Post(".*", [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
            Seen seen { "POST", request.path, {} };
            if (request.is_multipart_form_data())
                reader(
                    [&](const httplib::MultipartFormData& part) {
                        seen.form.emplace_back(part.name, "");
                        return true;
                    },
                    [&](const char* data, std::size_t length) {
                        seen.form.back().second.append(data, length);
                        return true;
                    });
            Record(std::move(seen));
            response.set_content("ok", "text/plain");
        });
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the accept loop runs would be lost and leave the thread listening.
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~TestServer()
    {
        Release();
        _server.stop();
        _thread.join();
    }

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    [[nodiscard]] std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }

    [[nodiscard]] std::vector<Seen> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _seen;
    }

    // Called inside a handler: blocks until Release (or 20 s), like a server that stalls.
    void HangUntilReleased()
    {
        std::unique_lock lock(_mutex);
        _released.wait_for(lock, std::chrono::seconds(20), [this] { return _release; });
    }
    void Release()
    {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

    // A response that announces `announced` bytes and closes the connection after `body`.
    static void Truncated(httplib::Response& response, std::string body, std::size_t announced)
    {
        response.set_content_provider(announced, "application/json",
            [body = std::move(body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0)
                    sink.write(body.data(), body.size());
                return false;
            });
    }

private:
    void Record(Seen seen)
    {
        std::lock_guard lock(_mutex);
        _seen.push_back(std::move(seen));
    }

    Handler _handler;
    httplib::Server _server;
    int _port { 0 };
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _release { false };
    std::vector<Seen> _seen;
};

} // namespace qx5::test
