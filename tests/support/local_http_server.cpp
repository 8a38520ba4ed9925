/*
 * Runs a small loopback HTTP/1.1 server on a background thread and parses multipart forms out of
 * the requests it received. The constructor binds and listens before it starts the thread, so a
 * client can connect as soon as the object exists. Serve waits for a connection or for a wake-up
 * byte from the destructor, and ServeConnection reads one whole request, stores it and sends back
 * what the handler returns. The stored requests are shared between the threads and guarded by a
 * mutex. A request that is malformed, too large or stalls is dropped without a final response.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qx5::test {
namespace {

// Large enough for any test body, small enough that a runaway client cannot fill memory.
constexpr size_t MaxRequestBytes = 16 * 1024 * 1024;
// A client that stops sending mid-request must not hang the test.
constexpr int ReceiveTimeoutSeconds = 5;

// Reads errno, so it has to be called directly after the system call that failed.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("LocalHttpServer: " + what + ": " + std::strerror(errno));
}

// Works byte by byte, so the result keeps the length and offsets of the input; PartName relies on
// that.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Port 0 lets the system choose a free port, and getsockname reads the choice back, so servers
// running side by side do not collide. The caller owns the returned descriptor.
int BindLoopback(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        Fail("socket");
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Fail("bind");
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fail("getsockname");
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the data, so the loop drops what was taken and goes on. MSG_NOSIGNAL
// makes a client that has gone away a failed send instead of a SIGPIPE, which would end the test
// process.
bool SendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t sent = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data.remove_prefix(size_t(sent));
    }
    return true;
}

// Reads more bytes into `buffer`; false on end, error or timeout.
bool ReceiveMore(int fd, std::string& buffer)
{
    char chunk[16384];
    ssize_t received = recv(fd, chunk, sizeof chunk, 0);
    if (received <= 0 || buffer.size() + size_t(received) > MaxRequestBytes)
        return false;
    buffer.append(chunk, size_t(received));
    return true;
}

// Request line and headers of `head` (everything before the blank line).
bool ParseHead(std::string_view head, ReceivedRequest& request)
{
    size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    size_t firstSpace = line.find(' ');
    size_t secondSpace = line.find(' ', firstSpace + 1);
    // With no space at all, firstSpace is npos and firstSpace + 1 wraps to 0, so the second search
    // starts at the front; the first test here still rejects the line.
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos)
        return false;
    request.method = line.substr(0, firstSpace);
    request.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // Each round starts just past the previous CRLF. The last header has none after it, so npos
    // means take the rest and stop. Lines without a colon are skipped, and a repeated header keeps
    // its last value.
    while (lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view header = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
        size_t colon = header.find(':');
        if (colon != std::string_view::npos)
            request.headers[Lower(Trim(header.substr(0, colon)))] = Trim(header.substr(colon + 1));
    }
    return true;
}

std::string Serialize(const ServerResponse& response)
{
    std::string text = "HTTP/1.1 " + std::to_string(response.status);
    if (!response.reason.empty())
        text += " " + response.reason;
    text += "\r\n";
    for (auto& [name, value] : response.headers)
        text += name + ": " + value + "\r\n";
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + response.body;
}

std::string Boundary(std::string_view contentType)
{
    if (!Lower(contentType).starts_with("multipart/form-data"))
        return {};
    size_t at = contentType.find("boundary=");
    if (at == std::string_view::npos)
        return {};
    std::string_view boundary = Trim(contentType.substr(at + 9));
    // For boundary="ab1"; charset=x this cuts at the semicolon and the next step removes the
    // quotes, leaving ab1. Without a semicolon find gives npos and the whole rest is kept.
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    return std::string(boundary);
}

// The name="..." of a part's Content-Disposition header, or nothing.
bool PartName(std::string_view headers, std::string& name)
{
    std::string lower = Lower(headers);
    size_t disposition = lower.find("content-disposition:");
    if (disposition == std::string::npos)
        return false;
    // Searches the lower-cased copy but cuts the name from the original text, so the name keeps
    // its case. The 6 is the length of name=" with its quote.
    size_t at = lower.find("name=\"", disposition);
    if (at == std::string::npos)
        return false;
    size_t end = headers.find('"', at + 6);
    if (end == std::string_view::npos)
        return false;
    name = headers.substr(at + 6, end - at - 6);
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer(Handler handler)
    : _handler(std::move(handler))
{
    _listener = BindLoopback(_port);
    if (listen(_listener, 16) != 0)
        Fail("listen");
    if (pipe2(_wakePipe, O_CLOEXEC) != 0)
        Fail("pipe");
    // Started last, because Serve uses the listener and the pipe straight away.
    _thread = std::thread([this] { Serve(); });
}

// The byte wakes poll in Serve, and join then waits for a connection still being served. The
// descriptors are closed only after that, since the thread uses them until it ends.
LocalHttpServer::~LocalHttpServer()
{
    char stop = 1;
    (void)!write(_wakePipe[1], &stop, 1);
    _thread.join();
    close(_listener);
    close(_wakePipe[0]);
    close(_wakePipe[1]);
}

std::string LocalHttpServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::vector<ReceivedRequest> LocalHttpServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

void LocalHttpServer::Serve()
{
    while (true) {
        pollfd watched[2] = { { _listener, POLLIN, 0 }, { _wakePipe[0], POLLIN, 0 } };
        // An interrupted poll leaves both revents at 0, so the loop simply comes round and waits
        // again.
        if (poll(watched, 2, -1) < 0 && errno != EINTR)
            return;
        if (watched[1].revents)
            return;
        if (!(watched[0].revents & POLLIN))
            continue;
        int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ServeConnection(client);
        close(client);
    }
}

void LocalHttpServer::ServeConnection(int client)
{
    timeval timeout { ReceiveTimeoutSeconds, 0 };
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string buffer;
    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!ReceiveMore(client, buffer))
            return;
    ReceivedRequest request;
    if (!ParseHead(std::string_view(buffer).substr(0, headEnd), request))
        return;
    // A client that sent this header, as curl may for larger bodies, holds the body back until it
    // gets the interim reply. A missing header reads as an empty string.
    if (Lower(request.headers["expect"]) == "100-continue" && !SendAll(client, "HTTP/1.1 100 Continue\r\n\r\n"))
        return;
    size_t length = std::strtoull(request.headers["content-length"].c_str(), nullptr, 10);
    // Reads come in chunks, so the start of the body may already be in the buffer; the 4 skips the
    // blank line.
    request.body = buffer.substr(headEnd + 4);
    while (request.body.size() < length)
        if (!ReceiveMore(client, request.body))
            return;
    request.body.resize(length);
    {
        // Stored before the handler runs, so a client that has its response also finds the request
        // in Requests(). The lock ends before the handler call, which lets a handler call
        // Requests() without deadlock.
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
    }
    SendAll(client, Serialize(_handler(request)));
    shutdown(client, SHUT_WR);
}

int UnusedLocalPort()
{
    int port = 0;
    int fd = BindLoopback(port);
    close(fd);
    return port;
}

std::vector<std::pair<std::string, std::string>> ParseMultipartForm(const ReceivedRequest& request)
{
    auto type = request.headers.find("content-type");
    std::string boundary = type == request.headers.end() ? "" : Boundary(type->second);
    if (boundary.empty())
        return {};
    std::string_view body = request.body;
    std::string delimiter = "--" + boundary;
    std::vector<std::pair<std::string, std::string>> fields;
    size_t at = body.find(delimiter);
    while (at != std::string_view::npos) {
        size_t partStart = at + delimiter.size();
        if (body.substr(partStart, 2) == "--")
            return fields;
        if (body.substr(partStart, 2) != "\r\n")
            return {};
        partStart += 2;
        size_t headersEnd = body.find("\r\n\r\n", partStart);
        size_t next = body.find("\r\n" + delimiter, partStart);
        // A blank line beyond the next delimiter belongs to a later part, which means this part
        // has no end to its headers.
        if (headersEnd == std::string_view::npos || next == std::string_view::npos || headersEnd > next)
            return {};
        std::string name;
        if (!PartName(body.substr(partStart, headersEnd - partStart), name))
            return {};
        // With boundary X and one field a=1, the headers start at 5 and end at 45, the value
        // starts at 49 and the next delimiter's CRLF is at 50, so the length is 50 - 45 - 4 = 1.
        // An empty value gives length 0.
        fields.emplace_back(name, std::string(body.substr(headersEnd + 4, next - headersEnd - 4)));
        // Skips the CRLF, so the next round starts right on the delimiter; there a trailing "--"
        // ends the form.
        at = next + 2;
    }
    return {};
}

} // namespace qx5::test
