// Only web links reach the system's handler; everything else is refused before anything starts.
#include "engine/url_handler.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlHandlerTest, OnlyHttpAndHttpsLinksAreOpened)
{
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        { "https://example.org/app?id=1", true },
        { "HTTP://example.org", true },
        { "", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "--help", false },
        { "https://", false },
        { "https://example.org/a b", false },
        { "https://example.org/\n--x", false },
        { "ftp://example.org", false },
    };
    qx5::RecordingUrlHandler recorder;
    // Counts the accepted links so far, so a refused one that was still recorded fails at its own
    // case.
    std::size_t expectedCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(recorder.Open(c.url), c.opened);
        expectedCount += c.opened ? 1 : 0;
        EXPECT_EQ(recorder.Opened().size(), expectedCount);
    }
    EXPECT_FALSE(qx5::SystemUrlHandler().Open("file:///etc/passwd")) << "refused before xdg-open starts";
}

} // namespace
