/*
 * Drives the Http client against a small server on the local machine and checks what a finished
 * request reports: success, error text, status and body. Each test starts a request, waits for it
 * with a time limit and then reads the result. The server's record of what it received shows what
 * was really sent. The last test calls Poll itself to show that a transfer in progress does not
 * block the caller.
 */
#include "engine/http.h"

#include "support/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace qx5 {
namespace {

using test::LocalHttpServer;
using test::ReceivedRequest;
using test::ServerResponse;

constexpr double WaitSeconds = 20;

// Goes through unsigned char so that bytes above 127 compare by value, whether or not plain char
// is signed.
std::vector<unsigned char> AsBytes(const std::string& text) { return { text.begin(), text.end() }; }

TEST(HttpTest, GetReturnsTheBodyAsTextAndBytes)
{
    struct Case {
        const char* name;
        std::string body;
    };
    // The binary body is given its length of 17, since a string made from the literal alone would
    // end at the first zero byte.
    const Case cases[] = {
        { "text", "{\"version\":3,\"data\":[]}" },
        { "binary with zero bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17) },
        { "empty body", "" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case keeps its request list to that case, so exactly one request
        // is expected below.
        LocalHttpServer server([&](const ReceivedRequest&) { return ServerResponse { .body = c.body }; });

        auto request = Http::Get(server.Url("/config/A/P/huawei/0?x=1"));
        ASSERT_TRUE(Http::WaitForTests(request, WaitSeconds));

        EXPECT_TRUE(request->Succeeded());
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->Status(), 200);
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->Bytes(), AsBytes(c.body));
        // A finished request must no longer be counted as running.
        EXPECT_EQ(Http::RunningCount(), 0);
        auto received = server.Requests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, "GET");
        EXPECT_EQ(received[0].target, "/config/A/P/huawei/0?x=1");
    }
}

// An error status still completes the request, so the wait succeeds while Succeeded is false. The
// status and the body stay readable.
TEST(HttpTest, StatusFromFourHundredFailsWithCodeAndReason)
{
    struct Case {
        const char* name;
        int status;
        std::string reasonSent;
        std::string expectedError;
    };
    // The error text is the code followed by the phrase the server sent, else the standard phrase
    // for that code, else a fixed text: 403 keeps "Go Away", 503 is filled in, and 499 has no
    // standard phrase to use.
    const Case cases[] = {
        { "not found", 404, "Not Found", "404 Not Found" },
        { "server error", 500, "Internal Server Error", "500 Internal Server Error" },
        { "the server's own phrase is kept", 403, "Go Away", "403 Go Away" },
        { "no phrase sent: standard one", 503, "", "503 Service Unavailable" },
        { "no phrase and no standard one", 499, "", "499 Unknown HTTP Error" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](const ReceivedRequest&) {
            return ServerResponse { .status = c.status, .reason = c.reasonSent, .body = "details" };
        });

        auto request = Http::Get(server.Url("/missing"));
        ASSERT_TRUE(Http::WaitForTests(request, WaitSeconds));

        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), c.expectedError);
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_EQ(request->Text(), "details");
    }
}

TEST(HttpTest, RedirectIsFollowedToTheFinalResponse)
{
    LocalHttpServer server([](const ReceivedRequest& request) {
        if (request.target == "/old")
            return ServerResponse { .status = 302, .reason = "Found", .headers = { { "Location", "/new" } } };
        return ServerResponse { .body = "moved here" };
    });

    auto request = Http::Get(server.Url("/old"));
    ASSERT_TRUE(Http::WaitForTests(request, WaitSeconds));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "moved here");
    // One request for /old and one for /new: the redirect leads to a second request, and only its
    // response is reported.
    EXPECT_EQ(server.Requests().size(), 2u);
}

// No HTTP response arrives in these cases, so the status stays 0 and the text empty, and the error
// describes the transfer instead of a status.
TEST(HttpTest, TransportFailureGivesCurlsText)
{
    struct Case {
        const char* name;
        std::string url;
        std::string errorPart;
    };
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(test::UnusedLocalPort()) + "/config";
    const std::filesystem::path localFile = std::filesystem::temp_directory_path() / "qx5-http-test-local-file";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is requested. Because it exists, the failure must come from the scheme and not from a
    // missing file.
    std::ofstream(localFile) << "local secret";
    const Case cases[] = {
        { "connection refused", refusedUrl, "Couldn't connect to server" },
        // Only HTTP and HTTPS: a URL that came from a server must not read local files.
        { "local file", "file://" + localFile.string(), "not supported" },
        { "malformed", "http://", "URL" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Http::Get(c.url);
        ASSERT_TRUE(Http::WaitForTests(request, WaitSeconds));

        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        EXPECT_EQ(request->Status(), 0);
        EXPECT_EQ(request->Text(), "");
    }
    std::filesystem::remove(localFile);
}

TEST(HttpTest, PostFormSendsPartsInOrder)
{
    LocalHttpServer server([](const ReceivedRequest&) { return ServerResponse { .body = "ok" }; });
    // The values cover what a form encoder could get wrong: an empty value, text outside ASCII,
    // line breaks and dashes like those that separate multipart sections, and a name used twice.
    const std::vector<FormPart> parts = {
        { "appKey", "k-123" },
        { "userId", "" },
        { "name", "小明 🚀" },
        { "note", "two\r\nlines -- with dashes" },
        { "appKey", "repeated name keeps its place" },
    };

    auto request = Http::PostForm(server.Url("/login"), parts);
    ASSERT_TRUE(Http::WaitForTests(request, WaitSeconds));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/login");
    // A list of pairs rather than a map, so that the order and the repeated name are compared too.
    std::vector<std::pair<std::string, std::string>> expected;
    for (auto& part : parts)
        expected.emplace_back(part.name, part.value);
    EXPECT_EQ(test::ParseMultipartForm(received[0]), expected);
}

TEST(HttpTest, PollReturnsWhileTheServerHoldsTheResponse)
{
    // The first promise tells the test that the request has reached the server, the second lets
    // the server answer. Both are declared before the server and so outlive it, as its handler
    // uses them by reference.
    std::promise<void> received;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // If Poll blocked on the transfer, it would return only after this hold runs out, with the
    // request done.
    LocalHttpServer server([&](const ReceivedRequest&) {
        // A promise can be fulfilled only once, so this handler is good for a single request.
        received.set_value();
        released.wait_for(std::chrono::seconds(5));
        return ServerResponse { .body = "late" };
    });
    auto arrived = received.get_future();

    auto request = Http::Get(server.Url("/slow"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Each turn waits up to a millisecond for the request to arrive and then polls to move the
    // transfer on. The deadline keeps a request that never arrives from hanging the test.
    while (arrived.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready
        && std::chrono::steady_clock::now() < deadline)
        Http::Poll();
    // The loop may also have ended at the deadline; only an arrived request makes the checks below
    // meaningful.
    ASSERT_EQ(arrived.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    Http::Poll();
    // The server is still holding its answer here, so the request has to be unfinished and counted
    // as running.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(Http::RunningCount(), 1);

    // Lets the handler answer at once instead of after its five seconds, so the same request can
    // now finish with its body.
    release.set_value();
    ASSERT_TRUE(Http::WaitForTests(request, WaitSeconds));
    EXPECT_EQ(request->Text(), "late");
}

} // namespace
} // namespace qx5
